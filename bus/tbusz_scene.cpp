// The end of the bus assembly, after the description file: steering wheel,
// lamps, start pose, the trailer's share of the lamps, tyres, plates, light
// pools, and every light off.
#include "bus/tbusz.h"

#include "platform/scene/Scene.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

#include <cmath>
#include <cstdio>

namespace zw {

namespace {
// Formats two doubles with a printf-style pattern into a 128-byte buffer, so any longer output is
// cut short by snprintf.
std::string Format(const char* fmt, double a, double b) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}
} // namespace

// The steps run in this order: lamps are hung on BodyNode first, and for an articulated bus
// MoveToTrailer then reparents the trailer's nodes, so its moves are the last ones applied to the
// nodes it names.
void tbusz::AfterFile() {
    BuildSteeringWheel();
    // Without a loaded dashboard the 3D flag is cleared, and AktualizujPulpit then returns at once
    // every frame.
    if (!DashboardLoaded) Dashboard3D = false;
    for (SpriteNode* s : AllLamps()) {
        s->MoveTo(BodyNode);
        // NoFlares only hides the sprites; they are still moved onto BodyNode like the rest.
        if (NoFlares) s->Hide();
    }
    PlaceStartPose();
    CheckSteerRange();
    if (Articulated) MoveToTrailer();
    LoadTyres();
    LoadPlatesAndPools();
    PrzelaczSwiatla(); // Init left every light lit: one switch turns them off
}

// Any wheel left from an earlier call, of either kind, is destroyed first so repeated calls never
// stack nodes; Wheel3D selects a .3ds mesh scaled by Wheel3DScale, otherwise a flat textured plane
// is built.
void tbusz::BuildSteeringWheel() {
    if (SteeringWheel3D) SteeringWheel3D->Destroy(), SteeringWheel3D = nullptr;
    if (SteeringWheelFlat) SteeringWheelFlat->Destroy(), SteeringWheelFlat = nullptr;
    if (Wheel3D) {
        SteeringWheel3D = SteeringNode->Add<FreeFormNode>("steering wheel");
        SteeringLibrary.SetTexturePaths(AppDir() + "\\Model\\" + Folder);
        SteeringWheel3D->SetLibrary(&SteeringLibrary);
        SteeringWheel3D->SetUseMeshMaterials(true);
        // A failed mesh load is logged and not rethrown; the node stays and is still scaled.
        try {
            for (const std::string& m : SteeringWheel3D->LoadFromFile(modelDir_ + "/SteeringWheel.3ds"))
                LogLine(m);
        } catch (const std::exception& e) {
            LogError(e);
        }
        SteeringWheel3D->SetScale(float(Wheel3DScale));
        return;
    }
    SteeringWheelFlat = SteeringNode->Add<PlaneNode>("steering wheel");
    Material& m = SteeringWheelFlat->Mat().Own();
    LogTexture(m, modelDir_ + "/kierownica.bmp");
    m.SetTextureEnabled(true);
    m.SetBlending(BlendMode::Transparency);
    m.SetAlphaMode(TextureAlpha::TopLeftPointColorTransparent);
    m.SetTextureMode(TextureMode::Replace);
    // A FlatWheelSize of zero or below gives a 0.6 by 0.6 plane; 0.8 gives 0.8 by 0.8.
    float size = FlatWheelSize > 0 ? float(FlatWheelSize) : 0.6f;
    SteeringWheelFlat->SetSize(size, size);
}

