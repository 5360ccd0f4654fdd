#pragma once
// A game folder of its own for each bus test: the drive train's files, a bus
// folder whose models the test builds part by part, and a scene to hang the
// bus on. The bus reads from it as the game does.
#include "bus/tbusz.h"
#include "platform/format/ThreeDs.h"
#include "platform/scene/Scene.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace bustest {

namespace fs = std::filesystem;

// A model built from named parts; each part a quad or a triangle list.
struct ModelBuilder {
    zw::ThreeDsFile file;

    zw::ThreeDsMesh& Part(const std::string& name, const std::string& material = "mat") {
        if (!file.FindMaterial(material)) {
            zw::ThreeDsMaterial m;
            m.name = material;
            file.materials.push_back(m);
        }
        zw::ThreeDsMesh mesh;
        mesh.name = name;
        mesh.groups.push_back({material, {}});
        file.meshes.push_back(mesh);
        return file.meshes.back();
    }
    static void Triangle(zw::ThreeDsMesh& m, zw::Vec3 a, zw::Vec3 b, zw::Vec3 c) {
        uint16_t i = uint16_t(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {a, b, c});
        m.groups[0].faces.push_back(uint16_t(m.faces.size()));
        m.faces.push_back({i, uint16_t(i + 1), uint16_t(i + 2), 0});
    }
    // A door leaf in the plane x = x0 from y0 to y1, 0.3 to 2.5 m high.
    ModelBuilder& Leaf(const std::string& name, float x0, float y0, float y1) {
        zw::ThreeDsMesh& m = Part(name);
        Triangle(m, {x0, y0, 0.3f}, {x0, y1, 0.3f}, {x0, y1, 2.5f});
        Triangle(m, {x0, y0, 0.3f}, {x0, y1, 2.5f}, {x0, y0, 2.5f});
        return *this;
    }
    // Door `name` ("d1") with both leaves on side s ('l' or 'r') from y0 to y0 + 1.2.
    ModelBuilder& Door(const std::string& name, char s, float y0, bool glass = false) {
        float x = s == 'r' ? 1.25f : -1.25f;
        Leaf(name + s + "1_1", x, y0, y0 + 0.6f);
        Leaf(name + s + "2_1", x, y0 + 0.6f, y0 + 1.2f);
        if (glass) {
            Leaf(name + s + "1_2", x, y0 + 0.1f, y0 + 0.5f);
            Leaf(name + s + "2_2", x, y0 + 0.7f, y0 + 1.1f);
        }
        return *this;
    }
    ModelBuilder& Box(const std::string& name) {
        zw::ThreeDsMesh& m = Part(name);
        Triangle(m, {-1.25f, -3, 0.3f}, {1.25f, -3, 0.3f}, {1.25f, 9, 3});
        return *this;
    }
};

class BusFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("zw_bus_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "model" / "Test" / "Set");
        fs::copy(fs::path(ZW_TEST_DIR) / ".." / "data" / "BusEngine", dir_ / "BusEngine",
                 fs::copy_options::recursive);
        fs::current_path(dir_);
        zw::SetAppDir(dir_.string());
        log_ = std::make_unique<zw::tzdlogger>((dir_ / "MapLog.txt").string());
        log_->Clear();
        srsw = scene.Root().Add<zw::SceneNode>("srsw");
        szybki = scene.Root().Add<zw::SceneNode>("szybki");
    }
    void TearDown() override {
        bus.reset();
        fs::current_path(old_);
        fs::remove_all(dir_);
    }

    void Text(const std::string& rel, const std::string& text) {
        fs::create_directories((dir_ / rel).parent_path());
        std::ofstream(dir_ / rel, std::ios::binary) << text;
    }
    void Model(const std::string& rel, const ModelBuilder& m) {
        zw::Write3dsFile((dir_ / rel).string(), m.file);
    }
    void Description(const std::string& text) { Text("model/Test/desc.bs1", text); }
    void Fixture(const std::string& name, const std::string& rel) {
        fs::create_directories((dir_ / rel).parent_path());
        fs::copy_file(fs::path(ZW_TEST_DIR) / "bus" / "fixtures" / name, dir_ / rel,
                      fs::copy_options::overwrite_existing);
    }

    // A bus made as the game makes it, before its files are read.
    zw::tbusz& NewBus() {
        bus = std::make_unique<zw::tbusz>();
        bus->SceneParent = srsw;
        bus->GlassRoot = szybki;
        bus->Log = log_.get();
        bus->Init();
        return *bus;
    }
    // Reads the description; the error it raised ("" for none).
    std::string Load(const std::string& set = "Set") {
        try {
            bus->WczytajOpis("Test", set);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    std::vector<std::string> LogLines() const {
        std::ifstream f(dir_ / "MapLog.txt", std::ios::binary);
        std::vector<std::string> out;
        for (std::string l; std::getline(f, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            out.push_back(l);
        }
        return out;
    }
    bool Logged(const std::string& line) const {
        for (const std::string& l : LogLines())
            if (l == line) return true;
        return false;
    }

    zw::Scene scene;
    zw::SceneNode *srsw = nullptr, *szybki = nullptr;
    std::unique_ptr<zw::tbusz> bus;
    fs::path old_, dir_;
    std::unique_ptr<zw::tzdlogger> log_;
};

} // namespace bustest
