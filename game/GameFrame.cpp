// One frame of the game (GLCadencer1Progress) and the keys the game window
// itself handles: the exit key and the Pause key.
#include "game/TZwGameForm.h"

#include "platform/sound/SoundSystem.h"
#include "platform/window/VirtualKeys.h"
#include "shell/TZwEngine.h"
#include "util/ZwLog.h"
#include "util/Errors.h"
#include "util/NumText.h"

#include <cmath>

namespace zw {

// An optional message comes first, then the exception with the frame's deltaTime and newTime, then
// the {RAM} and {HEAP} markers. The caller carries on after it returns.
void TZwGameForm::TrapFrameStep(const std::string& message, double deltaTime, double newTime,
                                const std::exception& e) {
    ZwLog& log = EngineLog();
    if (!message.empty()) log.Add(message);
    log.AddException(e, "TZwGameForm.GLCadencer1Progress",
                     {{"Sender", "GLCadencer1"}, {"deltaTime", FloatText(deltaTime)}, {"newTime", FloatText(newTime)}});
    log.Add("{RAM}");
    log.Add("{HEAP}");
}

void TZwGameForm::GLCadencer1Progress(double deltaTime, double newTime) {
    ++FrameCount;
    // These are stored first, so EngineSoundStep can pass the frame's times to TrapFrameStep
    // without taking them as parameters.
    lastDelta_ = deltaTime;
    lastNewTime_ = newTime;
    FrameSteps(deltaTime, newTime);
    if (Trace) TraceFrame(deltaTime);
}

void TZwGameForm::FrameSteps(double deltaTime, double newTime) {
    // Message texts are made only when a step fails: a frame allocates nothing.
    auto dt = [deltaTime] { return FloatText(deltaTime); };
    try {
        // While paused, only HandleKeys runs. The exit and Pause keys still respond, and GameTime
        // stays frozen.
        if (Paused) {
            HandleKeys(deltaTime);
            return;
        }
        // PauseKey resets the offset on resume. That is why GameTime continues from the value it
        // had when the game was paused.
        GameTime = clock_.TimeOfDay() - TimeOffset();

        // Policz runs on the player's bus only; then every bus from 1 to BusCount moves. Each call
        // has its own trap, so one failing bus neither stops the others nor the steps after it.
        if (tbusz* own = Bus[size_t(MojNumer)].get()) {
            try {
                own->Policz(deltaTime);
            } catch (const std::exception& e) {
                TrapFrameStep("{@3}>>> Error at Bus[MojNumer : " + std::to_string(MojNumer) + "].Policz(deltaTime : " +
                                  dt() + ")",
                              deltaTime, newTime, e);
            }
        }
        for (int i = 1; i <= BusCount; ++i) {
            if (!Bus[size_t(i)]) continue;
            try {
                Bus[size_t(i)]->Rusz(deltaTime);
            } catch (const std::exception& e) {
                TrapFrameStep("{@3}>>> Error at Bus[I : " + std::to_string(i) + "].Rusz(deltaTime : " + dt() + ")",
                              deltaTime, newTime, e);
            }
        }
        if (Launcher.TrafficOn && Traffic) {
            try {
                Traffic->Rusz(deltaTime);
            } catch (const std::exception& e) {
                TrapFrameStep("{@3}>>> Error at Traffic.Rusz(deltaTime : " + dt() + ")", deltaTime, newTime, e);
            }
        }
        try {
            HandleKeys(deltaTime);
        } catch (const std::exception& e) {
            TrapFrameStep("{@3}>>> Error at HandleKeys(deltaTime : " + dt() + ")", deltaTime, newTime, e);
        }
        // ExitKey inside HandleKeys may have run zamykaj, which freed the sound system and stopped
        // the clocks. The rest of the frame is then skipped.
        if (Ended) return;
        EngineSoundStep();
        try {
            Console.PowerStep();
        } catch (const std::exception& e) {
            TrapFrameStep("{@3}>>> Error when processing display board driver", deltaTime, newTime, e);
        }
        Stops.ServeByStopping(GameTime);
        Stops.ExchangeStep(deltaTime);
        BlinkStep(deltaTime);
    } catch (const std::exception& e) {
        TrapFrameStep("", deltaTime, newTime, e);
    }
}

void TZwGameForm::EngineSoundStep() {
    tbusz* own = Bus[size_t(MojNumer)].get();
    if (!own) return;
    int m = 0;
    try {
        const tnaped& n = own->Naped;
        // For example, RPM 800 and Throttle 0.5 give 4800 + 1000 = 5800, so m is 10800.
        double v = double(n.RPM) * 6 + 2000.0 * double(n.Throttle);
        // The check runs before the int conversion. A value that is not finite or exceeds 1e9
        // would not fit an int, and the bound keeps 5000 + int(v) in range.
        if (!std::isfinite(v) || std::fabs(v) > 1e9) throw ERangeError("engine sound frequency out of range");
        m = 5000 + int(std::trunc(v));
    } catch (const std::exception& e) {
        TrapFrameStep("{@3}>>> Error at M := 5000 + Trunc(Bus[MojNumer : " + std::to_string(MojNumer) +
                          "].Naped.RPM * 6 + 1000 * 2 * Bus[MojNumer].Naped.Throttle);",
                      lastDelta_, lastNewTime_, e);
        return;
    }
    // kUnchanged leaves the channel's other two attributes as they are.
    sound_.ChannelSetAttributes(EngineChannel, m, kUnchanged, kUnchanged);
}

void TZwGameForm::BlinkStep(double deltaTime) {
    // Once more than 0.5 s has built up, the timer returns to 0, dropping the excess, and every
    // bus blinks.
    BlinkTimer += deltaTime;
    if (BlinkTimer <= 0.5) return;
    BlinkTimer = 0;
    for (int i = 1; i <= BusCount; ++i)
        if (Bus[size_t(i)]) Bus[size_t(i)]->Migaj();
    tbusz* own = Bus[size_t(MojNumer)].get();
    if (!own || own->Indicator <= 0) return;
    // TickTock flips even when the sound is muted, so the two samples keep alternating once sound
    // comes back.
    if (!settings_->Sound.Mute) sound_.PlaySample(TickTock ? Sounds.Kier : Sounds.SygKier);
    TickTock = !TickTock;
    hud_ki->UseLibMaterial(&GLMaterialLibrary2, own->BlinkPhase ? "ki_1" : "ki_0");
}

// The exit key is checked first, and once the game has ended nothing else is read. The driver,
// music and console keys are read only while the game runs. PauseKey is read in both states.
void TZwGameForm::HandleKeys(double deltaTime) {
    ExitKey();
    if (Ended) return;
    if (!Paused) {
        // The driver's controls of the player's bus (pedals, steering, gears,
        // doors, lights, cameras), then the music and console keys.
        Driver.HandleKeys(deltaTime);
        ConsoleAndMusicKeys();
    }
    PauseKey();
}

void TZwGameForm::ExitKey() {
    // Escape ends the game only when the EscKeyExit setting is on.
    if (Ended || !loop_.Input().IsKeyDown(vk::Escape) || !settings_->Game.EscKeyExit) return;
    if (EndReason.empty()) EndReason = "exit key";
    // Only this path deletes the board files and calls odlacz. Closing the viewer goes straight to
    // zamykaj.
    DeleteBoardFiles();
    if (odlacz) odlacz();
    GLFullScreenViewer1.SetActive(false);
    zamykaj();
}

// The latch lets one press toggle the pause only once. Holding the key over many frames does
// nothing more until it is released.
void TZwGameForm::PauseKey() {
    if (!loop_.Input().IsKeyDown(vk::Pause)) {
        pauseLatch_ = false;
        return;
    }
    if (pauseLatch_) return;
    pauseLatch_ = true;
    if (!Paused) {
        PauseTime = GameTime;
        Paused = true;
    } else {
        // The offset becomes now - PauseTime, so GameTime equals PauseTime again. For example,
        // paused at 100 and resumed at a clock time of 160 gives offset 60 and GameTime 100.
        SetTimeOffset(clock_.TimeOfDay() - PauseTime);
        Paused = false;
    }
}

} // namespace zw