void tbusz::PlaceStartPose() {
    // Heading is in degrees and converted to radians; the joint lies L2 behind the rear axle, and
    // the trailer axle lies L1 further back.
    double h = Heading * M_PI / 180, L = Wheelbase, L2 = JointOffset, L1 = TrailerLength;
    // A missing wheelbase is only logged; the points are still computed, and with L of 0 the front
    // axle lands on the rear one.
    if (!(L > 0)) LogLine("no wheelbase: the description has no O1 line");
    RearAxlePt = zdXY{PosX, PosY, 0, h};
    // Example: PosX 0, PosY 0, Heading 90, L 5 gives a front axle at about (0, 5).
    FrontAxlePt = zdXY{PosX + L * std::cos(h), PosY + L * std::sin(h), 0, h};
    JointPt = zdXY{PosX - L2 * std::cos(h), PosY - L2 * std::sin(h), 0, h};
    PrevJointX = JointPt.x;
    PrevJointY = JointPt.y;
    // The trailer axle's direction is offset by 0.01 rad while its stored angle stays h; with h 0,
    // L2 1 and L1 5 it lands near (PosX - 5.9997, PosY - 0.06).
    TrailerAxlePt = zdXY{PosX - (L2 + L1) * std::cos(h + 0.01), PosY - (L2 + L1) * std::sin(h + 0.01), 0, h};
    TrailerX = TrailerAxlePt.x;
    TrailerY = TrailerAxlePt.y;
    char buf[256];
    std::snprintf(buf, sizeof buf, "A %.2f %.2f %.2f %.2f %.2f", RearAxlePt.x, RearAxlePt.y, L, L2, L1);
    LogLine(buf);
    LogLine(Format("B %.2f %.2f", FrontAxlePt.x, FrontAxlePt.y));
    LogLine(Format("C %.2f %.2f", JointPt.x, JointPt.y));
    LogLine(Format("D %.2f %.2f", TrailerAxlePt.x, TrailerAxlePt.y));
}

// Indicators 3-5 and 8-10, markers 5-8 of both rows and brake lamps 1-3 go to TrailerBody. These
// indices are fixed, so each of those slots must already hold a node.
void tbusz::MoveToTrailer() {
    for (int i : {3, 4, 5, 8, 9, 10})
        Indicators[size_t(i)]->MoveTo(TrailerBody);
    for (SceneNode* n :
         std::initializer_list<SceneNode*>{PlateRear, Y1, Y2, T1, T2, CO, BoardHolders[3], BoardHolders[4]})
        n->MoveTo(TrailerBody);
    for (int i = 5; i <= 8; ++i) {
        MarkersB[size_t(i)]->MoveTo(TrailerBody);
        MarkersA[size_t(i)]->MoveTo(TrailerBody);
    }
    for (int i = 1; i <= 3; ++i)
        BrakeLamps[size_t(i)]->MoveTo(TrailerBody);
    // The rear light pool hangs on TrailerRoot rather than on TrailerBody.
    LightPoolRear->MoveTo(TrailerRoot);
}

// The library is cleared first so a second call does not add the three materials twice; "bieznik"
// reads bi.bmp, the others read their own name plus .bmp.
void tbusz::LoadTyres() {
    TyreLibrary.Clear();
    for (const char* name : {"bieznik", "wh01", "wh02"}) {
        Material* m = TyreLibrary.Add(name);
        m->SetTextureEnabled(true);
        LogTexture(*m, setDir_ + "/" + (std::string(name) == "bieznik" ? "bi" : name) + ".bmp");
    }
    for (int axle = 1; axle <= 3; ++axle)
        for (int side = 0; side < 2; ++side) {
            Tread[size_t(axle)][size_t(side)]->UseLibMaterial(&TyreLibrary, "bieznik");
            // All six tread positions share "bieznik"; the discs on axle 2 get wh02, and those on
            // axles 1 and 3 get wh01.
            Disc[size_t(axle)][size_t(side)]->UseLibMaterial(&TyreLibrary, axle == 2 ? "wh02" : "wh01");
        }
}

void tbusz::LoadPlatesAndPools() {
    LogTexture(PlateFront->Mat().Own(), setDir_ + "/rejp.bmp");
    LogTexture(PlateRear->Mat().Own(), setDir_ + "/rejt.bmp");
    LogTexture(LightPoolFront->Mat().Own(), AppPath("Textures\\swiatlo.bmp"));
    LogTexture(LightPoolRear->Mat().Own(), AppPath("Textures\\swiatlo2.bmp"));
    for (PlaneNode* p : {LightPoolFront, LightPoolRear}) {
        Material& m = p->Mat().Own();
        m.SetTextureEnabled(true);
        m.SetBlending(BlendMode::Additive);
        // Both pools blend additively and write no depth, so they do not block geometry drawn
        // after them.
        m.SetDepthWrite(false);
        p->SetDepthWrite(false);
    }
}

} // namespace zw
