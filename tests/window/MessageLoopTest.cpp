/*
 * Tests MessageLoop driven by NullWindowSystem, a headless system whose clock advances by a fixed
 * frame step on each pass. On each pass FrameClock calls onProgress with the step and the new
 * time, then render. LoopTimers fire on this virtual time at their interval in milliseconds.
 * Scripted input is applied to loop.Input() and passed on to windows. Run ends on Quit or, when
 * headless, once nothing more can happen; several tests check that timers keep their own grid when
 * frames run late.
 */
#include "platform/window/MessageLoop.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowOptions.h"
#include "platform/window/null/NullWindowSystem.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zw;

TEST(MessageLoop, FrameClockGetsTheFixedStepAndTotal) {
    // With 0.02 s per pass, 51 frames give dt 0 for the first and then 50 × 0.02 = 1.0 s in total.
    NullWindowSystem sys(0.02);
    MessageLoop loop(sys);
    FrameClock clock(loop);
    int frames = 0, renders = 0;
    double total = 0, lastNew = 0;
    clock.onProgress = [&](double dt, double newTime) {
        if (frames > 0)
            EXPECT_NEAR(dt, 0.02, 1e-12);
        else
            EXPECT_EQ(dt, 0.0) << "the first frame comes right after enabling";
        total += dt;
        lastNew = newTime;
        if (++frames == 51) loop.Quit();
    };
    clock.render = [&] { ++renders; };
    clock.SetEnabled(true);
    loop.Run();
    EXPECT_EQ(frames, 51);
    EXPECT_EQ(renders, 51) << "each progress call is followed by a render";
    EXPECT_NEAR(total, 1.0, 1e-9);
    // newTime is the running total, so the last one equals the sum of all dt.
    EXPECT_NEAR(lastNew, total, 1e-12);
}

TEST(MessageLoop, TimersFireOnVirtualTimeBetweenFrames) {
    NullWindowSystem sys(0.01);
    MessageLoop loop(sys);
    FrameClock clock(loop);
    // off is never enabled, and zero has an interval of 0.
    LoopTimer t100(loop, 100), t500(loop, 500), off(loop, 100), zero(loop, 0);
    int n100 = 0, n500 = 0, nOff = 0, nZero = 0;
    t100.onTimer = [&] { ++n100; };
    t500.onTimer = [&] { ++n500; };
    off.onTimer = [&] { ++nOff; };
    zero.onTimer = [&] { ++nZero; };
    t100.SetEnabled(true);
    t500.SetEnabled(true);
    zero.SetEnabled(true);
    clock.onProgress = [&](double, double t) {
        if (t >= 2.0 - 1e-9) loop.Quit();
    };
    clock.SetEnabled(true);
    loop.Run();
    // Over about 2 s, 100 ms gives about 20 firings and 500 ms about 4, each within one to allow
    // for the edges.
    EXPECT_NEAR(n100, 20, 1);
    EXPECT_NEAR(n500, 4, 1);
    EXPECT_EQ(nOff, 0) << "a disabled timer never fires";
    EXPECT_EQ(nZero, 0) << "interval 0 never fires";
}

// With no FrameClock and no windows, the loop jumps straight to each due time, so a 1000 ms timer
// fires at 1, 2 and 3 s.
TEST(MessageLoop, TimersAloneJumpTheVirtualClock) {
    NullWindowSystem sys(0.01);
    MessageLoop loop(sys);
    LoopTimer t(loop, 1000);
    std::vector<double> at;
    t.onTimer = [&] {
        at.push_back(loop.Now());
        if (at.size() == 3) t.SetEnabled(false);
    };
    t.SetEnabled(true);
    loop.Run(); // ends by itself: nothing can happen after the timer stops
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 1.0, 1e-9);
    EXPECT_NEAR(at[2], 3.0, 1e-9);
    EXPECT_FALSE(loop.Running());
}

