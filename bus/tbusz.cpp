// The bus object's life: creation, the node tree and lamp sprites that Init
// builds before the description is read, and the destruction of its nodes.
#include "bus/tbusz.h"

#include "platform/scene/Scene.h"
#include "util/Errors.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

namespace zw {

// Indexed by BusLightPart, so the order must match the enum.
const char* const kBusLightPartNames[SW_Count] = {"sw_S_0",  "sw_S_1", "sw_IL_0", "sw_IL_1", "sw_IR_0",
                                                  "sw_IR_1", "sw_R_0", "sw_R_1",  "sw_CO_0", "sw_CO_1"};

tbusz::tbusz() = default;

tbusz::~tbusz() {
    DestroyNodes();
}

// Called by both Init and the destructor, so a second Init replaces the bus's roots rather than
// adding new ones beside them.
void tbusz::DestroyNodes() {
    // Last made first: a node made later may hang under one made earlier.
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it)
        if (*it && (*it)->Parent()) (*it)->Destroy();
    owned_.clear();
}

void tbusz::LogLine(const std::string& text) const {
    if (Log) Log->WriteLine(text);
}

void tbusz::LogError(const std::exception& e) const {
    LogLine(std::string("cla- ") + ErrorClassName(e) + " -WYJ- " + e.what());
}

// A texture that fails to load is logged and the material stays without it, so lamp building goes
// on.
void tbusz::LogTexture(Material& m, const std::string& path) const {
    try {
        m.LoadTexture(path);
    } catch (const std::exception& e) {
        LogError(e);
    }
}

// Ten indicators, three brake lamps, eight B markers, eight A markers and the nine single lamps
// give the 38 reserved. The entries are null until BuildLamps has run.
std::vector<SpriteNode*> tbusz::AllLamps() const {
    std::vector<SpriteNode*> all;
    all.reserve(38);
    for (int i = 1; i <= 10; ++i)
        all.push_back(Indicators[size_t(i)]);
    for (int i = 1; i <= 3; ++i)
        all.push_back(BrakeLamps[size_t(i)]);
    for (int i = 1; i <= 8; ++i)
        all.push_back(MarkersB[size_t(i)]);
    for (int i = 1; i <= 8; ++i)
        all.push_back(MarkersA[size_t(i)]);
    for (SpriteNode* s : {P1, P2, Y1, Y2, T1, T2, R1, R2, CO})
        all.push_back(s);
    return all;
}

// Only these top-level nodes go into owned_; nodes added beneath them are not recorded.
SceneNode* tbusz::OwnRoot(SceneNode* parent, const std::string& name) {
    SceneNode* n = parent->Add<SceneNode>(name);
    owned_.push_back(n);
    return n;
}

// Throws before it touches anything when SceneParent is missing. It then destroys what an earlier
// Init built, and it builds the tree before the lamps because the lamp sprites hang under BusRoot.
void tbusz::Init() {
    LogLine("init");
    if (!SceneParent) throw ZwError("the bus has no scene parent");
    DestroyNodes();
    SceneParent->SetBlendedChildrenLast(true);
    BuildTree();
    BuildLamps();

    FuelTank = 250;
    FuelRate = DefaultFuelRate;
    DoorOnDemand.fill(false);
    DoorOnDemandMode.fill(0);
    RearAxleSteers = false;
    DoorBrake = true;
    Odometer = 0;
    // LoadBus copies its options onto the bus after Init returns, so this reset does not undo
    // them.
    Dashboard3D = Mipmapping = false;
    HasDriverDoor = Articulated = HasBellows = CanLift = false;
    Capacity = 30;
    SteerRatio = 5.0;
    Indicator = 0;
    RearAxlePt = zdXY{};

    // The drive train keeps its built-in figures when a default file is missing.
    for (auto [load, file] :
         {std::pair{&tnaped::WczytajSkrzynie, "zf5hp500.gbx"}, {&tnaped::WczytajSilnik, "su15.eng"}})
        try {
            (Naped.*load)(file);
        } catch (const std::exception& e) {
            // Each file has its own try, so a failing gearbox file still leaves the engine file to
            // be read.
            LogError(e);
        }
}

