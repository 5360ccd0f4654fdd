// Mesh scripts (faces, winding, colours, textures, limits) and the signal
// heads' cycle.
#include "CityTestSupport.h"

#include "city/CityRecords.h"
#include "platform/format/LineReader.h"
#include "platform/scene/MeshNode.h"

#include <cmath>

namespace citytest {
namespace {

using namespace zw;

SceneNode* LoadBox(tmiasto& city, const fs::path& dir) {
    std::string folder = (dir / "scene" / "skrypty").string();
    if (::chdir(folder.c_str()) != 0) return nullptr;
    SceneNode* g = city.WczytajSkrypt(folder + "/box.txt", 1, 2, 3, 90, 1, 2, 3);
    if (::chdir(dir.c_str()) != 0) return nullptr;
    return g;
}

TEST_F(CityTest, AScriptBuildsItsMeshesWithOutwardFrontsColoursAndTextures) {
    SceneNode* g = LoadBox(*city, dir);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(Length(g->Position() - Vec3{1, 2, 3}) < 1e-5f);
    EXPECT_FLOAT_EQ(g->TurnAngle(), 90);
    ASSERT_EQ(g->ChildCount(), 3u);
    auto& cube = static_cast<MeshNode&>(*g->Child(0));
    ASSERT_EQ(cube.Vertices().size(), 36u);
    // Faces given clockwise from outside become counter-clockwise fronts with
    // normals pointing out of the cube (AddFace2 as AddFace).
    const Vec3 centre{0.5f, 0.5f, 0.5f};
    for (size_t t = 0; t < 36; t += 3) {
        const Vec3 &a = cube.Vertices()[t].position, &b = cube.Vertices()[t + 1].position,
                   &c = cube.Vertices()[t + 2].position;
        Vec3 front = Cross(b - a, c - a);
        Vec3 out = (a + b + c) * (1.0f / 3) - centre;
        EXPECT_GT(Dot(front, out), 0) << "triangle " << t / 3;
        EXPECT_GT(Dot(cube.Vertices()[t].normal, out), 0) << "normal of triangle " << t / 3;
    }
    // AddFace 0,1,2,3 is the triangles (0,1,2) and (0,2,3), each put in as (a, c, b).
    EXPECT_EQ(cube.Vertices()[1].position, (Vec3{1, 1, 0}));
    EXPECT_EQ(cube.Vertices()[4].position, (Vec3{0, 1, 0}));
    // SetColor divides by 64; the material takes the colour too.
    EXPECT_FLOAT_EQ(cube.Vertices()[0].color.r, 1.0f);
    EXPECT_FLOAT_EQ(cube.Vertices()[0].color.g, 0.5f);
    EXPECT_FLOAT_EQ(cube.EffectiveMaterial().Diffuse().b, 0.25f);

    // The second builder inherits the colour, uses the texture, and its
    // fourth vertex read "4,5" as z = 45 (with a warning in the log).
    auto& quad = static_cast<MeshNode&>(*g->Child(1));
    ASSERT_EQ(quad.Vertices().size(), 6u);
    EXPECT_FLOAT_EQ(quad.Vertices()[0].color.g, 0.5f);
    EXPECT_EQ(quad.Mat().LibMaterialName(), "t.bmp");
    EXPECT_EQ(quad.Vertices()[1].texCoord, (Vec2{1, 1})) << "vertex 2 comes second in (a, c, b)";
    EXPECT_FLOAT_EQ(quad.Vertices()[4].position.z, 45);
    EXPECT_NE(MapLog().find("joined onto it"), std::string::npos);
    EXPECT_NE(MapLog().find("a vertex index outside 0..64: command ignored"), std::string::npos);

    // SetColor after LoadTexture: untextured, 255 is nearly 4; a face naming
    // a vertex that is not there leaves that triangle out.
    auto& last = static_cast<MeshNode&>(*g->Child(2));
    EXPECT_FALSE(last.Mat().IsBound());
    EXPECT_NEAR(last.Vertices()[0].color.r, 255.0f / 64, 1e-5f);
    EXPECT_EQ(last.Vertices().size(), 3u);
    // Two scripts loading one texture name share its material.
    LoadBox(*city, dir);
    EXPECT_EQ(city->ScriptMaterials.Count(), 1u);
}

TEST(ScriptRecords, CommandsParseTheirValuesAndMissingOnesAreErrors) {
    struct Case {
        const char* line;
        ScriptOp op;
        bool throws;
    } cases[] = {
        {"AddVertex,1,2,3", ScriptOp::AddVertex, false},
        {"AddVertex,1,2", ScriptOp::AddVertex, true},
        {"AddFace,0,1,2", ScriptOp::AddFace, true},
        {"AddFace2,0,1,2,3", ScriptOp::AddFace2, false},
        {"LoadTexture,a,b.bmp", ScriptOp::LoadTexture, false},
        {"SetColor,1,2", ScriptOp::SetColor, true},
        {"SetColor,1,2,3,4", ScriptOp::SetColor, false},
        {"addvertex,1,2,3", ScriptOp::None, false},
        {" AddVertex,1,2,3", ScriptOp::None, false},
        {"AddVertex,x,2,3", ScriptOp::AddVertex, true},
    };
    for (const Case& c : cases) {
        LineReader in(c.line, "s.txt");
        in.Next();
        if (c.throws) {
            EXPECT_THROW(ParseScriptLine(in), std::exception) << c.line;
            continue;
        }
        ScriptCommand cmd = ParseScriptLine(in);
        EXPECT_EQ(cmd.op, c.op) << c.line;
    }
    LineReader in("LoadTexture,a,b .bmp,\nSetColor,1,2,3,4\nAddVertex,1,2,3,", "s.txt");
    in.Next();
    EXPECT_EQ(ParseScriptLine(in).text, "ab .bmp");
    in.Next();
    EXPECT_FLOAT_EQ(ParseScriptLine(in).f[2], 3);
    in.Next();
    ScriptCommand v = ParseScriptLine(in);
    EXPECT_FLOAT_EQ(v.f[2], 3);
    EXPECT_FALSE(v.joinedValue) << "a trailing comma is harmless";
}

TEST_F(CityTest, ABuilderBeyondSixtyFiveVerticesRejectsTheRest) {
    std::string s = "CreateMeshBuilder,\n";
    for (int i = 0; i < 70; ++i)
        s += "AddVertex," + std::to_string(i) + ",0,0\n";
    s += "AddFace,0,1,2,3\n";
    Write("scene/skrypty/many.txt", s);
    SceneNode* g = city->WczytajSkrypt((dir / "scene/skrypty/many.txt").string(), 0, 0, 0, 0, 1, 1, 1);
    ASSERT_EQ(g->ChildCount(), 1u);
    EXPECT_EQ(static_cast<MeshNode*>(g->Child(0))->Vertices().size(), 6u);
    EXPECT_NE(MapLog().find("more than 65 vertices in one builder: command ignored"), std::string::npos);
}

// The aspects a head shows after each of n ticks.
std::string Aspects(tmiasto& city, int counter, int period, int ticks) {
    city.DodajSygnalizator(counter, period, 0, 0, 0, 0);
    std::string out;
    for (int i = 0; i < ticks; ++i) {
        city.ZmienSwiatla();
        out += char('0' + city.Signals[size_t(city.liczba_syg)].Aspect);
    }
    return out;
}

TEST_F(CityTest, SignalHeadsCycleThroughTheirAspects) {
    // Period 3 from 0: ticks 1-2 sem2, 3-14 sem3, 15-17 sem4, 18-29 sem1, 30 sem2 again.
    EXPECT_EQ(Aspects(*city, 0, 3, 31), "22" + std::string(12, '3') + "444" + std::string(12, '1') + "22");
    EXPECT_EQ(Aspects(*city, 29, 3, 2), "22") << "counter 29 of period 3 resets at the first tick";
    EXPECT_EQ(Aspects(*city, 0, 0, 3), "111") << "period 0 always shows sem1";
    EXPECT_EQ(Aspects(*city, -5, 3, 8), "22222223")
        << "a negative counter shows sem2 until it reaches the period";
    // Ten periods beyond 32 bits neither wrap nor reset the counter.
    Aspects(*city, 2147483000, 1000000000, 1);
    EXPECT_EQ(city->Signals[size_t(city->liczba_syg)].Counter, 2147483001);
    Aspects(*city, 2147483647, 1000000000, 1);
    EXPECT_EQ(city->Signals[size_t(city->liczba_syg)].Counter, 0);
    // The head's plane shows the aspect's material; created heads show sem1.
    city->DodajSygnalizator(0, 3, 1, 2, 3, 90);
    PlaneNode* p = city->Signals[size_t(city->liczba_syg)].Plane;
    EXPECT_EQ(p->Mat().LibMaterialName(), "sem1");
    EXPECT_FLOAT_EQ(p->Scale().x, 0.2f);
    EXPECT_FLOAT_EQ(p->Scale().y, 0.6f);
    city->ZmienSwiatla();
    EXPECT_EQ(p->Mat().LibMaterialName(), "sem2");
    EXPECT_EQ(p->EffectiveMaterial().Name(), "sem2");
}

TEST_F(CityTest, MoreThanTwoHundredHeadsAreLeftOut) {
    for (int i = 0; i < 205; ++i)
        city->DodajSygnalizator(0, 1, 0, 0, 0, 0);
    EXPECT_EQ(city->liczba_syg, kMaxSignals);
    city->ZmienSwiatla();
}

} // namespace
} // namespace citytest
