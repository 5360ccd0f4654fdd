/*
 * Draws small scenes through SceneRenderer into an offscreen GL context and checks the result by
 * counting pixels that match colour predicates in screen rectangles, or by reading the renderer's
 * last-frame statistics. Every test builds a TestScene, which supplies a blue background, a camera
 * at (0, 2, 10) looking down -Z, a green endless terrain and a red cube master that proxies refer
 * to. Tests hide or add nodes, call Draw, and only then sample the framebuffer, so each check sees
 * the frame just drawn. ZW_NEED_GL comes right after the context is made, before any GL work.
 */
#include "GlTestContext.h"
#include <cmath>
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"

using namespace zw;
using namespace zwtest;

namespace {

constexpr int W = 320, H = 240;

// Builds a cube of half-size s from 8 corners and 12 triangles (36 indices) in one face group. The
// 12 is what the triangle counts below multiply by, and normals are computed only once the indices
// are in.
MeshObject Box(float s) {
    MeshObject o;
    o.name = "box";
    const float c[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                           {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (auto& p : c) o.vertices.push_back(Vec3{p[0] * s, p[1] * s, p[2] * s});
    FaceGroup g;
    g.indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                 3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    o.groups.push_back(g);
    o.ComputeNormals();
    return o;
}

// Shared scene setup. The master cube is made with MakeNode and is not put in the tree, so only
// ProxyNodes pointing at it draw it. Lighting is off, so flat material colours reach the screen
// unchanged.
struct TestScene {
    Scene scene;
    CameraNode* camera;
    TerrainNode* terrain;
    // A uniform grey 512×512 picture as height data, so the terrain is level everywhere;
    // SetEndless lets it reach the horizon.
    BitmapHeightData flat{Image(512, 512, Rgba{128, 128, 128, 255})};
    std::unique_ptr<FreeFormNode> master = MakeNode<FreeFormNode>("master");
    HudFont font;

    TestScene() {
        scene.background = {0, 0, 1, 1};
        scene.lighting = false;
        camera = scene.Root().Add<CameraNode>("cam");
        camera->SetPosition(0, 2, 10);
        camera->SetDirection(0, 0, -1);
        camera->SetUp(0, 1, 0);
        // A depth of view of 400 is what the culling test's box at z = -1000 falls beyond.
        camera->SetDepthOfView(400);
        scene.camera = camera;
        flat.SetEndless(true);
        terrain = scene.Root().Add<TerrainNode>("ground");
        terrain->SetHeightData(&flat);
        terrain->SetTileSize(32);
        terrain->SetY(-4.1f);
        terrain->SetDirection(0, 1, 0);
        terrain->SetUp(-1, 0, 0);
        Image grass(8, 8, Rgba{40, 200, 40, 255});
        terrain->Mat().Own().SetTextureImage(grass);
        terrain->Mat().Own().SetTextureEnabled(true);
        terrain->Mat().Own().SetDiffuse({1, 1, 1, 1});
        master->AddObject(Box(1));
        master->Mat().Own().SetDiffuse({1, 0, 0, 1});
        font.family = "Tahoma";
        font.bold = true;
        font.pixelSize = 15;
        font.color = {1, 1, 1, 1};
    }
};

// Counts pixels in the half-open rectangle [x0, x1) × [y0, y1) that satisfy match, with rows
// counted from the top. Capture-free lambdas convert to the function pointer this takes.
int CountPixels(int x0, int y0, int x1, int y1, bool (*match)(Rgb)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (match(PixelAt(x, y, H))) ++n;
    return n;
}

} // namespace

TEST(SceneRenderer, DrawsWhatAPersonExpectsWhere) {
    GlContext ctx(W, H);
    ZW_NEED_GL(ctx);
    TestScene t;
    // The mesh itself on the left, a proxy of it on the right.
    auto* left = t.scene.Root().Add<ProxyNode>("left", t.master.get());
    // The two boxes stand 3 m either side of the middle, which leaves the centre column free for
    // the check on the last line.
    left->SetPosition(-3, 1, 0);
    auto* right = t.scene.Root().Add<ProxyNode>("right", t.master.get());
    right->SetPosition(3, 1, 0);
    // A half-transparent white plane before the right box.
    auto* glass = t.scene.Root().Add<PlaneNode>("glass");
    glass->SetSize(2, 2);
    // At z = 2 the glass lies between the right box at z = 0 and the camera at z = 10.
    glass->SetPosition(3, 1, 2);
    glass->Mat().Own().SetDiffuse({1, 1, 1, 0.5f});
    glass->Mat().Own().SetBlending(BlendMode::Transparency);
    // An additive blue sprite before the left box.
    auto* glow = t.scene.Root().Add<SpriteNode>("glow");
    glow->SetSize(1, 1);
    // Like the glass, the sprite is 2 m in front of its box, toward the eye.
    glow->SetPosition(-3, 1, 2);
    glow->Mat().Own().SetDiffuse({0, 0, 1, 1});
    glow->Mat().Own().SetBlending(BlendMode::Additive);
    glow->Mat().Own().SetNoLighting(true);
    auto* text = t.scene.Root().Add<HudTextNode>("label");
    text->SetFont(&t.font);
    text->SetText("Przystanek \xb3\xb9ka");
    text->SetXY(10, 10);
    auto* hidden = t.scene.Root().Add<HudSpriteNode>("hidden");
    hidden->SetSize(100, 100);
    // The hidden sprite is centred on the screen, where a 20×20 square is later checked for no
    // white at all.
    hidden->SetXY(W / 2.0f, H / 2.0f);
    hidden->Hide();

    SceneRenderer r;
    r.Draw(t.scene, W, H, W, H);
    // The frame is also saved as a PNG in the build folder so it can be inspected by eye.
    SaveFramebufferPng(std::string(ZW_BUILD_DIR) + "/scene_render.png", W, H);

    auto red = [](Rgb p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    // Half-transparent white over red gives about (255, 128, 128), hence the green band of 90 to
    // 190.
    auto pink = [](Rgb p) { return p.r > 200 && p.g > 90 && p.g < 190 && p.b > 90; };
    // Additive blue over red keeps red high and pushes blue high: magenta.
    auto magenta = [](Rgb p) { return p.r > 200 && p.g < 60 && p.b > 200; };
    auto green = [](Rgb p) { return p.g > 150 && p.r < 90 && p.b < 90; };
    auto sky = [](Rgb p) { return p.b > 240 && p.r < 20 && p.g < 20; };
    auto white = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    // The bottom 40 rows hold W × 40 pixels, so at least three quarters of them must be grass
    // green.
    EXPECT_GT(CountPixels(0, H - 40, W, H, green), W * 30) << "the ground fills the bottom";
    EXPECT_GT(CountPixels(0, 40, W, 60, sky), W * 15) << "the background shows above the horizon";
    EXPECT_GT(CountPixels(0, 145, 40, 190, magenta), 50) << "the additive sprite over the left box";
    EXPECT_GT(CountPixels(45, 125, 90, 190, red), 50) << "the left box around the sprite";
    EXPECT_GT(CountPixels(260, 125, 320, 200, pink), 300) << "the glass over the right box";
    EXPECT_GT(CountPixels(8, 8, 150, 30, white), 40) << "the HUD text at the top-left";
    EXPECT_EQ(CountPixels(150, 110, 170, 130, white), 0) << "a hidden HUD sprite draws nothing";
    EXPECT_EQ(PixelAt(W / 2, 120, H).r < 60, true) << "nothing red in the middle";
}

TEST(SceneRenderer, SkyFillsOnlyWhatNothingElseCovers) {
    GlContext ctx(W, H);
    ZW_NEED_GL(ctx);
    TestScene t;
    t.terrain->Hide();
    // AddFirst makes the dome the first child, drawn ahead of the boxes in child order.
    auto* dome = t.scene.Root().AddFirst<SkyDomeNode>("sky");
    dome->AddBand({-90, 90, {1, 1, 0, 1}, {1, 1, 0, 1}, 12, 4}); // yellow all round
    auto* box = t.scene.Root().Add<ProxyNode>("box", t.master.get()); // red, writes depth
    box->SetPosition(-3, 2, 0);
    // An opaque box that writes no depth must not vanish under the sky.
    auto* flat = t.scene.Root().Add<FreeFormNode>("flat");
    flat->AddObject(Box(1));
    flat->SetPosition(3, 2, 0);
    flat->Mat().Own().SetDiffuse({0, 1, 0, 1});
    // This green cube is opaque but writes no depth; it must still show in front of the dome.
    flat->Mat().Own().SetDepthWrite(false);
    SceneRenderer r;
    r.Draw(t.scene, W, H, W, H);
    auto yellow = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b < 60; };
    auto red = [](Rgb p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    auto green = [](Rgb p) { return p.g > 200 && p.r < 60 && p.b < 60; };
    auto blue = [](Rgb p) { return p.b > 200 && p.r < 60 && p.g < 60; };
    EXPECT_GT(CountPixels(0, 0, W, H, red), 300) << "the box before the sky";
    EXPECT_GT(CountPixels(0, 0, W, H, green), 300) << "the box that writes no depth";
    EXPECT_GT(CountPixels(0, 0, W, 30, yellow), W * 25) << "the sky where nothing is";
    // Not one pixel of the blue background colour may survive once the dome is in place.
    EXPECT_EQ(CountPixels(0, 0, W, H, blue), 0) << "the sky covers the whole background";
    // The dome surrounds the eye: whichever way the camera looks, tilted up
    // or down, the sky stays behind a box 6 m ahead.
    for (int heading = 0; heading < 360; heading += 30)
        for (float tilt : {-0.3f, 0.0f, 0.4f}) {
            float a = float(heading) * kDegToRad;
            Vec3 dir = Normalized(Vec3{std::sin(a), tilt, -std::cos(a)});
            // Up is reset to +Y before each new direction, so every turn starts from the same
            // frame.
            t.camera->SetUp(0, 1, 0);
            t.camera->SetDirection(dir);
            // A 2 m cube 6 m ahead covers more than the 400-pixel centre square, hence the
            // threshold of 350.
            box->SetPosition(t.camera->Position() + dir * 6.0f);
            flat->Hide();
            r.Draw(t.scene, W, H, W, H);
            EXPECT_GT(CountPixels(W / 2 - 10, H / 2 - 10, W / 2 + 10, H / 2 + 10, red), 350)
                << "the box ahead at heading " << heading << ", tilt " << tilt;
        }
}

TEST(SceneRenderer, FogTakesFarThingsOnlyWhenOn) {
    GlContext ctx(W, H);
    ZW_NEED_GL(ctx);
    TestScene t;
    t.terrain->Hide();
    auto* nearBox = t.scene.Root().Add<ProxyNode>("near", t.master.get());
    // From (0, 2, 10) this is sqrt(1.5² + 6²) ≈ 6.2 m away.
    nearBox->SetPosition(-1.5f, 2, 4); // 6 m from the eye
    auto* farBox = t.scene.Root().Add<ProxyNode>("far", t.master.get());
    farBox->SetScale(20);
    // sqrt(40² + 200²) ≈ 204 m away. The scale of 20 keeps the box big enough to cover pixels at
    // that distance.
    farBox->SetPosition(40, 2, -190); // 200 m from the eye
    // The two numbers bracket the boxes: the near box at 6 m is below 20, and the far box at about
    // 200 m is above 100.
    t.scene.fog = {true, 20, 100, {0, 1, 0, 1}};
    SceneRenderer r;
    auto red = [](Rgb p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    auto green = [](Rgb p) { return p.g > 200 && p.r < 60 && p.b < 60; };
    r.Draw(t.scene, W, H, W, H);
    int nearRed = CountPixels(0, 0, W / 2, H, red), farGreen = CountPixels(W / 2, 0, W, H, green);
    EXPECT_GT(nearRed, 1000) << "the near box keeps its colour";
    EXPECT_GT(farGreen, 200) << "the far box in the fog's colour";
    t.scene.fog.enabled = false;
    r.Draw(t.scene, W, H, W, H);
    EXPECT_EQ(CountPixels(0, 0, W, H, green), 0) << "no fog, nothing green";
    // With fog off, the far box must show red on at least half as many pixels as it showed green.
    EXPECT_GT(CountPixels(W / 2, 0, W, H, red), farGreen / 2) << "the far box red again";
}

TEST(SceneRenderer, ProxiesOfOneMasterShareOneDrawPerDistanceBand) {
    GlContext ctx(W, H);
    ZW_NEED_GL(ctx);
    TestScene t;
    t.terrain->Hide();
    SceneRenderer r;
    // Adds count proxies placed by place(i), then draws and returns that frame's stats. Proxies
    // pile up across calls, so each frame includes all the earlier ones.
    auto add = [&](int count, auto place) {
        for (int i = 0; i < count; ++i) t.scene.Root().Add<ProxyNode>("p", t.master.get())->SetPosition(place(i));
        r.Draw(t.scene, W, H, W, H);
        return r.LastFrame();
    };
    // 46 to 61 m from the eye: one band, one draw however many there are.
    FrameStats one = add(1, [](int) { return Vec3{0, 0, -40}; });
    // Places 10 across, 4 high, and z from -36 to -48 in steps of 3. With the single proxy above,
    // this makes 200 proxies in one band.
    FrameStats cluster = add(199, [](int i) { return Vec3{float(i % 10) - 5, float(i / 10 % 4), -36 - float(i / 40) * 3}; });
    EXPECT_EQ(one.drawCalls, 1);
    EXPECT_EQ(cluster.drawCalls, 1);
    EXPECT_EQ(cluster.triangles, 12 * 200);
    // Spread from 2 to 200 m: a draw per doubling of the squared distance, not per proxy.
    FrameStats spread = add(200, [](int i) { return Vec3{0, 0, 8 - float(i)}; });
    EXPECT_LE(spread.drawCalls, 14);
    EXPECT_EQ(spread.triangles, 12 * 400);
}

TEST(SceneRenderer, AlphaTestFromTheDirectHookDropsClearTexels) {
    GlContext ctx(W, H);
    ZW_NEED_GL(ctx);
    TestScene t;
    t.terrain->Hide();
    auto* plane = t.scene.Root().Add<PlaneNode>("leaves");
    plane->SetSize(20, 20);
    plane->SetPosition(0, 2, 0);
    // A 2×1 picture: the left texel is opaque red, and the right texel is red with alpha 20.
    Image pic(2, 1);
    pic.Set(0, 0, Rgba{255, 0, 0, 255});
    pic.Set(1, 0, Rgba{255, 0, 0, 20}); // right half nearly clear
    plane->Mat().Own().SetTextureImage(pic);
    plane->Mat().Own().SetTextureEnabled(true);
    // Nearest magnification gives each texel a sharp half of the plane, so the probes at a quarter
    // and three quarters of the width see one texel each.
    plane->Mat().Own().SetMagFilter(TextureFilter::Nearest);
    plane->Mat().Own().SetDiffuse({1, 1, 1, 1});
    bool armed = false;
    // The hook is the first child, ahead of the plane; its callback enables the alpha test only
    // once armed is set.
    auto* hook = t.scene.Root().AddFirst<DirectGLNode>("hook");
    hook->SetOnRender([&](DirectRenderContext& c) {
        if (armed) c.EnableAlphaTest(0.1f);
    });
    SceneRenderer r;
    r.Draw(t.scene, W, H, W, H);
    EXPECT_GT(PixelAt(W * 3 / 4, H / 2, H).r, 200) << "without the test the clear half is drawn opaque";
    armed = true;
    r.Draw(t.scene, W, H, W, H);
    // 20/255 ≈ 0.078 is below the 0.1 threshold, so the texel is dropped and the blue background
    // shows through.
    EXPECT_LT(PixelAt(W * 3 / 4, H / 2, H).r, 30) << "alpha 20/255 is not above 0.1";
    EXPECT_GT(PixelAt(W / 4, H / 2, H).r, 200);
    // The threshold set through the hook's context is what the renderer reports afterwards.
    EXPECT_FLOAT_EQ(r.AlphaTest(), 0.1f);
}

TEST(SceneRenderer, ObjectsOutsideTheViewAreNotDrawn) {
    GlContext ctx(W, H);
    ZW_NEED_GL(ctx);
    TestScene t;
    t.terrain->Hide();
    SceneRenderer r;
    auto* behind = t.scene.Root().Add<ProxyNode>("behind", t.master.get());
    // The camera at z = 10 looks down -Z, so z = 30 is 20 m behind it.
    behind->SetPosition(0, 2, 30); // behind the camera at z = 10
    auto* far = t.scene.Root().Add<ProxyNode>("far", t.master.get());
    // This box is about 1010 m away, beyond the depth of view of 400.
    far->SetPosition(0, 2, -1000); // past the depth of view
    r.Draw(t.scene, W, H, W, H);
    // Neither box may cost a draw call.
    EXPECT_EQ(r.LastFrame().drawCalls, 0);
    auto* seen = t.scene.Root().Add<ProxyNode>("seen", t.master.get());
    seen->SetPosition(3.5f, 2, 0); // at the edge: partly in view
    r.Draw(t.scene, W, H, W, H);
    EXPECT_EQ(r.LastFrame().drawCalls, 1);
    // Only the partly visible box is drawn: one draw with the cube's 12 triangles.
    EXPECT_EQ(r.LastFrame().triangles, 12);
}
