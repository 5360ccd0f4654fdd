// zwtool bus: one bus assembled headless as the game's vehicle phase does it;
// its state as JSON on stdout, or with --tree every node it made. The object
// log gets the trace lines, stderr the errors.
#include "bus/BusLoading.h"
#include "platform/scene/Scene.h"
#include "tools/zwtool/BusDriveOption.h"
#include "tools/zwtool/Command.h"
#include "util/Cp1250.h"
#include "util/Errors.h"
#include "util/Fields.h"
#include "util/JsonWriter.h"
#include "util/NumText.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

struct Options {
    zw::BusLoadOptions load;
    zwtool::BusDriveOptions drive;
    std::string app;
    bool tree = false;
};

// TakeBusDriveOption is tried first, so the drive options are recognised by the same loop. Any
// other word that is not a known option throws.
Options Parse(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string& {
            if (i + 1 >= args.size()) throw zw::EConvertError(a + " needs " + what);
            return args[++i];
        };
        if (zwtool::TakeBusDriveOption(args, i, o.drive)) continue;
        if (a == "--bus")
            o.load.Folder = value("a bus folder");
        else if (a == "--set")
            o.load.Set = value("a texture set");
        else if (a == "--app")
            o.app = value("a folder");
        else if (a == "--pose") {
            // The three comma fields go to PosX, PosY and Heading, so the number the usage calls Z
            // lands in PosY.
            std::string p = value("X,Z,HEADING");
            o.load.PosX = zw::ParseFloat(zw::CommaField(p, 0));
            o.load.PosY = zw::ParseFloat(zw::CommaField(p, 1));
            o.load.Heading = zw::ParseFloat(zw::CommaField(p, 2));
        } else if (a == "--dashboard")
            o.load.Dashboard3D = true;
        else if (a == "--passengers")
            o.load.Passengers = true;
        else if (a == "--night")
            o.load.Night = true;
        else if (a == "--mipmapping")
            o.load.Mipmapping = true;
        else if (a == "--tree")
            o.tree = true;
        else
            throw zw::EConvertError("unknown option " + a);
    }
    // Only the folder is required; an empty --set is passed on unchanged.
    if (o.load.Folder.empty()) throw zw::EConvertError("which bus? (--bus FOLDER)");
    return o;
}

// The passenger figures the seats show: the eight figure models of "scene\".
struct FigureModels : zw::PassengerFigures {
    FigureModels() {
        lib.SetTexturePaths(zw::AppPath("scene"));
        for (int i = 0; i < 8; ++i) {
            // For example, i = 5 gives "scene\\m3_p2.3ds", so the eight slots cover m1 to m4, each
            // with p1 and p2.
            std::string name =
                "scene\\m" + std::to_string(i / 2 + 1) + "_p" + std::to_string(i % 2 + 1) + ".3ds";
            models[i] = zw::MakeNode<zw::FreeFormNode>(name);
            models[i]->SetLibrary(&lib);
            try {
                models[i]->LoadFromFile(zw::AppPath(name));
            } catch (const std::exception& e) {
                std::fprintf(stderr, "zwtool bus: %s\n", e.what());
            }
        }
    }
    // Any index outside 0 to 7 yields null.
    zw::SceneNode* Figure(int n) const override { return n >= 0 && n < 8 ? models[n].get() : nullptr; }
    zw::MaterialLibrary lib{"figures"};
    std::unique_ptr<zw::FreeFormNode> models[8];
};

// Returns "-" for a node without a material, the library material's name when it has one, and
// otherwise "(own)" or "(own FILE)" after its own texture.
std::string Material(const zw::SceneNode& n) {
    const auto* m = dynamic_cast<const zw::MaterialNode*>(&n);
    if (!m) return "-";
    if (!m->Mat().LibMaterialName().empty()) return m->Mat().LibMaterialName();
    const std::string& tex = m->Mat().Own().TextureFile();
    return tex.empty() ? "(own)" : "(own " + zw::FileNameOf(tex) + ")";
}

