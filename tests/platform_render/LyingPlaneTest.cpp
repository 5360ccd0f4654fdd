// A lying opaque plane of the map seen straight from above: drawn, lit, and
// its picture the right way round (the picture's top-left quarter is red).
#include "GlTestContext.h"

#include "city/tmiasto.h"
#include "platform/format/Image.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Scene.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr int W = 320, H = 240;

TEST(LyingPlane, SeenFromAboveItsPictureIsUprightAndUnmirrored) {
    zwtest::GlContext ctx(W, H);
    ZW_NEED_GL(ctx);
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so the template must
    // be a writable char array rather than a string literal.
    char tmpl[] = "/tmp/zwlying-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    fs::path dir = tmpl;
    // The old working directory is kept so it can be restored before the folder is removed at the
    // end.
    char old[4096];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    // After this change, relative names such as "flat.ms1" and "a.bmp" resolve inside the
    // temporary folder for any relative file access.
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    zw::SetAppDir(dir.string());
    fs::create_directories(dir / "Maps");
    // An 8×8 white picture whose pixels with x and y both in 0..3 are red, giving the red top-left
    // quarter the probes look for.
    zw::Image img(8, 8, zw::Rgba{255, 255, 255, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            img.Set(x, y, zw::Rgba{255, 0, 0, 255});
    zw::WriteBmp24File((dir / "a.bmp").string(), img);
    std::ofstream(dir / "Maps" / "flat.ms1") << "1\n1,1\nB3 15,15,0,0,10,10,\"a.bmp\"\n";

    zw::Scene scene;
    scene.lighting = true;
    scene.background = {0, 0, 1, 1};
    scene.Root().Add<zw::LightNode>("sun")->SetPosition(0, 100, 0);
    zw::tzdlogger log((dir / "MapLog.txt").string());
    log.Clear();
    zw::tmiasto city;
    city.SceneRoot = scene.Root().Add<zw::SceneNode>("srsw");
    city.Log = &log;
    // PrzygotujMaterialy is called before WczytajMape, and the log and scene root are set on the
    // city before either call.
    city.PrzygotujMaterialy();
    city.WczytajMape("flat.ms1");
    auto* cam = scene.Root().Add<zw::CameraNode>("above");
    // The camera is 20 above the origin, looking straight down at the plane.
    cam->SetPosition(0, 20, 0);
    cam->SetDirection(0, -1, 0);
    cam->SetUp(0, 0, -1); // the top of the screen is scene -Z, its right scene +X
    scene.camera = cam;
    zw::SceneRenderer r;
    r.Draw(scene, W, H, W, H);
    // glFinish makes sure the frame is complete before pixels are read back.
    glFinish();
    // Rows count from the top of the screen here; H is passed so the read can be made against the
    // framebuffer's height.
    zwtest::Rgb topLeft = zwtest::PixelAt(W / 2 - 40, H / 2 - 40, H);
    zwtest::Rgb topRight = zwtest::PixelAt(W / 2 + 40, H / 2 - 40, H);
    zwtest::Rgb bottomLeft = zwtest::PixelAt(W / 2 - 40, H / 2 + 40, H);
    // Red top-left together with white top-right and bottom-left rules out both mirrors. Mirroring
    // in X would put the red at the top-right, and mirroring in Z would put it at the bottom-left.
    EXPECT_GT(topLeft.r, 100);
    EXPECT_LT(topLeft.g, 60) << "the picture's top-left quarter lies at the top-left seen from above";
    EXPECT_GT(topRight.g, 100) << "lit white, not culled or dark";
    EXPECT_GT(bottomLeft.g, 100);

    ASSERT_EQ(::chdir(old), 0);
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing at the end of the test.
    fs::remove_all(dir, ec);
}

} // namespace
