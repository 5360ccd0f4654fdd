#include "app/LauncherProgram.h"

#include "app/GameLauncherLink.h"
#include "app/InputRecorder.h"
#include "app/ProgramServices.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/imgui/UiWindow.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/WindowOptions.h"
#include "platform/window/sdl/SdlWindow.h"
#include "shell/SettingOverrides.h"
#include "shell/TZwConfig.h"
#include "shell/TZwEngine.h"
#include "shell/TZwLauncherForm.h"
#include "shell/TZwStatisticsForm.h"
#include "util/ZwLog.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace zw {

namespace {
// A form on screen: the ImGui view in a real window, or, headless, a window
// without pixels whose scripted keys still reach the model.
struct FormWindow {
    MessageLoop& loop;
    std::unique_ptr<Window> window;
    std::unique_ptr<ui::UiWindow> view;

    FormWindow(WindowSystem& system, MessageLoop& l, ui::UiModel& model) : loop(l) {
        window = system.CreateWindow(ui::FormWindowDesc(model));
        if (auto* sdl = dynamic_cast<SdlWindow*>(window.get())) {
            view = std::make_unique<ui::UiWindow>(model, *sdl);
        } else {
            window->onInput = [&model](const InputEvent& e) { ui::HandleInput(model, e); };
            window->onClose = [&model] { model.UserClose(); };
        }
        loop.AddWindow(window.get());
    }
    ~FormWindow() { loop.RemoveWindow(window.get()); }
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;
};
// Applies the configuration --sets to the engine's settings and saves them;
// the launcher's are returned for later. "" or the message for the first bad one.
std::string ApplyConfigSets(const std::vector<std::string>& sets, std::vector<SettingOverride>& launcherSets) {
    bool changed = false;
    for (const std::string& text : sets) {
        SettingOverride s;
        std::string error;
        if (!ParseSettingOverride(text, s, error)) return error;
        if (s.Launcher()) {
            launcherSets.push_back(s);
            continue;
        }
        error = ApplySettingOverride(Engine->Config->Settings, s);
        if (!error.empty()) return error;
        changed = true;
    }
    if (changed) Engine->Config->Save();
    return "";
}

} // namespace

int RunLauncherProgram(const CommandLine& given, PlatformServices& services) {
    WindowSystem* system = services.windows.get();
    CommandLine o = given;
    if (!o.headless && system->Headless()) {
        // Nobody could press a button on a launcher that has no window: the
        // autopilot plays the configured route without one.
        std::fprintf(stderr, "No display: the autopilot drives the route without one; the summary follows.\n");
        EngineLog().Add("{@5}> No display: the autopilot drives the route headless");
        o.headless = o.autopilot = o.autostart = true;
    }
    MessageLoop loop(*system);
    std::unique_ptr<InputRecorder> recorder;
    if (!o.record.empty()) {
        // FixRecordedRun has fixed the seed and the clock.
        RecordHeader h{o.seed.value_or(0), o.clock.value_or(0),
                       system->Headless() ? ProgramWindowOptions(o).frameStep : 0};
        recorder = std::make_unique<InputRecorder>(o.record, h);
        loop.onEvent = [&loop, &recorder](const InputEvent& e) { recorder->Record(loop.Now(), e); };
    }

    // The windows in their order: the launcher (the main window), the game
    // window, the statistics window; the board generator comes with the game.
    TZwLauncherForm launcher(*Engine);
    GameProgram game(o, loop, services);
    TZwStatisticsForm statistics;
    GameLauncherLink link(game, launcher, statistics);
    launcher.SetGameLink(&link);
    launcher.OpenUrl = [system](const std::string& url) { return system->OpenUrl(url); };
    if (!o.dumpUi.empty()) launcher.SetDumpFile(o.dumpUi);
    launcher.Model.onClose = [&loop] { loop.Quit(); };
    statistics.Model.onClose = [&loop] { loop.Quit(); };

    // --set: configuration keys as read from config.ini and saved, then the
    // launcher's unstored controls once it has filled its own.
    std::vector<SettingOverride> launcherSets;
    if (std::string error = ApplyConfigSets(o.sets, launcherSets); !error.empty()) {
        std::fprintf(stderr, "zwolta: %s\n", error.c_str());
        return 2;
    }
    launcher.FormCreate();
    for (const SettingOverride& s : launcherSets) {
        if (std::string error = ApplyLauncherOverride(launcher.Model, s); !error.empty()) {
            std::fprintf(stderr, "zwolta: %s\n", error.c_str());
            return 2;
        }
    }
    statistics.FormCreate(*Engine->Languages);
    launcher.FormShow();
    if (o.autostart) launcher.Model.UserClick("btnStart");
    else if (o.quit) launcher.Model.UserClose();

    // At the end of a game the statistics window is filled and shown; its
    // window opens below. Headless or with --frames, its text goes to stdout
    // and it closes.
    if (!launcher.Model.Closed()) {
        try {
            FormWindow main(*system, loop, launcher.Model);
            if (main.view) main.view->Sync();
            std::unique_ptr<FormWindow> stats;
            // Whatever escapes a pass of the loop is logged and the loop goes on.
            for (bool more = true; more;) {
                try {
                    more = loop.Step();
                    game.AfterStep();
                    if ((o.headless || o.frames) && game.Ended() && statistics.Visible() && !statistics.Closed()) {
                        std::fputs(StatisticsForTerminal(game.Statistics().lines).c_str(), stdout);
                        std::fflush(stdout);
                        statistics.Model.UserClose();
                        break;
                    }
                    if (!stats && statistics.Visible())
                        stats = std::make_unique<FormWindow>(*system, loop, statistics.Model);
                    if (stats && stats->view) stats->view->Sync();
                } catch (const std::exception& e) {
                    launcher.OnExc(e);
                }
            }
        } catch (const std::exception& e) {
            launcher.OnExc(e); // a window could not be made
        }
    }
    launcher.FormDestroy();
    return 0;
}

} // namespace zw