// Re-enabling at 0.5 s moves the next firing to 1.5 s; without the restart the timer would fire at
// 1.0, 2.0 and 3.0, and 3.0 comes before the quit at 3.1.
TEST(MessageLoop, ReenablingATimerStartsItsCountAgain) {
    NullWindowSystem sys(0.1);
    MessageLoop loop(sys);
    FrameClock clock(loop);
    LoopTimer t(loop, 1000);
    double firedAt = -1;
    t.onTimer = [&] { firedAt = loop.Now(); };
    clock.onProgress = [&](double, double now) {
        // The 0.1 s step puts a frame on 0.5 to within 1e-9.
        if (std::fabs(now - 0.5) < 1e-9) {
            t.SetEnabled(false);
            t.SetEnabled(true);
        }
        if (now > 3) loop.Quit();
    };
    t.SetEnabled(true);
    clock.SetEnabled(true);
    loop.Run();
    EXPECT_NEAR(firedAt, 2.5, 1e-6) << "last firing: 1.5 s after re-enabling at 0.5, then at 2.5";
}

// Plays the drive.zws fixture at 0.05 s frames and checks, on the frames at chosen times, the key
// state its events left.
TEST(MessageLoop, ScriptedInputReachesKeysAndWindows) {
    NullWindowSystem sys(0.05);
    sys.SetScript(LoadInputScript(std::string(ZW_TEST_DIR) + "/window/fixtures/drive.zws"));
    MessageLoop loop(sys);
    auto viewer = sys.CreateWindow(WindowDesc{});
    loop.AddWindow(viewer.get());
    FrameClock clock(loop);
    bool closed = false;
    int mouseEvents = 0;
    viewer->onClose = [&] {
        closed = true;
        loop.Quit();
    };
    viewer->onInput = [&](const InputEvent& e) {
        if (e.kind == InputEvent::Kind::MouseDown || e.kind == InputEvent::Kind::MouseMove) ++mouseEvents;
    };
    struct Seen {
        bool upAt0 = false, upAt06 = false, spaceAt03 = false, wheelFwd = false, wheelBack = false;
    } seen;
    clock.onProgress = [&](double, double) {
        double t = loop.Now();
        InputState& in = loop.Input();
        // Up is pressed at 0.0 and released at 0.5, so it is down on the first frame and up at
        // 0.6; Space, pressed at 0.25 and released at 0.5, is still held at 0.3.
        if (std::fabs(t - 0.0) < 1e-9) seen.upAt0 = in.IsKeyDown(vk::Up);
        if (std::fabs(t - 0.3) < 1e-9) seen.spaceAt03 = in.IsKeyDown(vk::Space);
        if (std::fabs(t - 0.6) < 1e-9) seen.upAt06 = in.IsKeyDown(vk::Up);
        // The first read of 134 reports the turn from the 1.2 s wheel line and clears it, so a
        // second read of the same code must be false.
        if (std::fabs(t - 1.2) < 1e-9) seen.wheelFwd = in.IsKeyDown(134) && !in.IsKeyDown(134);
        if (std::fabs(t - 1.3) < 1e-9) seen.wheelBack = in.IsKeyDown(135);
    };
    clock.SetEnabled(true);
    loop.Run();
    EXPECT_TRUE(seen.upAt0);
    EXPECT_TRUE(seen.spaceAt03);
    EXPECT_FALSE(seen.upAt06);
    EXPECT_TRUE(seen.wheelFwd);
    EXPECT_TRUE(seen.wheelBack);
    // Only the mouse down and the mouse move at 1.0 are counted; the window gets them through
    // onInput.
    EXPECT_EQ(mouseEvents, 2);
    EXPECT_TRUE(closed);
    // The close line at 2.0 calls onClose, which quits, so virtual time ends at 2.0.
    EXPECT_NEAR(loop.Now(), 2.0, 1e-9);
    EXPECT_EQ(loop.Input().Joystick().x, -50);
    // The joystick keeps the axes from the 1.5 s line (-50, 100) and button 3 as bit 3, which is
    // 8.
    EXPECT_EQ(loop.Input().Joystick().buttons, 8u);
}

// A visible window is painted once per pass; after the fifth paint it is minimized and, with
// nothing else pending, Run returns at 5 × 0.1 = 0.5 s.
TEST(MessageLoop, FormsArePaintedEachPassWhileVisible) {
    NullWindowSystem sys(0.1);
    MessageLoop loop(sys);
    auto form = sys.CreateWindow(WindowDesc{});
    loop.AddWindow(form.get());
    int paints = 0;
    form->onPaint = [&] {
        if (++paints == 5) form->SetState(WindowState::Minimized);
    };
    loop.Run(); // minimised: nothing to paint, nothing pending: the headless loop ends
    EXPECT_EQ(paints, 5);
    EXPECT_NEAR(sys.Now(), 0.5, 1e-9);
}

