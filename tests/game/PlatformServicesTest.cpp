// The null service bundle tests take from one call, and the game window run
// on it through the message loop.
#include "GameTestSupport.h"

#include "game/PlatformServices.h"
#include "platform/sound/NullSoundSystem.h"
#include "util/NumText.h"

using namespace zwtest;

// 20 frames of 0.05 s make one second. The clock gives the time of day as a fraction of a day,
// hence the factor 86400 to get seconds.
TEST(PlatformServices, TheNullBundleRunsOnVirtualTime) {
    zw::WindowOptions o;
    o.frameStep = 0.05;
    zw::PlatformServices s = zw::NullPlatformServices(o, zw::EncodeTime(6, 58, 0));
    ASSERT_TRUE(s.windows && s.sound && s.clock);
    EXPECT_TRUE(s.windows->Headless());
    EXPECT_FALSE(s.renderer) << "nothing is drawn";
    EXPECT_NE(dynamic_cast<zw::NullSoundSystem*>(s.sound.get()), nullptr);
    double start = s.clock->TimeOfDay();
    EXPECT_NEAR(start, zw::EncodeTime(6, 58, 0), 1e-12);
    for (int i = 0; i < 20; ++i) s.windows->FrameDone();
    EXPECT_NEAR((s.clock->TimeOfDay() - start) * 86400, 1.0, 1e-6) << "the clock follows the frames";
    // With no options and no start time, the clock reads the real time of day, which as a day
    // fraction lies in [0, 1).
    zw::PlatformServices real = zw::NullPlatformServices();
    double now = real.clock->TimeOfDay();
    EXPECT_TRUE(now >= 0 && now < 1) << "without a start the computer's time of day";
}

using ServicesGameTest = GameTest;

TEST_F(ServicesGameTest, TheGameWindowRunsOnTheBundleThroughTheLoop) {
    zw::WindowOptions o;
    o.frameStep = 0.02;
    zw::PlatformServices s = zw::NullPlatformServices(o, zw::EncodeTime(7, 0, 0));
    zw::MessageLoop loop2(*s.windows);
    zw::TZwGameForm g(loop2, s.renderer, *s.sound, *s.clock);
    // The start hook only marks the viewer active and ignores the scene.
    g.EngineStart = [](zw::FullScreenViewer& v, zw::Scene&) { v.SetActive(true); };
    g.Statistics = &statistics;
    g.Startuj();
    ASSERT_TRUE(g.GLCadencer1.Enabled());
    // Stops early if Step returns false, so FrameCount 50 shows all 50 passes ran a frame.
    for (int i = 0; i < 50 && loop2.Step(); ++i) {
    }
    EXPECT_EQ(g.FrameCount, 50);
    // 50 frames add only 49 steps of 0.02 s, so the first frame adds no time.
    EXPECT_NEAR(g.GameTime, zw::EncodeTime(7, 0, 0) + 49 * 0.02 / 86400, 1e-9);
}
