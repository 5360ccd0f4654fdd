// Door leaves cut out of the bus model and turned about their hinges.
#include "bus/tdrzwi.h"

#include "platform/scene/Scene.h"
#include "util/tzdlogger.h"

namespace zw {

namespace {
bool Has(const FreeFormNode* m, const std::string& name) {
    // False for a null model, so a door without a model has no side.
    return m && m->IndexOf(name) >= 0;
}
} // namespace

int tdrzwi::Sonda(const std::string& name) const {
    // Right is checked first, so a door with both sides returns 2; a side counts only when both of
    // its leaves have an opaque "_1" part.
    if (Has(Model, name + "r1_1") && Has(Model, name + "r2_1")) return 2;
    if (Has(Model, name + "l1_1") && Has(Model, name + "l2_1")) return 1;
    return -1;
}

void tdrzwi::Zbuduj(const std::string& name) {
    PartName = name;
    HasLeft = Has(Model, name + "l1_1") && Has(Model, name + "l2_1");
    HasRight = Has(Model, name + "r1_1") && Has(Model, name + "r2_1");
    // Without a parent, neither side is built; BuildSide can also clear a flag when a side's first
    // leaf has no vertices.
    if (!Parent) HasLeft = HasRight = false;
    if (HasLeft) HasLeft = BuildSide(name, 'l');
    if (HasRight) HasRight = BuildSide(name, 'r');
}

bool tdrzwi::BuildSide(const std::string& name, char side) {
    std::string p = name + side;
    const MeshObject& leaf1 = Model->Object(size_t(Model->IndexOf(p + "1_1")));
    if (leaf1.vertices.empty()) {
        // No vertex to hang it on: the hinges would sit at the search's start values.
        if (Log) Log->WriteLine("door " + p + "1_1 has no vertices: side skipped");
        return false;
    }
    // lo and hi keep whole vertices, the ones with the lowest and highest y; with leaf vertices at
    // y -0.4 and 0.6, a left side hangs at -0.4 and its second hinge at 0.6.
    Vec3 lo{0, 1e8f, 0}, hi{0, -1e8f, 0};
    for (const Vec3& v : leaf1.vertices) {
        if (v.y < lo.y) lo = v;
        if (v.y > hi.y) hi = v;
    }
    // The left side hangs at its rear-most vertex, the right at its front-most.
    Vec3 a = side == 'l' ? lo : hi, b = side == 'l' ? hi : lo;

    SceneNode* hinge1 = Parent->Add<SceneNode>(p + " hinge 1");
    SceneNode* hinge2 = hinge1->Add<SceneNode>(p + " hinge 2");
    hinge1->SetPosition(a.x, a.y, 0);
    // hinge2 is placed relative to hinge1, so it sits at b in the parent's frame: with a (1, -0.4)
    // and b (1, 0.6) its offset is (0, 1, 0).
    hinge2->SetPosition(b.x - a.x, b.y - a.y, 0);
    FreeFormNode* leaves[2] = {hinge1->Add<FreeFormNode>(p + "1_1"), hinge2->Add<FreeFormNode>(p + "2_1")};
    FreeFormNode* glass[2] = {nullptr, nullptr};
    // Each leaf's triangles are shifted so its own hinge point becomes the origin: -a for leaf 1
    // and -b for leaf 2.
    Vec3 shift[2] = {Vec3{-a.x, -a.y, 0}, Vec3{-b.x, -b.y, 0}};
    for (int k = 0; k < 2; ++k) {
        std::string leafName = p + std::to_string(k + 1);
        FreeFormNode* leaf = leaves[k];
        leaf->SetLibrary(Model->Library());
        int i = Model->IndexOf(leafName + "_1");
        const MeshObject& part = Model->Object(size_t(i));
        if (!part.groups.empty() && Model->Library())
            leaf->UseLibMaterial(Model->Library(), part.groups[0].materialName);
        leaf->CopyTrianglesFrom(*Model, size_t(i));
        leaf->TranslateObject(0, shift[k]);
        int g = Model->IndexOf(leafName + "_2");
        // Glass is built only when a "_2" part exists and GlassRoot is set; it hangs on GlassRoot,
        // not on the hinge, and Animuj copies the leaf's absolute frame onto it.
        if (g >= 0 && GlassRoot) {
            glass[k] = GlassRoot->Add<FreeFormNode>(leafName + "_2");
            glass[k]->SetUseMeshMaterials(false);
            glass[k]->UseLibMaterial(GlassLibrary, GlassMaterialName);
            glass[k]->CopyTrianglesFrom(*Model, size_t(g));
            glass[k]->TranslateObject(0, shift[k]);
            Model->DeleteObject(size_t(g));
        }
    }
    // The opaque leaves are deleted only after both have been copied; each index is looked up by
    // name just before deletion.
    Model->DeleteObject(size_t(Model->IndexOf(p + "1_1")));
    Model->DeleteObject(size_t(Model->IndexOf(p + "2_1")));
    if (side == 'l') {
        LeftHinge1 = hinge1, LeftHinge2 = hinge2, LeftLeaf1 = leaves[0], LeftLeaf2 = leaves[1];
        LeftGlass1 = glass[0], LeftGlass2 = glass[1];
    } else {
        RightHinge1 = hinge1, RightHinge2 = hinge2, RightLeaf1 = leaves[0], RightLeaf2 = leaves[1];
        RightGlass1 = glass[0], RightGlass2 = glass[1];
    }
    return true;
}

void tdrzwi::Otworz() {
    RightDir = 1;
    LeftDir = 1;
    Stan = Opening;
}

void tdrzwi::Zasun() {
    RightDir = -1;
    LeftDir = -1;
    Stan = Closing;
}

// Reaching the limit sets Open, and going below 0 sets Closed; between them, and at exactly 0,
// Stan is left as it was.
void tdrzwi::Clamp(double& angle, double limit) {
    if (angle >= limit) {
        angle = limit;
        Stan = Open;
    } else if (angle < 0) {
        angle = 0;
        Stan = Closed;
    }
}

void tdrzwi::Animuj(double dt) {
    // The angles keep moving by direction times speed times dt every call, and Clamp holds them at
    // the limits: at 35 degrees per second with dt 0.1, a step is 3.5 degrees, so folding fully
    // open takes about 2.4 s.
    RightAngle += RightDir * RightSpeed * dt;
    LeftAngle += LeftDir * LeftSpeed * dt;
    auto roll = [](SceneNode* n, double deg) {
        if (n) n->SetRollAngle(float(deg));
    };
    // Typ 2 turns both hinges by the same angle in opposite directions; any other Typ folds, with
    // the second hinge turning back by twice the angle. The signs mirror between left and right.
    if (Typ == 2) {
        Clamp(LeftAngle, SwingLimit);
        Clamp(RightAngle, SwingLimit);
        roll(LeftHinge1, -LeftAngle);
        roll(LeftHinge2, LeftAngle);
        roll(RightHinge1, RightAngle);
        roll(RightHinge2, -RightAngle);
    } else {
        Clamp(RightAngle, FoldingLimit);
        Clamp(LeftAngle, FoldingLimit);
        roll(LeftHinge1, LeftAngle);
        roll(LeftHinge2, -2 * LeftAngle);
        roll(RightHinge1, -RightAngle);
        roll(RightHinge2, 2 * RightAngle);
    }
    auto follow = [](FreeFormNode* glass, const FreeFormNode* leaf) {
        if (glass && leaf) glass->CopyAbsoluteFrom(*leaf);
    };
    if (HasLeft) follow(LeftGlass1, LeftLeaf1), follow(LeftGlass2, LeftLeaf2);
    if (HasRight) follow(RightGlass1, RightLeaf1), follow(RightGlass2, RightLeaf2);
}

} // namespace zw