// The system offers a 1280×1024 mode: a full-screen request at 1024×768 gets Desktop at the
// desktop size, while one at exactly the offered size gets Mode; leaving full screen gives back
// the requested width.
TEST(NullWindowSystem, FullScreenUsesTheModeOnlyWhenOffered) {
    NullWindowSystem sys(0.1, {1280, 1024});
    WindowDesc d;
    d.width = 1024;
    d.height = 768;
    d.fullScreen = true;
    auto w = sys.CreateWindow(d);
    EXPECT_EQ(w->FullScreen(), FullScreenKind::Desktop);
    EXPECT_EQ(w->Width(), 1280);
    w->SetFullScreen(false);
    EXPECT_EQ(w->FullScreen(), FullScreenKind::Off);
    EXPECT_EQ(w->Width(), 1024);
    d.width = 1280;
    d.height = 1024;
    auto m = sys.CreateWindow(d);
    EXPECT_EQ(m->FullScreen(), FullScreenKind::Mode);
    EXPECT_FALSE(m->MakeCurrent()) << "headless windows have no GL";
    // OpenUrl reports success and keeps the URL in OpenedUrls.
    EXPECT_TRUE(sys.OpenUrl("https://example.invalid/"));
    ASSERT_EQ(sys.OpenedUrls().size(), 1u);
}

// TakeWindowOptions removes the options it knows, with their values, from args and leaves the rest
// in order; a --dt of 0 or a --script with no value throws.
TEST(WindowOptions, TakesItsOwnOptionsAndLeavesTheRest) {
    std::vector<std::string> args = {"--headless", "view",     "--dt",  "0.05",
                                     "--windowed", "--script", "s.zws", "x"};
    WindowOptions o = TakeWindowOptions(args);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.windowed);
    EXPECT_EQ(o.script, "s.zws");
    EXPECT_DOUBLE_EQ(o.frameStep, 0.05);
    EXPECT_EQ(args, (std::vector<std::string>{"view", "x"}));
    std::vector<std::string> bad = {"--dt", "0"};
    EXPECT_THROW(TakeWindowOptions(bad), EConvertError);
    std::vector<std::string> missing = {"--script"};
    EXPECT_THROW(TakeWindowOptions(missing), EConvertError);
}

TEST(MessageLoop, ATimerKeepsItsPhaseOnTheFrameClock) {
    // A 100 ms timer fires 600 times a minute whatever the frame time, each
    // firing within one frame of its due time (re-basing each tick on the late
    // time gave 532 at 1/60 s and 499 at 0.05 s). Frames slower than the
    // interval: one firing per pass.
    for (double step : {1.0 / 60, 0.05, 0.03, 0.25}) {
        NullWindowSystem sys(step);
        MessageLoop loop(sys);
        FrameClock clock(loop);
        LoopTimer timer(loop, 100);
        int inFirstMinute = 0;
        double worst = 0;
        timer.onTimer = [&] {
            // A firing at 0.1167 belongs to the 0.1 tick; the 1e-6 stops a firing exactly on a
            // tick, whose time × 10 can come out just below a whole number, from being put a tick
            // early.
            double grid = std::floor(loop.Now() * 10 + 1e-6) / 10; // the 100 ms tick it belongs to
            worst = std::max(worst, loop.Now() - grid);
            if (grid <= 60 + 1e-9) ++inFirstMinute;
        };
        clock.onProgress = [&](double, double t) {
            if (t >= 60.5) loop.Quit();
        };
        timer.SetEnabled(true);
        clock.SetEnabled(true);
        loop.Run();
        // Steps over 0.1 s give one firing per pass, so 0.25 s gives 60 / 0.25 = 240 in the
        // minute; shorter steps give all 600.
        int expected = step > 0.1 ? int(std::lround(60 / step)) : 600;
        EXPECT_EQ(inFirstMinute, expected) << "frame time " << step;
        // Lateness must stay under one frame, or under one interval when frames are longer than
        // that.
        EXPECT_LT(worst, std::min(step, 0.1) + 1e-6) << "frame time " << step;
    }
}

