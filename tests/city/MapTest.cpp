// The map reader: what every key builds, the one-entry cache, the glass and
// lit-window splits, planes standing and lying, and the stop list's bounds.
#include "CityTestSupport.h"

#include "platform/scene/MeshNode.h"
#include "platform/scene/ProxyNode.h"

#include <cmath>
#include <unistd.h>

namespace citytest {
namespace {

using namespace zw;

bool Near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    return Length(a - b) < eps;
}

TEST_F(CityTest, EveryKeyBuildsItsObjectAndEveryLineIsLoggedOk) {
    ASSERT_NO_THROW(city->WczytajMape("every_key.ms1"));
    // Positions: map (x, y, h) at scene (15 - x, h, y - 15).
    ASSERT_EQ(BuiltOf("M1").size(), 4u);
    EXPECT_TRUE(Near(BuiltOf("M1")[0]->Position(), Vec3{5, 0, 5}));
    EXPECT_TRUE(Near(BuiltOf("M1")[0]->Scale(), Vec3{1, 2, 3}));
    // Stood upright: model z is scene up, model y scene -Z; roll is the turn.
    EXPECT_TRUE(Near(BuiltOf("M1")[1]->AbsoluteMatrix().TransformVector(Vec3{0, 0, 1}), Vec3{0, 1, 0}));
    EXPECT_TRUE(Near(BuiltOf("M1")[1]->AbsoluteMatrix().TransformVector(Vec3{0, 1, 0}), Vec3{0, 0, -1}));
    EXPECT_FLOAT_EQ(BuiltOf("M1")[0]->RollAngle(), 90);

    EXPECT_DOUBLE_EQ(double(city->Fuel), 75.5);
    ASSERT_NE(city->Ground, nullptr);
    EXPECT_TRUE(city->HasGround);
    EXPECT_EQ(BuiltOf("U1").size(), 1u) << "a second ground line is skipped";
    EXPECT_FLOAT_EQ(city->Ground->RollAngle(), 180);

    // Stops in any order; the records between stay undeclared; radius 0 is 7 m.
    ASSERT_EQ(city->StopMax, 3);
    ASSERT_EQ(city->Stops.size(), 4u);
    EXPECT_EQ(city->Stop(0), nullptr);
    EXPECT_EQ(city->Stop(2), nullptr);
    ASSERT_NE(city->Stop(3), nullptr);
    EXPECT_DOUBLE_EQ(city->Stop(3)->X, 100);
    EXPECT_DOUBLE_EQ(city->Stop(3)->Y, -20);
    EXPECT_DOUBLE_EQ(city->Stop(3)->Radius, 7.0);
    EXPECT_EQ(city->Stop(3)->Name, "Rynek");
    EXPECT_FALSE(city->Stop(3)->HasPlatform);
    const TStopRec& park = *city->Stop(1);
    EXPECT_DOUBLE_EQ(park.Radius, 9);
    EXPECT_TRUE(park.HasPlatform);
    EXPECT_DOUBLE_EQ(park.PlatformX, 7);
    EXPECT_DOUBLE_EQ(park.PlatformY, 12);
    EXPECT_DOUBLE_EQ(park.PlatformWidth, 8);
    EXPECT_DOUBLE_EQ(park.PlatformDepth, 2);
    EXPECT_EQ(city->StopIndex, 1);
    ASSERT_EQ(city->Stop2Max, 2);
    EXPECT_DOUBLE_EQ(city->Stops2[2].Radius, 7.0);

    // Lamps and glows: the J1 sprite at h, its pool at 0.1; the L1 sprite on its arm.
    ASSERT_EQ(lamps->ChildCount(), 1u);
    SceneNode* lampGroup = lamps->Child(0);
    ASSERT_GE(lampGroup->ChildCount(), 5u); // J1 sprite + pool, L1 sprite + pool, ML lit windows + pool
    EXPECT_EQ(lampGroup->Child(0)->Kind(), NodeKind::Sprite);
    EXPECT_TRUE(Near(lampGroup->Child(0)->Position(), Vec3{12, 6, -11}));
    EXPECT_FALSE(lampGroup->Child(0)->DepthWrite());
    EXPECT_TRUE(Near(lampGroup->Child(1)->Position(), Vec3{12, 0.1f, -11}));
    EXPECT_TRUE(Near(lampGroup->Child(2)->Position(), Vec3{-5 + 2.5f, 11.5f, 15}));
    ASSERT_EQ(glows->ChildCount(), 1u);
    EXPECT_TRUE(Near(glows->Child(0)->Child(0)->Position(), Vec3{14, 5, -13}));

    ASSERT_EQ(city->liczba_syg, 1);
    EXPECT_TRUE(Near(city->Signals[1].Plane->Position(), Vec3{7, 3.2f, -8}));
    EXPECT_EQ(city->Signals[1].Period, 3);
    EXPECT_EQ(city->Signals[1].Counter, 15);
    EXPECT_EQ(BuiltOf("M2").size(), 1u);

    // Every line of the file has its entry closed with "..ok".
    std::string text = MapLog();
    for (int n = 3; n <= 27; ++n) {
        std::string entry = "Maps\\every_key.ms1[" + std::to_string(n) + "]:";
        size_t at = text.find(entry);
        ASSERT_NE(at, std::string::npos) << entry;
        EXPECT_NE(text.find("..ok", at), std::string::npos) << entry;
    }
    EXPECT_NE(text.find("jest m3"), std::string::npos);
    EXPECT_NE(text.find("liczba_syg 1"), std::string::npos);
    EXPECT_NE(text.find("file closed"), std::string::npos);
}

TEST_F(CityTest, TheOneEntryCacheSharesModelsAndPlanesByKindAndPath) {
    city->WczytajMape("every_key.ms1");
    // M1 box, M1 box (proxy), M3 box (own load, cache kept), M1 box (proxy of the first).
    auto m1 = BuiltOf("M1");
    EXPECT_EQ(m1[0]->Kind(), NodeKind::FreeForm);
    ASSERT_EQ(m1[1]->Kind(), NodeKind::Proxy);
    EXPECT_EQ(static_cast<ProxyNode*>(m1[1])->Master(), m1[0]);
    ASSERT_EQ(m1[2]->Kind(), NodeKind::Proxy);
    EXPECT_EQ(static_cast<ProxyNode*>(m1[2])->Master(), m1[0]);
    // The lamp path again after other models: the one entry holds the box.
    EXPECT_EQ(m1[3]->Kind(), NodeKind::FreeForm);
    // L1, M1 box, M3, ML, M1 lampa; two grounds but one loaded.
    EXPECT_EQ(city->ModelLoads(), 6);

    // P2, P2 of the same picture: one plane; B2 of that picture is a plane of its own (opaque).
    auto p2 = BuiltOf("P2");
    auto b2 = BuiltOf("B2");
    ASSERT_EQ(p2[1]->Kind(), NodeKind::Proxy);
    EXPECT_EQ(static_cast<ProxyNode*>(p2[1])->Master(), p2[0]);
    ASSERT_EQ(b2[0]->Kind(), NodeKind::Plane);
    EXPECT_EQ(static_cast<PlaneNode*>(b2[0])->EffectiveMaterial().Blending(), BlendMode::Opaque);
    EXPECT_EQ(static_cast<PlaneNode*>(p2[0])->EffectiveMaterial().Blending(), BlendMode::Transparency);
    EXPECT_EQ(static_cast<PlaneNode*>(p2[0])->EffectiveMaterial().AlphaMode(),
              TextureAlpha::TopLeftPointColorTransparent);
    // P3 after B2 is a new transparent plane; B3 after P3 a new opaque one.
    EXPECT_EQ(BuiltOf("P3")[0]->Kind(), NodeKind::Plane);
    EXPECT_EQ(BuiltOf("B3")[0]->Kind(), NodeKind::Plane);
    EXPECT_EQ(city->PlaneLoads(), 4);
}

TEST_F(CityTest, AStreetLampIsTheCachedModelOfTheNextLineOfItsPath) {
    Write("Maps/lamp.ms1", "1\r\n1,1\r\nL1 1,2,0,0\r\nM1 1,2,0,0,1,1,1,\"scene\\lampa.3ds\"\r\n");
    city->WczytajMape("lamp.ms1");
    ASSERT_EQ(BuiltOf("M1")[0]->Kind(), NodeKind::Proxy);
    EXPECT_EQ(static_cast<ProxyNode*>(BuiltOf("M1")[0])->Master(), BuiltOf("L1")[0]);
    EXPECT_EQ(city->ModelLoads(), 1);
}

TEST_F(CityTest, GlassAndLitWindowsAreSplitOffButNeverTheFirstObject) {
    Write("Maps/glass.ms1",
          "1\r\n1,1\r\nM3 0,0,0,0,1,1,1,\"scene\\m\\box.3ds\"\r\n"
          "M3 0,0,0,0,1,1,1,\"scene\\m\\glassonly.3ds\"\r\nM3 0,0,0,0,1,1,1,\"scene\\m\\lit.3ds\"\r\n"
          "ML 4,5,0,0,1,1,1,\"scene\\m\\lit.3ds\"\r\n");
    city->WczytajMape("glass.ms1");
    auto m3 = BuiltOf("M3");
    ASSERT_EQ(m3.size(), 3u);
    auto& box = static_cast<FreeFormNode&>(*m3[0]);
    EXPECT_EQ(box.ObjectCount(), 1u);
    EXPECT_EQ(box.IndexOf("b_1"), -1);
    ASSERT_EQ(glass->ChildCount(), 1u) << "only the box had a second object b_1";
    auto& pane = static_cast<FreeFormNode&>(*glass->Child(0));
    EXPECT_EQ(pane.TriangleCount(), 2u);
    EXPECT_EQ(&pane.EffectiveMaterial(), city->GlassMaterial);
    EXPECT_FLOAT_EQ(city->GlassMaterial->Diffuse().a, 0.5f);
    EXPECT_TRUE(Near(pane.Direction(), box.Direction()));
    EXPECT_EQ(static_cast<FreeFormNode&>(*m3[1]).ObjectCount(), 1u) << "b_1 as the first object stays";
    EXPECT_EQ(static_cast<FreeFormNode&>(*m3[2]).ObjectCount(), 2u);

    auto& lit = static_cast<FreeFormNode&>(*BuiltOf("ML")[0]);
    EXPECT_EQ(lit.IndexOf("l_1"), -1);
    SceneNode* lampGroup = lamps->Child(0);
    ASSERT_EQ(lampGroup->ChildCount(), 2u);
    EXPECT_EQ(lampGroup->Child(0)->Name(), "l_1");
    EXPECT_EQ(&static_cast<FreeFormNode*>(lampGroup->Child(0))->EffectiveMaterial(), city->LampMaterial);
    EXPECT_TRUE(Near(lampGroup->Child(1)->Position(), Vec3{11, 0.1f, -10}));
}

TEST_F(CityTest, LyingPlanesFaceUpWithThePictureUnmirroredAndStandingOnesHaveABack) {
    city->WczytajMape("every_key.ms1");
    for (const char* key : {"P3", "B3"}) {
        SceneNode* p = BuiltOf(key)[0];
        const Mat4& m = p->AbsoluteMatrix();
        Vec3 normal = Normalized(m.TransformVector(Vec3{0, 0, 1}));
        Vec3 top = Normalized(m.TransformVector(Vec3{0, 1, 0}));
        Vec3 right = Normalized(m.TransformVector(Vec3{1, 0, 0}));
        EXPECT_TRUE(Near(normal, Vec3{0, 1, 0})) << key << " faces up, seen from above";
        // Seen from above, the picture's top points to scene -Z and its right
        // to scene +X: the picture as drawn, not mirrored.
        EXPECT_TRUE(Near(top, Vec3{0, 0, -1})) << key;
        EXPECT_TRUE(Near(right, Vec3{1, 0, 0})) << key;
        EXPECT_TRUE(Near(Cross(right, top), normal)) << key;
    }
    // The red quarter (the picture's top left) of a lying plane at turn 0 lies
    // towards scene -Z (its top) and -X (its left).
    SceneNode* p3 = BuiltOf("P3")[0];
    Vec3 redCorner = p3->LocalToWorld(Vec3{-0.25f, 0.25f, 0});
    EXPECT_LT(redCorner.z, p3->AbsolutePosition().z);
    EXPECT_LT(redCorner.x, p3->AbsolutePosition().x);

    // A standing plane stands on h: its centre is raised by half its height,
    // and a proxy turned by 180 degrees is its back.
    SceneNode* p2 = BuiltOf("P2")[0];
    EXPECT_TRUE(Near(p2->Position(), Vec3{10, 4, -9}));
    EXPECT_TRUE(Near(p2->Scale(), Vec3{4, 8, 1}));
    SceneNode* back = p2->Parent()->Child(p2->IndexInParent() + 1);
    ASSERT_EQ(back->Kind(), NodeKind::Proxy);
    EXPECT_TRUE(Near(back->Position(), p2->Position()));
    EXPECT_FLOAT_EQ(back->TurnAngle(), 180);
    // Light pools lie face up as well.
    SceneNode* pool = lamps->Child(0)->Child(1);
    EXPECT_TRUE(Near(Normalized(pool->AbsoluteMatrix().TransformVector(Vec3{0, 0, 1})), Vec3{0, 1, 0}));
}

TEST_F(CityTest, StopIndicesOutsideTheTableAndPlatformsOfUndeclaredStopsAreRejected) {
    ASSERT_NO_THROW(city->WczytajMape("bad_stops.ms1"));
    EXPECT_EQ(city->StopMax, 2);
    EXPECT_EQ(city->Stops.size(), 3u);
    EXPECT_EQ(city->Stop2Max, 0);
    EXPECT_EQ(city->Stops2.size(), 1u);
    EXPECT_EQ(city->Stop(1), nullptr);
    EXPECT_FALSE(city->Stops[1].HasPlatform) << "an SP of an undeclared record fills nothing";
    EXPECT_EQ(city->Errors().size(), 7u);
    EXPECT_DOUBLE_EQ(double(city->Fuel), 10) << "the map goes on after a rejected line";
    std::string text = MapLog();
    EXPECT_NE(text.find("stop number -1 outside 0..32767: line ignored..ok"), std::string::npos);
    EXPECT_NE(text.find("no stop 9 declared: platform ignored..ok"), std::string::npos);
}

TEST_F(CityTest, AFailingScriptStopsTheMapButRestoresTheFolderAndAttachesTheLampGroups) {
    std::string before = CurrentDirForTest();
    EXPECT_THROW(city->WczytajMape("broken_script.ms1"), std::exception);
    EXPECT_EQ(CurrentDirForTest(), before);
    ASSERT_EQ(lamps->ChildCount(), 1u);
    EXPECT_EQ(lamps->Child(0)->ChildCount(), 2u);
    ASSERT_EQ(glows->ChildCount(), 1u);
    EXPECT_DOUBLE_EQ(double(city->Fuel), 0) << "the lines after the failing script are not read";
    EXPECT_NE(MapLog().find("file closed"), std::string::npos);
    // The route of such a city is empty, and its users see no current point.
    EXPECT_EQ(city->CurrentRoutePoint(), nullptr);
    EXPECT_EQ(city->CurrentStop(), nullptr);
}

TEST_F(CityTest, AnUnreadableNumberStopsTheMapWithTheFileAndLineNamed) {
    Write("Maps/bad.ms1", "1\r\n1,1\r\nPP 5\r\nM1 1,zwei,0,0,1,1,1,\"scene\\m\\box.3ds\"\r\nPP 7\r\n");
    try {
        city->WczytajMape("bad.ms1");
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("line 4"), std::string::npos) << e.what();
    }
    EXPECT_DOUBLE_EQ(double(city->Fuel), 5);
}

TEST_F(CityTest, AMissingModelIsLoggedAndTheMapGoesOn) {
    Write("Maps/missing.ms1", "1\r\n1,1\r\nM1 1,2,0,0,1,1,1,\"scene\\m\\nothere.3ds\"\r\nPP 7\r\n");
    ASSERT_NO_THROW(city->WczytajMape("missing.ms1"));
    EXPECT_DOUBLE_EQ(double(city->Fuel), 7);
    EXPECT_NE(MapLog().find("cla- EInOutError -WYJ- "), std::string::npos);
}

} // namespace
} // namespace citytest