void tbusz::BuildTree() {
    auto standUp = [](SceneNode* n) {
        n->SetUp(0, 0, -1);
        n->SetDirection(0, 1, 0);
    };
    // The three roots are stood up into the bus frame and placed at (15, 0, -15), which matches
    // the default start pose PosX 15, PosY -15.
    BusRoot = OwnRoot(SceneParent, "bus");
    TrailerRoot = OwnRoot(SceneParent, "trailer");
    BellowsRoot = OwnRoot(SceneParent, "bellows");
    for (SceneNode* n : {BusRoot, TrailerRoot, BellowsRoot}) {
        standUp(n);
        n->SetPosition(15, 0, -15);
    }
    for (int i = 1; i <= 4; ++i)
        PointMarkers[size_t(i)] = OwnRoot(SceneParent, "point" + std::to_string(i));
    // The glass group hangs under GlassRoot when one is set, otherwise under SceneParent, and is
    // owned like the other roots.
    glassGroup_ = OwnRoot(GlassRoot ? GlassRoot : SceneParent, "bus glass");

    BodyNode = BusRoot->Add<SceneNode>("body");
    BodyNode->SetRollAngle(-90);
    TrailerBody = TrailerRoot->Add<SceneNode>("trailer body");
    TrailerBody->SetRollAngle(-90);
    ChaseMount = BusRoot->Add<SceneNode>("chase");
    ChaseMount->SetPitchAngle(90);

    WheelFrontRight = BusRoot->Add<SceneNode>("wheel front right");
    WheelFrontLeft = BusRoot->Add<SceneNode>("wheel front left");
    WheelRear = BusRoot->Add<SceneNode>("wheel rear");
    WheelThirdRight = BusRoot->Add<SceneNode>("wheel third right");
    WheelThirdLeft = BusRoot->Add<SceneNode>("wheel third left");
    // Row 0 is unused so that the axle number indexes the table directly; the rear axle's two
    // sides share the single WheelRear node.
    SceneNode* parents[4][2] = {{nullptr, nullptr},
                                {WheelFrontRight, WheelFrontLeft},
                                {WheelRear, WheelRear},
                                {WheelThirdRight, WheelThirdLeft}};
    for (int axle = 1; axle <= 3; ++axle)
        for (int side = 0; side < 2; ++side) {
            // The names run "1R", "1L" up to "3L", so the nodes are named like "tread 2L".
            std::string name = std::to_string(axle) + (side == 0 ? "R" : "L");
            CylinderNode* t = parents[axle][side]->Add<CylinderNode>("tread " + name);
            CylinderNode* d = parents[axle][side]->Add<CylinderNode>("disc " + name);
            for (CylinderNode* c : {t, d}) {
                c->SetHeight(0.3f);
                c->SetRadius(0.5f);
            }
            t->SetParts(CylinderNode::Sides);
            // Each tread draws only the cylinder's sides, while the right disc draws only the
            // bottom cap and the left disc only the top cap.
            d->SetParts(side == 0 ? CylinderNode::Bottom : CylinderNode::Top);
            Tread[size_t(axle)][size_t(side)] = t;
            Disc[size_t(axle)][size_t(side)] = d;
        }

    SteeringNode = BodyNode->Add<SceneNode>("steering");
    SteeringNode->SetPitchAngle(-30);
    DriverSeat = BodyNode->Add<SceneNode>("driver seat");
    // Entry 0 is empty so that holder i takes name i.
    static const char* kBoardNames[] = {"", "front board", "side board", "second side board", "rear board"};
    for (int i = 1; i <= 4; ++i) {
        SceneNode* h = BodyNode->Add<SceneNode>(std::string(kBoardNames[i]) + " holder");
        h->SetUp(0, 0, 1);
        h->SetDirection(0, -1, 0);
        BoardHolders[size_t(i)] = h;
        BoardPlanes[size_t(i)] = h->Add<PlaneNode>(kBoardNames[i]);
    }
    // Only the front board is mirrored, through a z scale of -1.
    BoardPlanes[1]->SetScale(1, 1, -1);
    PlateFront = BodyNode->Add<PlaneNode>("plate front");
    PlateRear = BodyNode->Add<PlaneNode>("plate rear");
    LightPoolFront = BusRoot->Add<PlaneNode>("light pool front");
    LightPoolFront->SetPitchAngle(-90);
    LightPoolRear = BusRoot->Add<PlaneNode>("light pool rear");
    LightPoolRear->SetRollAngle(-90);
    for (PlaneNode* p : {LightPoolFront, LightPoolRear})
        p->SetScale(0.5f);
    NavArrow = BodyNode->Add<ArrowLineNode>("navigation arrow");
    NavArrow->SetZ(3.5f);
    NavArrow->SetPitchAngle(90);
    NavArrow->Mat().Own().SetDiffuse(Color{1, 1, 0, 1});
    NavArrow->Hide();
}

void tbusz::BuildLamps() {
    // Cleared first because Init, and with it this method, may run more than once on the same bus.
    LampLibrary.Clear();
    struct LampMaterial {
        const char* name;
        std::string file;
    };
    const LampMaterial kMaterials[] = {{"kierunek", "Textures\\kierunek.bmp"},
                                       {"stop", AppPath("Textures\\stop.bmp")},
                                       {"drog", AppPath("Textures\\drog.bmp")}};
    for (const LampMaterial& lm : kMaterials) {
        Material* m = LampLibrary.Add(lm.name);
        m->SetBlending(BlendMode::Additive);
        m->SetTextureEnabled(true);
        LogTexture(*m, lm.file);
    }
    // Each lamp is a unit sprite under BusRoot that doesn't write depth, drawn with the named
    // additive lamp material and scaled; shown sets its starting visibility.
    auto lamp = [this](const std::string& name, const char* material, float scale, bool shown) {
        SpriteNode* s = BusRoot->Add<SpriteNode>(name);
        s->SetSize(1, 1);
        s->SetDepthWrite(false);
        s->UseLibMaterial(&LampLibrary, material);
        s->SetScale(scale);
        s->SetVisible(shown);
        return s;
    };
    for (int i = 1; i <= 10; ++i)
        Indicators[size_t(i)] = lamp("I" + std::to_string(i), "kierunek", 1, false);
    for (int i = 1; i <= 3; ++i)
        BrakeLamps[size_t(i)] = lamp("S" + std::to_string(i), "stop", 1, true);
    for (int i = 1; i <= 8; ++i)
        MarkersB[size_t(i)] = lamp("B" + std::to_string(i), "kierunek", 0.25f, true);
    for (int i = 1; i <= 8; ++i)
        MarkersA[size_t(i)] = lamp("A" + std::to_string(i), "kierunek", 0.25f, true);
    P1 = lamp("P1", "drog", 0.25f, true);
    P2 = lamp("P2", "drog", 0.25f, true);
    Y1 = lamp("Y1", "stop", 0.25f, true);
    Y2 = lamp("Y2", "stop", 0.25f, true);
    T1 = lamp("T1", "stop", 1, true);
    T2 = lamp("T2", "stop", 1, true);
    R1 = lamp("R1", "drog", 1, true);
    R2 = lamp("R2", "drog", 1, true);
    CO = lamp("CO", "drog", 0.25f, true);
}

} // namespace zw
