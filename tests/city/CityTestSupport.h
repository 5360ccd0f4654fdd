/*
 * Gives every city test a fresh temporary folder, which becomes both the working directory and the
 * application folder. Into it go checkered pictures, small 3DS models, and copies of the map,
 * route and script fixtures. SetUp then opens a map log and builds a tmiasto wired to scene nodes
 * the fixture owns. TearDown frees the city before going back to the old directory and deleting
 * the folder. Tests add files with Write and inspect results through MapLog and BuiltOf.
 */
#pragma once
// A city in a temporary application folder: the fixture maps, routes and
// scripts, small 3DS models and pictures written here, and the scene nodes the
// game would hand over.
#include "city/tmiasto.h"
#include "platform/format/Image.h"
#include "platform/format/ThreeDs.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace citytest {

namespace fs = std::filesystem;

// A unit quad in the model's x-y plane named name, material mat.
inline zw::ThreeDsMesh Quad(const std::string& name, const std::string& mat, float z = 0) {
    // Faces 0-1-2 and 0-2-3 cover the square, and the single group gives both of them material
    // mat. The z offset lets a second object in one file sit above the first.
    zw::ThreeDsMesh m;
    m.name = name;
    m.vertices = {{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}};
    m.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m.faces = {{0, 1, 2, 0}, {0, 2, 3, 0}};
    m.groups = {{mat, {0, 1}}};
    return m;
}

inline void WriteModel(const fs::path& p, const std::vector<zw::ThreeDsMesh>& meshes) {
    fs::create_directories(p.parent_path());
    zw::ThreeDsFile f;
    // The file declares only a material named wall, and every call here passes wall to Quad.
    zw::ThreeDsMaterial mat;
    mat.name = "wall";
    f.materials.push_back(mat);
    f.meshes = meshes;
    zw::Write3dsFile(p.string(), f);
}

// A picture whose top-left quarter is red and the rest white: its top and its
// left can be told apart.
inline void WritePicture(const fs::path& p) {
    fs::create_directories(p.parent_path());
    // An 8 by 8 white image with its 4 by 4 top-left block painted red, so a test can tell the
    // image's orientation.
    zw::Image img(8, 8, zw::Rgba{255, 255, 255, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            img.Set(x, y, zw::Rgba{255, 0, 0, 255});
    zw::WriteBmp24File(p.string(), img);
}

inline std::string CurrentDirForTest() {
    char buf[4096];
    // Returns an empty string if getcwd fails.
    return ::getcwd(buf, sizeof buf) ? buf : "";
}

class CityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in tmpl itself, so tmpl then holds the created path.
        char tmpl[] = "/tmp/zwcity-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // The old directory is saved before chdir so TearDown can return to it.
        ASSERT_NE(::getcwd(oldCwd, sizeof oldCwd), nullptr);
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        zw::SetAppDir(dir.string());
        for (const char* t : {"lampa1", "lamp1", "sem1", "sem2", "sem3", "sem4"})
            WritePicture(dir / "Textures" / (std::string(t) + ".bmp"));
        WritePicture(dir / "scene" / "tex" / "a.bmp");
        WritePicture(dir / "scene" / "skrypty" / "t.bmp");
        // box.3ds has a second object, b_1, one unit above the first; glassonly.3ds has b_1 as its
        // only object; lit.3ds carries an l_1 object. The map tests rely on these layouts.
        WriteModel(dir / "scene" / "m" / "box.3ds", {Quad("box", "wall"), Quad("b_1", "wall", 1)});
        WriteModel(dir / "scene" / "m" / "lit.3ds", {Quad("body", "wall"), Quad("l_1", "wall", 1)});
        WriteModel(dir / "scene" / "m" / "glassonly.3ds", {Quad("b_1", "wall")});
        WriteModel(dir / "scene" / "lampa.3ds", {Quad("lampa", "wall")});
        fs::path fx = std::string(ZW_TEST_DIR) + "/city/fixtures";
        for (const char* f : {"every_key.ms1", "bad_stops.ms1", "broken_script.ms1", "route.rs1"})
            Copy(fx / f, dir / "Maps" / f);
        for (const char* f : {"box.txt", "broken.txt"})
            Copy(fx / f, dir / "scene" / "skrypty" / f);
        // The log is opened and cleared before NewCity, because NewCity hands it to the city.
        log = std::make_unique<zw::tzdlogger>((dir / "MapLog.txt").string());
        log->Clear();
        NewCity();
    }
    void TearDown() override {
        // The city is destroyed while the folder and working directory still exist.
        city.reset();
        if (::chdir(oldCwd) != 0) ADD_FAILURE() << "cannot go back to " << oldCwd;
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing in TearDown.
        fs::remove_all(dir, ec);
    }
    static void Copy(const fs::path& from, const fs::path& to) {
        fs::create_directories(to.parent_path());
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        // Binary mode writes the text as given, so the \r\n line ends in the tests reach the
        // reader unchanged.
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
    void NewCity() {
        // Every scene node and the log are linked before PrzygotujMaterialy runs. The time
        // callback reads now each time it is called, so a test can change now after SetUp.
        city = std::make_unique<zw::tmiasto>();
        root = std::make_unique<zw::SceneNode>("srsw");
        lamps = std::make_unique<zw::SceneNode>("swiatelka");
        glows = std::make_unique<zw::SceneNode>("swiatelka2");
        glass = std::make_unique<zw::SceneNode>("szybki");
        city->SceneRoot = root.get();
        city->NightLights = lamps.get();
        city->Glows = glows.get();
        city->GlassGroup = glass.get();
        city->Log = log.get();
        city->TimeOfDayNow = [this] { return now; };
        city->PrzygotujMaterialy();
    }
    std::string MapLog() const {
        std::ifstream f(dir / "MapLog.txt", std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    // The built objects of one key, in map order.
    std::vector<zw::SceneNode*> BuiltOf(const std::string& key) const {
        std::vector<zw::SceneNode*> out;
        // Built() is walked in order, so the nodes of one key keep their map order.
        for (const auto& b : city->Built())
            if (b.key == key) out.push_back(b.node);
        return out;
    }

    fs::path dir;
    char oldCwd[4096] = {};
    // The time of day the city sees through TimeOfDayNow.
    double now = 0.25;
    std::unique_ptr<zw::tzdlogger> log;
    std::unique_ptr<zw::SceneNode> root, lamps, glows, glass;
    std::unique_ptr<zw::tmiasto> city;
};

} // namespace citytest
