// The end of a game: the viewer's close, zamykaj and the statistics window.
#include "game/TZwGameForm.h"

#include "platform/sound/SoundSystem.h"
#include "util/ConfinedPath.h"
#include "util/FileReplace.h"
#include "shell/TZwEngine.h"
#include "util/ZwLog.h"
#include "util/Paths.h"

#include <filesystem>

namespace zw {

void TZwGameForm::GLFullScreenViewer1Close() {
    if (EndReason.empty()) EndReason = "viewer closed";
    GLFullScreenViewer1.SetActive(false);
    zamykaj();
}

void TZwGameForm::zamykaj() {
    // One end per game: the clock and timers stop, so neither a frame nor a
    // second exit key can append the summary again.
    if (Ended) return;
    Ended = true;
    if (!DumpStateFile.empty()) DumpStateFileNow();
    StopClocks();
    sound_.Free();
    RouteSummary();
    if (Statistics) Statistics->Show();
}

void TZwGameForm::StopClocks() {
    GLCadencer1.SetEnabled(false);
    for (LoopTimer* t : {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5, &Timer6, &Timer7, &Timer8, &nettimer})
        t->SetEnabled(false);
}

void TZwGameForm::RouteSummary() {
    if (!Statistics) return;
    auto T = [](const char* key) {
        return Engine && Engine->Languages ? Engine->Languages->GetText("Summary", key) : std::string(key);
    };
    for (const std::string& line : Stops.Summary(T, Timers.FuelLeft)) Statistics->Append(line);
}

void TZwGameForm::DeleteBoardFiles() {
    static const char* kFiles[] = {"akt.lin",    "przod1.bmp", "bok1.bmp", "tyl1.bmp",
                                   "przod2.bmp", "bok2.bmp",   "tyl2.bmp"};
    for (const char* f : kFiles) {
        try {
            std::error_code ec; // a missing file is no error
            std::string path = ConfinedPath(AppPath("tab"), f);
            std::filesystem::remove(path, ec);
            RemoveStaleTemporary(path); // a board write cut off by a kill
        } catch (const std::exception& e) { // a link leading out of the board folder
            EngineLog().AddException(e, "TZwGameForm.DeleteBoardFiles");
        }
    }
}

} // namespace zw
