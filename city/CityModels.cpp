// Map models and planes: 3DS models through the one-entry cache, stood
// upright; the glass and lit-window parts split off; textured planes standing
// and lying; the ground.
#include "city/CurrentDir.h"
#include "city/tmiasto.h"
#include "platform/format/LineReader.h"
#include "platform/scene/ProxyNode.h"
#include "util/Errors.h"
#include "util/Paths.h"

#include <cstdio>

namespace zw {

// Points the node along +Y with its up vector along -Z, then rolls it by roll degrees. Map models,
// lamps and the ground all pass the line's angle here.
void StandUpright(SceneNode& n, float roll) {
    n.SetDirection(0, 1, 0);
    n.SetUp(0, 0, -1);
    n.SetRollAngle(roll);
}

namespace {

// The quoted path's folder (current directory + "\" + path, resolved) and file name.
struct ModelPath {
    std::string folder, file;
};
ModelPath SplitModelPath(const std::string& path) {
    std::string full = ResolvePath(JoinPath(CurrentDir(), path));
    return {DirOf(full), FileNameOf(full)};
}

} // namespace

// Returns the index of the last object after index 0 with the given name, or -1 when there is
// none.
int tmiasto::ZnajdzSiatke(const FreeFormNode& model, const std::string& name) const {
    int found = -1;
    // The first mesh object is never matched.
    for (size_t i = 1; i < model.ObjectCount(); ++i)
        if (model.Object(i).name == name) found = int(i);
    return found;
}

// Adds an empty node under Objects before loading, so the node is returned even when the load
// fails. Each problem the loader reports becomes its own log line and errors_ entry. The file
// loads with the current directory set to its own folder.
FreeFormNode* tmiasto::LoadModel(const MapRecord& r, LineReader& in) {
    if (!Objects) return nullptr;
    const bool ground = r.kind == MapKey::U1;
    FreeFormNode* mesh = Objects->Add<FreeFormNode>();
    mesh->SetLibrary(ground ? &GroundMaterials : &ModelMaterials);
    mesh->SetUseMeshMaterials(true);
    ++modelLoads_;
    Guarded(in, [&] {
        ModelPath p = SplitModelPath(r.key == "L1" ? "scene\\lampa.3ds" : r.text);
        ScopedCurrentDir cd(p.folder);
        for (const std::string& problem : mesh->LoadFromFile(p.file)) {
            in.Log("cla- EInOutError -WYJ- " + problem);
            errors_.push_back(in.Where() + problem);
        }
    });
    return mesh;
}

SceneNode* tmiasto::PlaceModel(const MapRecord& r, LineReader& in) {
    if (!Objects) return nullptr;
    const bool lamp = r.kind == MapKey::L1;
    const std::string path = lamp ? "scene\\lampa.3ds" : r.text;
    SceneNode* node = nullptr;
    // Only L1 and M1 use the one-entry cache: the same path as the last cached model gives a
    // ProxyNode sharing that node instead of a second load. M3, ML and U1 always load and leave
    // the cache as it was. A plane overwrites the cache, so alternating models and planes reload
    // each time.
    if ((lamp || r.kind == MapKey::M1) && cache_.kind == CacheKind::Model && cache_.path == path) {
        node = Objects->Add<ProxyNode>("", cache_.node);
    } else {
        node = LoadModel(r, in);
        if (lamp || r.kind == MapKey::M1) cache_ = Cache{CacheKind::Model, path, node};
    }
    const auto& v = r.v;
    // A lamp stands on the ground with v[2] as its angle. Other models take height v[2], angle
    // v[3] and scale v[4..6].
    if (lamp) {
        node->SetPosition(float(15 - v[0]), 0, float(v[1] - 15));
        StandUpright(*node, float(v[2]));
    } else {
        node->SetPosition(float(15 - v[0]), float(v[2]), float(v[1] - 15));
        node->SetScale(float(v[4]), float(v[5]), float(v[6]));
        StandUpright(*node, float(v[3]));
    }
    Built(r, node);
    return node;
}

void tmiasto::LoadGround(const MapRecord& r, LineReader& in) {
    // Only the first U1 line builds a ground; later ones are logged and skipped.
    if (HasGround) {
        in.LogPart(" a second ground: skipped");
        return;
    }
    HasGround = true;
    Ground = LoadModel(r, in);
    if (!Ground) return;
    const auto& v = r.v;
    Ground->SetPosition(float(15 - v[0]), float(v[2]), float(v[1] - 15));
    Ground->SetScale(float(v[4]), float(v[5]), float(v[6]));
    StandUpright(*Ground, float(v[3] + 180));
    Built(r, Ground);
}

// Moves the mesh "b_1" out of an M3 model into a GlassGroup node drawn with the transparent glass
// material. The copy takes the model's transform, so the glass stays where it was.
void tmiasto::SplitGlass(FreeFormNode& model, LineReader& in) {
    int i = ZnajdzSiatke(model, "b_1");
    if (i < 0 || !GlassGroup) return;
    Guarded(in, [&] {
        FreeFormNode* glass = GlassGroup->Add<FreeFormNode>("b_1");
        glass->SetUseMeshMaterials(false);
        glass->UseLibMaterial(&LightMaterials, "glass");
        glass->CopyTrianglesFrom(model, size_t(i));
        model.DeleteObject(size_t(i));
        glass->CopyTransformFrom(model);
    });
}

// Moves "l_1" into the lamp group with the lamp material in the same way, then lays a light pool
// at the model's X and the line's Z.
void tmiasto::SplitLights(FreeFormNode& model, const MapRecord& r, LineReader& in) {
    int i = ZnajdzSiatke(model, "l_1");
    if (i < 0 || !lampGroupNode_) return;
    Guarded(in, [&] {
        FreeFormNode* lit = lampGroupNode_->Add<FreeFormNode>("l_1");
        lit->SetUseMeshMaterials(false);
        lit->UseLibMaterial(&LightMaterials, "LampMaterial");
        lit->CopyTrianglesFrom(model, size_t(i));
        model.DeleteObject(size_t(i));
        lit->CopyTransformFrom(model);
    });
    AddLightPool(model.Position().x, float(r.v[1] - 15), in);
}

// P2 and P3 are transparent, B2 and B3 opaque; P3 and B3 lie flat. The cache matches on both the
// kind and the texture path, so the same texture used as transparent and as opaque loads twice.
void tmiasto::PlacePlane(const MapRecord& r, LineReader& in) {
    if (!Objects) return;
    const bool transparent = r.kind == MapKey::P2 || r.kind == MapKey::P3;
    const bool lying = r.kind == MapKey::P3 || r.kind == MapKey::B3;
    const CacheKind kind = transparent ? CacheKind::TransparentPlane : CacheKind::OpaquePlane;
    SceneNode* node = nullptr;
    SceneNode* master = nullptr;
    if (cache_.kind == kind && cache_.path == r.text) {
        master = cache_.node;
        node = Objects->Add<ProxyNode>("", master);
    } else {
        PlaneNode* plane = Objects->Add<PlaneNode>();
        Material& m = plane->Mat().Own();
        m.SetTextureEnabled(true);
        ++planeLoads_;
        Guarded(in, [&] { m.LoadTexture(AppPath(r.text)); });
        if (Night) m.SetImageBrightness(0.2f);
        m.SetMinFilter(TextureFilter::Nearest);
        m.SetMagFilter(TextureFilter::Nearest);
        if (transparent) {
            // Pixels with the top-left pixel's colour become transparent.
            m.SetAlphaMode(TextureAlpha::TopLeftPointColorTransparent);
            m.SetTextureMode(TextureMode::Replace);
            m.SetBlending(BlendMode::Transparency);
        }
        cache_ = Cache{kind, r.text, plane};
        node = master = plane;
    }
    const auto& v = r.v;
    const float w = float(v[4]), ht = float(v[5]);
    // A standing plane is raised by half its height so its bottom edge sits at v[2]. For example,
    // height 4 at v[2]=0 puts its centre at 2.
    node->SetPosition(float(15 - v[0]), float(v[2]) + (lying ? 0 : ht / 2), float(v[1] - 15));
    node->SetTurnAngle(float(v[3]));
    if (lying) LayFlatPlane(*node);
    node->SetScale(w, ht, 1);
    Built(r, node);
    // A standing plane gets a second proxy of the master, turned 180 degrees, at the same position
    // and scale.
    if (!lying) {
        // The back face.
        ProxyNode* back = Objects->Add<ProxyNode>("", master);
        back->SetPosition(node->Position());
        back->SetScale(w, ht, 1);
        back->SetTurnAngle(float(v[3]) + 180);
    }
}

} // namespace zw
