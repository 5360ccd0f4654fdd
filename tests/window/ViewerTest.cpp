/*
 * Exercises FullScreenViewer on a NullWindowSystem whose constructor step sets the virtual seconds
 * per frame, so frame rates are deterministic. The running tests build the system, a MessageLoop
 * over it and the viewer in that order, activate the viewer and run the loop until a callback
 * calls Quit. They cover frame counting, the close command, range checks and frame rates read by a
 * caller resetting every 100 ms.
 */
#include "platform/window/FullScreenViewer.h"
#include "platform/window/null/NullWindowSystem.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

using namespace zw;

TEST(FullScreenViewer, HeadlessViewerCountsFramesPerSecondOnVirtualTime) {
    NullWindowSystem sys(0.02);
    MessageLoop loop(sys);
    FullScreenViewer viewer(loop, nullptr);
    viewer.SetWidth(1366);
    viewer.SetHeight(768);
    viewer.SetActive(true);
    ASSERT_NE(viewer.GetWindow(), nullptr);
    EXPECT_FALSE(viewer.HasRenderer());
    EXPECT_EQ(viewer.GetWindow()->FullScreen(), FullScreenKind::Desktop) << "1366x768 is no mode of the display";
    FrameClock clock(loop);
    viewer.AttachClock(clock);
    clock.onProgress = [&](double, double t) {
        if (t >= 2.5) loop.Quit();
    };
    clock.SetEnabled(true);
    loop.Run();
    // A step of 0.02 gives 1 / 0.02 = 50 frames a second.
    EXPECT_NEAR(viewer.FramesPerSecond(), 50.0f, 1.0f);
    EXPECT_THROW(viewer.SaveScreenshot("x.png"), EInOutError) << "nothing is drawn headless";
}

TEST(FullScreenViewer, CloseCommandReachesTheHandlerAndInactiveLeavesFullScreen) {
    NullWindowSystem sys(0.02);
    MessageLoop loop(sys);
    FullScreenViewer viewer(loop, nullptr);
    bool closed = false;
    viewer.onClose = [&] {
        closed = true;
        // The later full-screen and visibility checks rely on deactivating inside this handler.
        viewer.SetActive(false);
        loop.Quit();
    };
    viewer.SetActive(true);
    InputEvent close;
    close.kind = InputEvent::Kind::Close;
    close.window = viewer.GetWindow()->Id();
    // Injected before Run, so the close event is already waiting when the loop starts.
    sys.Inject(close);
    loop.Run();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(viewer.Active());
    EXPECT_EQ(viewer.GetWindow()->FullScreen(), FullScreenKind::Off);
    EXPECT_FALSE(viewer.GetWindow()->Visible());
}

TEST(FullScreenViewer, RejectsSettingsOutsideTheirRange) {
    NullWindowSystem sys;
    MessageLoop loop(sys);
    FullScreenViewer viewer(loop, nullptr);
    EXPECT_THROW(viewer.SetScreenDepth(12), ERangeError);
    EXPECT_THROW(viewer.SetWidth(0), ERangeError);
    EXPECT_THROW(viewer.SetHeight(-5), ERangeError);
    // Rejected setters leave the defaults of 800 wide and 24 bits untouched.
    EXPECT_EQ(viewer.Width(), 800);
    EXPECT_EQ(viewer.ScreenDepth(), 24);
}

TEST(FullScreenViewer, FramesPerSecondIsTrueForACallerThatResetsOften) {
    // The debug line resets every 100 ms: at 50 frames a second the figure
    // read just before each reset is 50, not 0 or a partial count.
    for (double step : {0.02, 1.0 / 60}) {
        NullWindowSystem sys(step);
        MessageLoop loop(sys);
        FullScreenViewer viewer(loop, nullptr);
        viewer.SetActive(true);
        FrameClock clock(loop);
        viewer.AttachClock(clock);
        LoopTimer debugLine(loop, 100);
        std::vector<float> read;
        debugLine.onTimer = [&] {
            read.push_back(viewer.FramesPerSecond());
            viewer.ResetPerformanceMonitor();
        };
        debugLine.SetEnabled(true);
        clock.onProgress = [&](double, double t) {
            if (t >= 2.0) loop.Quit();
        };
        clock.SetEnabled(true);
        loop.Run();
        // One reading per 100 ms over 2 s gives about 20, so 15 leaves slack.
        ASSERT_GE(read.size(), 15u);
        // Reading 0 is skipped; the rest must lie within 15% of 1 / step, e.g. 50 ± 7.5 for 0.02
        // and 60 ± 9 for 1/60.
        for (size_t i = 1; i < read.size(); ++i) EXPECT_NEAR(read[i], 1 / step, 0.15 / step) << step << " #" << i;
    }
}
