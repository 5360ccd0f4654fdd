// zwtool view: what a 3DS model holds, as the game reads it. --list prints
// each mesh object in file order (name, vertices, triangles, the materials of
// its face groups) and each material with its texture file.
#include "platform/format/ThreeDs.h"
#include "tools/zwtool/Command.h"
#include "tools/zwtool/ModelView.h"
#include "util/Cp1250.h"
#include "util/Errors.h"
#include "util/Paths.h"
#include "platform/scene/MaterialLibrary.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// file is the 3DS path. textures is an optional texture-set folder searched before the model's own
// folder. screenshot, when set, renders one PNG instead of opening a window.
struct ViewOptions {
    std::string file;
    bool list = false;
    std::string screenshot;
    std::string textures;
};

ViewOptions ParseView(const std::vector<std::string>& args) {
    ViewOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--list") o.list = true;
        else if (a == "--windowed") {
        } else if (a == "--textures") {
            if (i + 1 >= args.size()) throw zw::EConvertError("--textures: which folder?");
            o.textures = args[++i];
            // The texture folder is checked while parsing, so a wrong folder fails before the
            // model is read.
            if (!zw::DirectoryExists(o.textures)) throw zw::EConvertError("--textures: no folder " + o.textures);
        } else if (a == "--screenshot") {
            if (i + 1 >= args.size()) throw zw::EConvertError("--screenshot: which PNG file?");
            o.screenshot = args[++i];
        }
        else if (a.rfind("--", 0) == 0) throw zw::EConvertError("unknown option " + a);
        else if (o.file.empty()) o.file = a;
        else throw zw::EConvertError("one model at a time (" + a + ")");
    }
    if (o.file.empty()) throw zw::EConvertError("which 3DS file?");
    return o;
}

// Names are Windows-1250 bytes in the file; the terminal wants UTF-8.
std::string Shown(const std::string& name) { return "\"" + zw::Cp1250ToUtf8(name) + "\""; }

// Where the game would find a material's picture: the set first, then the model's folder.
std::string FoundIn(const std::string& texture, const ViewOptions& o) {
    zw::MaterialLibrary lib;
    // The search path is the model's folder alone, or the texture set and then the model's folder
    // joined by ';'.
    lib.SetTexturePaths(o.textures.empty() ? zw::DirOf(o.file) : o.textures + ";" + zw::DirOf(o.file));
    std::string found = lib.FindTextureFile(texture);
    // Returns the file found, converted to UTF-8, or " (missing)" when FindTextureFile returns an
    // empty string.
    return found.empty() ? " (missing)" : " (" + zw::Cp1250ToUtf8(found) + ")";
}

void ListModel(const zw::ThreeDsFile& f, const ViewOptions& o) {
    for (const zw::ThreeDsMesh& m : f.meshes) {
        std::string groups;
        // A mesh's face-group materials are joined with ", ", and "(none)" is shown when the mesh
        // has no groups.
        for (const zw::ThreeDsFaceGroup& g : m.groups) groups += (groups.empty() ? "" : ", ") + Shown(g.material);
        std::printf("object %s: %zu vertices, %zu triangles, materials: %s\n", Shown(m.name).c_str(),
                    m.vertices.size(), m.faces.size(), groups.empty() ? "(none)" : groups.c_str());
    }
    for (const zw::ThreeDsMaterial& m : f.materials)
        std::printf("material %s: texture %s%s\n", Shown(m.name).c_str(),
                    m.textureFile.empty() ? "(none)" : Shown(m.textureFile).c_str(),
                    m.textureFile.empty() || o.textures.empty() ? "" : FoundIn(m.textureFile, o).c_str());
}

int View(const std::vector<std::string>& args) {
    ViewOptions o;
    // Option errors exit with 2. Errors while reading or showing the model exit with 1 and add the
    // error's class name.
    try {
        o = ParseView(args);
    } catch (const zw::ZwError& e) {
        std::fprintf(stderr, "zwtool view: %s\n", e.what());
        return 2;
    }
    try {
        zw::ThreeDsFile model = zw::Read3dsFile(o.file);
        ListModel(model, o);
        // The listing is always printed first. --list stops there, even when --screenshot is also
        // given.
        if (o.list) return 0;
        zwtool::ModelViewOptions mo;
        mo.file = o.file;
        mo.screenshot = o.screenshot;
        mo.textures = o.textures;
        return zwtool::ShowModel(model, mo);
    } catch (const zw::ZwError& e) {
        std::fprintf(stderr, "zwtool view: %s: %s\n", e.ClassName(), e.what());
        return 1;
    }
    return 0;
}

zwtool::CommandRegistrar reg("view",
                             "view FILE.3ds [--textures SETDIR] [--list | --screenshot OUT.png]   show a model, in a"
                             " texture set's livery (mouse: orbit, wheel: zoom)",
                             &View);

} // namespace