// At 0.15 s the system stalls 0.43 s, so the next frame comes at 0.59 and ticks 0.2 to 0.5 pass
// unfired; the timer fires once there, then again on the 0.6 and 0.7 ticks, seen up to one 0.01 s
// frame later.
TEST(MessageLoop, ALateTimerFiresOncePerPassAndKeepsItsPhase) {
    NullWindowSystem sys(0.01);
    MessageLoop loop(sys);
    FrameClock clock(loop);
    LoopTimer timer(loop, 100);
    std::vector<double> at;
    timer.onTimer = [&] { at.push_back(loop.Now()); };
    clock.onProgress = [&](double, double t) {
        if (std::fabs(t - 0.15) < 1e-9) sys.Stall(0.43); // a long frame: ticks 0.2 .. 0.5 are missed
        if (t >= 1.0 - 1e-9) loop.Quit();
    };
    timer.SetEnabled(true);
    clock.SetEnabled(true);
    loop.Run();
    ASSERT_GE(at.size(), 4u);
    EXPECT_NEAR(at[0], 0.1, 0.01 + 1e-9);
    EXPECT_NEAR(at[1], 0.59, 1e-9) << "one firing for all the missed ticks";
    EXPECT_NEAR(at[2], 0.605, 0.005 + 1e-9) << "then back on the 100 ms grid";
    EXPECT_NEAR(at[3], 0.705, 0.005 + 1e-9);
}

// The script presses the raw codes 16 and 17, and the frames read them as vk::Shift and
// vk::Control. Events at a time are applied before the frame at that time: Shift is down on the
// frames at 0.1 to 0.35, and Control on those at 0.2 and 0.25.
TEST(MessageLoop, AScriptedGenericModifierIsDownUntilReleased) {
    NullWindowSystem sys(0.05);
    sys.SetScript(ParseInputScript("0.1 key down 16\n0.2 press 17 0.1\n0.4 key up 16\n", "mods.zws"));
    MessageLoop loop(sys);
    FrameClock clock(loop);
    std::vector<std::pair<bool, bool>> seen; // Shift, Control per frame
    clock.onProgress = [&](double, double t) {
        seen.emplace_back(loop.Input().IsKeyDown(vk::Shift), loop.Input().IsKeyDown(vk::Control));
        if (t >= 0.5 - 1e-9) loop.Quit();
    };
    clock.SetEnabled(true);
    loop.Run();
    // Frames from 0 to 0.5 in steps of 0.05 make 11.
    ASSERT_EQ(seen.size(), 11u); // frames at 0, 0.05 .. 0.5
    std::vector<std::pair<bool, bool>> expected = {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1},
                                                   {1, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}};
    EXPECT_EQ(seen, expected);
}

// The program's own events (the autopilot's keys) go through the same path as
// the system's: the recorder sees them, the key state holds them from the next
// pass, and a frame in the pass that posts them does not see them yet.
TEST(MessageLoop, PostedKeysArriveAtTheNextPassLikeTheSystemsOwn) {
    NullWindowSystem sys(0.1);
    MessageLoop loop(sys);
    FrameClock clock(loop);
    std::vector<bool> downInFrame;
    int recorded = 0;
    loop.onEvent = [&](const InputEvent& e) {
        recorded += e.kind == InputEvent::Kind::KeyDown && e.key == vk::Up;
    };
    clock.onProgress = [&](double, double) {
        // PeekKeyDown reads without changing the state, so the check itself cannot affect later
        // frames.
        downInFrame.push_back(loop.Input().PeekKeyDown(vk::Up));
        if (downInFrame.size() == 1) {
            InputEvent e;
            e.kind = InputEvent::Kind::KeyDown;
            e.key = vk::Up;
            // Posted during frame 1, so frame 2 is the first to see Up down; the KeyUp posted
            // during frame 3 shows from frame 4.
            loop.Post(e);
        }
        if (downInFrame.size() == 3) {
            InputEvent e;
            e.kind = InputEvent::Kind::KeyUp;
            e.key = vk::Up;
            loop.Post(e);
        }
        if (downInFrame.size() == 5) loop.Quit();
    };
    clock.SetEnabled(true);
    loop.Run();
    EXPECT_EQ(downInFrame, (std::vector<bool>{false, true, true, false, false}));
    // onEvent sees the posted KeyDown exactly once.
    EXPECT_EQ(recorded, 1);
}
