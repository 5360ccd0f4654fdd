/*
 * Runs the destination-board console. Key handlers called every frame change ConsoleState and the
 * direction. PowerStep turns that state into panel texts, using the step counters that Timer3Timer
 * and Timer4Timer advance once per second. ShowDirection loads the chosen direction's bitmaps into
 * the board library and puts them on the bus's board planes. Power-on goes from Off to
 * SwitchingOn, reaches On at step 3 and finishes at step 4; power-off mirrors it through
 * SwitchingOff to Off. Each HUD node, plane and library pointer is tested for null before use.
 */
#include "game/BoardConsole.h"

#include "boards/TWyswietlacze.h"
#include "platform/scene/Hud.h"
#include "platform/scene/MaterialLibrary.h"
#include "platform/scene/MaterialNode.h"
#include "platform/window/MessageLoop.h"
#include "util/Errors.h"
#include "util/JsonWriter.h"
#include "util/Paths.h"
#include "util/ZwLog.h"

namespace zw {

namespace {
// Library material names indexed by board plane: [1] front, [2] and [3] sides, [4] rear; [0] is
// unused because the planes count from 1. kBlank is used by BlankBoards, kLit by ShowDirection.
const char* const kBlank[5] = {"", "tb_bp", "tb_bb", "tb_bb", "tb_bt"};
const char* const kLit[5] = {"", "tb_p", "tb_b", "tb_b", "tb_t"};
} // namespace

void BoardConsole::Attach(const ConsolePanel& panel, MaterialLibrary* boards2) {
    panel_ = panel;
    boards2_ = boards2;
}

void BoardConsole::CheckBoardFile(const std::string& busFolder, const std::string& textureSet) {
    // The file is looked up under the application folder as model\<bus folder>\<texture
    // set>\wysw.bus; PowerKey refuses to boot while it is missing.
    boardFile_ = FileExists(AppPath("model\\" + busFolder + "\\" + textureSet + "\\wysw.bus"));
}

void BoardConsole::ShowTimetable(const std::string& current, const std::string& next) {
    if (panel_.text[4]) panel_.text[4]->SetText(current);
    if (panel_.text[3]) panel_.text[3]->SetText(next);
}

void BoardConsole::Text(int i, const char* t) {
    if (panel_.text[size_t(i)]) panel_.text[size_t(i)]->SetText(t);
}

bool BoardConsole::PanelVisible() const {
    return panel_.sterownik && panel_.sterownik->Visible();
}

void BoardConsole::ShowPage(int page) {
    // Texts pair up by page: (i + 1) / 2 puts texts 1 and 2 on page 1, 3 and 4 on page 2, 5 and 6
    // on page 3; all other texts are hidden.
    for (int i = 1; i <= 6; ++i)
        if (panel_.text[size_t(i)]) panel_.text[size_t(i)]->SetVisible((i + 1) / 2 == page);
}

void BoardConsole::BlankBoards() {
    for (int k = 1; k <= 4; ++k) {
        // Each plane is both hidden and given the blank material, so a plane stays hidden until
        // ShowDirection shows it again.
        if (!BoardPlanes[size_t(k)]) continue;
        BoardPlanes[size_t(k)]->Hide();
        BoardPlanes[size_t(k)]->UseLibMaterial(boards2_, kBlank[k]);
    }
}

void BoardConsole::Event(const char* what) {
    events_.Add(what);
}

void BoardConsole::PowerKey(bool down) {
    // Without the board file the two warning texts are written on every call, whether the key is
    // down or not, and the state never changes.
    if (!boardFile_) {
        Text(1, "Brak pliku wysw.bus w dla tekstury.");
        Text(2, "Prawdopodobny brak definicji tablic.");
        return;
    }
    if (!down || !PanelVisible()) return;
    // The key has no latch and acts on each frame it is down, but only Off and On react, so it
    // does nothing while SwitchingOn or SwitchingOff.
    if (ConsoleState == Off) {
        // A shut-down may still be in its last second: it must not finish
        // over the boot.
        timer4_.SetEnabled(false);
        // Both counters restart from zero, and boardsRead_ is cleared so that this boot reads the
        // board definitions again at step 2.
        ConsoleState = SwitchingOn;
        PowerOffStep = 0;
        PowerOnStep = 0;
        boardsRead_ = false;
        Event("power on");
    } else if (ConsoleState == On) {
        // A boot is already On at step 3 while timer3 still runs until step 4; stopping timer3
        // here keeps a late step 4 from writing the ready texts during the shut-down.
        timer3_.SetEnabled(false);
        ConsoleState = SwitchingOff;
        PowerOnStep = 0;
        PowerOffStep = 0;
        // Page 1 is shown because the shut-down texts go to texts 1 and 2.
        ShowPage(1);
        Event("power off");
    }
}

void BoardConsole::PageKey(int page, bool down) {
    // Pages change only while the console is On and its panel is visible; page numbers outside 1
    // to 3 are ignored.
    if (!down || ConsoleState != On || !PanelVisible() || page < 1 || page > 3) return;
    ShowPage(page);
}

void BoardConsole::PanelKey(bool down) {
    if (!down) {
        panelLatch_ = false;
        return;
    }
    // The latch stays set until the key is released, so holding the key toggles the panel only
    // once.
    if (panelLatch_ || !panel_.sterownik) return;
    panelLatch_ = true;
    panel_.sterownik->SetVisible(!panel_.sterownik->Visible());
}

void BoardConsole::DirectionKeys(bool down40, bool down41) {
    if (!down40 && !down41) {
        directionLatch_ = false;
        return;
    }
    if (directionLatch_ || ConsoleState != On || !PanelVisible()) return;
    directionLatch_ = true;
    // One latch serves both keys, and if both are down, 40 wins. Key 40 steps back and wraps from
    // 1 to 5; key 41 steps forward and wraps from 5 to 1. From Kierunek 1, key 40 gives 5 and key
    // 41 gives 2.
    if (down40)
        Kierunek = Kierunek < 2 ? 5 : Kierunek - 1;
    else
        Kierunek = Kierunek > 4 ? 1 : Kierunek + 1;
    ShowDirection();
}

void BoardConsole::ShowDirection() {
    if (panel_.wygas) panel_.wygas->Hide();
    // Without a generator, the line and direction texts show only their "L: " and "K: " prefixes.
    const RouteBoardTexts* texts = generator_ ? &generator_->Teksty : nullptr;
    if (panel_.text[1]) panel_.text[1]->SetText("L: " + (texts ? texts->LineNumber : std::string()));
    if (panel_.text[2])
        panel_.text[2]->SetText("K: " + (texts ? texts->Kierunek(Kierunek).Linia1 : std::string()));
    static const char* const kFiles[3] = {"tab\\przod", "tab\\bok", "tab\\tyl"};
    bool exists[3] = {false, false, false};
    // f = 0, 1 and 2 are the front, side and rear bitmaps of the current direction (for example
    // tab\bok3.bmp for direction 3). They load into library places 14, 15 and 16.
    for (int f = 0; f < 3; ++f) {
        std::string file = AppPath(kFiles[f] + std::to_string(Kierunek) + ".bmp");
        if (!FileExists(file)) continue;
        exists[f] = true;
        Material* m = boards2_ ? boards2_->At(size_t(14 + f)) : nullptr;
        if (!m) continue;
        // A failed load is only logged; the material is still renamed and enabled.
        try {
            m->LoadTexture(file);
        } catch (const std::exception& e) {
            EngineLog().Add(std::string("cla- ") + ErrorClassName(e) + " -WYJ- " + e.what());
        }
        // The material takes the lit name of its plane (front 1, side 2, rear 4) so that
        // UseLibMaterial below finds it by that name.
        m->SetName(kLit[f == 0 ? 1 : f == 1 ? 2 : 4]);
        m->SetTextureEnabled(true);
    }
    // Both side planes depend on the side bitmap. A plane whose bitmap is missing still gets the
    // lit material but keeps its visibility, so after BlankBoards it stays hidden.
    const bool show[5] = {false, exists[0], exists[1], exists[1], exists[2]};
    for (int k = 1; k <= 4; ++k) {
        MaterialNode* plane = BoardPlanes[size_t(k)];
        if (!plane) continue;
        if (show[k]) plane->Show();
        plane->UseLibMaterial(boards2_, kLit[k]);
    }
    Event("direction");
}

void BoardConsole::BoardsOffKey(bool down) {
    if (!down || ConsoleState != On || !PanelVisible()) return;
    // The direction sprites and boards are cleared without changing ConsoleState or Kierunek.
    if (panel_.kier1) panel_.kier1->Hide();
    if (panel_.kier2) panel_.kier2->Hide();
    Text(1, "Gotowy do pracy.");
    Text(2, "System aktywny.");
    BlankBoards();
}

// down[i] is the state of action 40 + i.
void BoardConsole::Keys(const std::array<bool, 8>& down) {
    // The order of the controls: power first, then pages, panel, directions, boards off.
    PowerKey(down[3]);
    // PowerKey runs first, so a frame that starts a shut-down already sees SwitchingOff here, and
    // the page, direction and boards-off keys do nothing in it.
    PageKey(1, down[5]);
    PageKey(2, down[6]);
    PageKey(3, down[7]);
    PanelKey(down[4]);
    DirectionKeys(down[0], down[1]);
    BoardsOffKey(down[2]);
}

void BoardConsole::PowerStep() {
    // While switching, the matching timer is re-enabled on every frame, and the step-0 text stays
    // until the first tick.
    if (ConsoleState == SwitchingOn) {
        timer3_.SetEnabled(true);
        if (panel_.wlacz) panel_.wlacz->Show(); // its picture is loaded with the HUD
        Text(1, "Prosze czekac.");
        if (panel_.zegar) panel_.zegar->Show();
    }
    if (ConsoleState == SwitchingOff) {
        timer4_.SetEnabled(true);
        Text(1, "Prosze czekac.");
        Text(2, " ");
    }
    // The steps are tested separately, not as else-if, and the state changes only at step 3, so
    // each step's texts are rewritten on every frame of its second.
    if (PowerOnStep == 1) {
        if (generator_) generator_->LineFile = "tab\\akt.lin";
        Text(1, "Prosze czekac..");
        Text(2, "Sprawdzanie urzadzen...");
    }
    if (PowerOffStep == 1) {
        if (panel_.kier1) panel_.kier1->Hide();
        if (panel_.kier2) panel_.kier2->Hide();
        BlankBoards();
        Text(1, "Prosze czekac..");
        Text(2, "Wylaczanie urzadzen...");
    }
    if (PowerOnStep == 2) {
        if (generator_ && !boardsRead_) {
            // Read once per boot, not in every frame of this second.
            boardsRead_ = true;
            generator_->NrKierunku = 2;
            generator_->LineFile = "tab\\akt.lin";
            generator_->WczytajBusa();
        }
        Text(1, "Prosze czekac...");
        Text(2, "OK...");
    }
    if (PowerOffStep == 2) {
        Text(1, "Prosze czekac...");
        Text(2, "OK...");
    }
    if (PowerOnStep == 3) {
        // The event fires only on the first frame of step 3. After that the state is On, so the
        // SwitchingOn branch stops re-enabling timer3 and step 4 can turn it off.
        if (ConsoleState != On) Event("on");
        ConsoleState = On;
        Text(1, "Prosze czekac....");
        Text(2, "Wczytywanie danych...");
    }
    if (PowerOffStep == 3) {
        if (ConsoleState != Off) Event("off");
        ConsoleState = Off;
        Text(1, "Prosze czekac....");
        Text(2, "Do widzenia! Milego dnia!");
    }
    if (PowerOnStep == 4) {
        timer3_.SetEnabled(false);
        Text(1, "Gotowy do pracy");
        Text(2, "Witaj! Szerokiej drogi!");
        // Step 0 matches no branch, so the console rests On with the ready texts until the next
        // key.
        PowerOnStep = 0;
    }
    if (PowerOffStep == 4) {
        // Acts once, like the boot's last row.
        timer4_.SetEnabled(false);
        if (panel_.wlacz) panel_.wlacz->Hide();
        Text(1, "");
        Text(2, "");
        if (panel_.zegar) panel_.zegar->Hide();
        PowerOffStep = 0;
    }
}

// A snapshot of the console; a missing plane is written as null, so the array always has four
// entries.
void BoardConsole::DumpState(JsonWriter& w) const {
    w.BeginObject();
    w.Field("ConsoleState", ConsoleState);
    w.Field("PowerOnStep", PowerOnStep);
    w.Field("PowerOffStep", PowerOffStep);
    w.Field("Kierunek", Kierunek);
    w.Field("BoardFileExists", boardFile_);
    w.Field("panelVisible", PanelVisible());
    w.Field("Timer3", timer3_.Enabled());
    w.Field("Timer4", timer4_.Enabled());
    w.Key("texts");
    w.BeginArray();
    for (int i = 1; i <= 6; ++i) {
        const HudTextNode* t = panel_.text[size_t(i)];
        w.BeginObject();
        w.Field("text", t ? t->Text() : std::string());
        w.Field("shown", t && t->Visible());
        w.EndObject();
    }
    w.EndArray();
    w.Field("wysw_ster_zegar", panel_.zegar ? panel_.zegar->Text() : std::string());
    w.Field("clockShown", panel_.zegar && panel_.zegar->Visible());
    w.Key("BoardPlanes");
    w.BeginArray();
    for (int k = 1; k <= 4; ++k) {
        const MaterialNode* p = BoardPlanes[size_t(k)];
        if (!p) {
            w.Null();
            continue;
        }
        w.BeginObject();
        w.Field("material", p->Mat().LibMaterialName());
        w.Field("visible", p->Visible());
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

void BoardConsole::TraceFields(JsonWriter& w) {
    w.BeginObject();
    // The events are written and then cleared, so each trace line holds only the events since the
    // previous one.
    events_.WriteAndClear(w);
    w.Field("ConsoleState", ConsoleState);
    w.Field("Kierunek", Kierunek);
    w.EndObject();
}

} // namespace zw