// Depth-first, one tab-separated line per node, with the path built from the names joined by "/".
void PrintTree(const zw::SceneNode& n, const std::string& path) {
    std::string p = path.empty() ? n.Name() : path + "/" + n.Name();
    zw::Vec3 a = n.AbsolutePosition();
    std::printf("%s\t%s\t%s\t%.3f,%.3f,%.3f\t%s\n", zw::Cp1250ToUtf8(p).c_str(), zw::NodeKindName(n.Kind()),
                n.Visible() ? "visible" : "hidden", a.x, a.y, a.z, zw::Cp1250ToUtf8(Material(n)).c_str());
    for (const auto& c : n.Children())
        PrintTree(*c, p);
}

int Bus(const std::vector<std::string>& args) {
    Options o;
    try {
        o = Parse(args);
    } catch (const zw::ZwError& e) {
        std::fprintf(stderr, "zwtool bus: %s\n", e.what());
        // Bad options exit with 2; load errors exit with 1 further down.
        return 2;
    }
    // The script and trace are named from where the tool was started.
    for (std::string* f : {&o.drive.driveFile, &o.drive.traceFile, &o.drive.screenshot})
        if (!f->empty()) *f = std::filesystem::absolute(*f).string();
    // The folder becomes both the base for AppPath and the working directory, which is why the
    // file names above were made absolute first.
    std::string app = o.app.empty() ? zw::AppDir() : o.app;
    zw::SetAppDir(app);
    if (::chdir(app.c_str()) != 0) {
        std::fprintf(stderr, "zwtool bus: no folder %s\n", app.c_str());
        return 2;
    }
    zw::tzdlogger log(zw::AppPath("MapLog.txt"));
    if (!zw::FileExists(log.FileName)) log.Clear(); // appended to, as the game's runs are
    zw::Scene scene;
    zw::tbusz bus;
    bus.SceneParent = scene.Root().Add<zw::SceneNode>("srsw");
    bus.GlassRoot = scene.Root().Add<zw::SceneNode>("szybki");
    bus.Log = &log;
    std::unique_ptr<FigureModels> figures;
    // The figures live until Bus returns, while o.load.Figures points into them.
    if (o.load.Passengers) figures = std::make_unique<FigureModels>();
    o.load.Figures = figures.get();
    std::vector<std::string> errors = zw::LoadBus(bus, o.load);
    for (const std::string& e : errors)
        std::fprintf(stderr, "zwtool bus: %s\n", e.c_str());
    if (o.drive.Wanted()) {
        try {
            // Driving returns 1 when it fails or throws, and otherwise 1 when the load reported
            // any error.
            if (!zwtool::RunBusDrive(bus, o.drive, &scene)) return 1;
        } catch (const zw::ZwError& e) {
            std::fprintf(stderr, "zwtool bus: %s: %s\n", e.ClassName(), e.what());
            return 1;
        }
        return errors.empty() ? 0 : 1;
    }
    if (o.tree) {
        for (const zw::SceneNode* root : bus.OwnedRoots())
            PrintTree(*root, "");
    } else {
        zw::JsonWriter w;
        w.BeginObject();
        bus.DumpState(w);
        w.EndObject();
        // The bus object alone: without the wrapper and its key.
        const std::string& t = w.Text();
        // Cuts the wrapper's opening and its final brace: {"bus":{...}} prints as {...}.
        std::string prefix = "{\"bus\":";
        std::printf("%s\n", t.substr(prefix.size(), t.size() - prefix.size() - 1).c_str());
    }
    return errors.empty() ? 0 : 1;
}

// Registers Bus under the name "bus" together with its usage line.
zwtool::CommandRegistrar
    reg("bus",
        "bus --bus FOLDER --set SET [--app DIR] [--pose X,Z,HEADING] [--dashboard] [--passengers]"
        " [--night] [--mipmapping] [--tree] [--drive FILE [--dt S] [--seconds S] [--trace OUT]"
        " [--roll F] [--screenshot OUT.png]]"
        "   a bus as the game assembles it, or driven by a script",
        &Bus);

} // namespace
