// The dashboard: elements and needles cut out of its model by part name, and
// the states the inputs ask for.
#include "bus/TPulpit.h"

#include "platform/scene/Scene.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

#include <cmath>

namespace zw {

namespace {

// One table row per dashboard element: element indexes Elements directly, parts names up to three
// model parts moved into Slots[1..3] in that order (a nullptr entry is skipped), and after is the
// state Buduj sets once the parts are moved. For example, {13, {"ST_0", "ST_1"}, 1} puts ST_0 in
// slot 1 and ST_1 in slot 2, then shows only ST_1; an after of -1 leaves State at -1, so every
// moved part stays visible.
struct ElementParts {
    int element;
    const char* parts[3];
    int after; // state after building, -1 none
};

// In the order the elements are built; the gauges come after element 18.
const ElementParts kBeforeGauges[] = {{1, {"A1", "A2", "A3"}, 1},
                                      {2, {"B1", "B2", "B3"}, 1},
                                      {3, {"C1", "C2", "C3"}, 1},
                                      {4, {"D1", "D2", "D3"}, 1},
                                      {7, {"a1", "a2", nullptr}, 1},
                                      {8, {"b1", "b2", nullptr}, 1},
                                      {9, {"c1", "c2", nullptr}, 1},
                                      {10, {"d1", "d2", nullptr}, 1},
                                      {12, {"P1", "P2", nullptr}, 1},
                                      {13, {"ST_0", "ST_1", nullptr}, 1},
                                      {14, {"kon1_0", "kon1_1", nullptr}, 1},
                                      {35, {"kon1P_0", "kon1P_1", nullptr}, -1},
                                      {36, {"kon1L_0", "kon1L_1", nullptr}, -1},
                                      {37, {"konST_0", "konST_1", nullptr}, 1},
                                      {15, {"kon3_0", "kon3_1", nullptr}, 1},
                                      {16, {"L1", "L2", nullptr}, 1},
                                      {17, {"H1", "H2", nullptr}, 1},
                                      {18, {"n1", "n2", nullptr}, 1}};
// Here HP and CG start in state 0, which shows their first part. The gear, door-key and D*Z lamps
// keep -1 until Aktualizuj sets them.
const ElementParts kAfterGauges[] = {
    {19, {"dzw1_1", "dzw1_2", "dzw1_3"}, 1}, {20, {"aA1", "aA2", "aA3"}, 1},
    {21, {"bB1", "bB2", "bB3"}, 1},          {22, {"cC1", "cC2", "cC3"}, 1},
    {33, {"dD1", "dD2", "dD3"}, 1},          {24, {"DK0", "DK1", nullptr}, 1},
    {34, {"HP1", "HP2", nullptr}, 0},        {32, {"CG1", "CG2", nullptr}, 0},
    {25, {"saD_1", "saD_2", nullptr}, -1},   {26, {"saN_1", "saN_2", nullptr}, -1},
    {27, {"saR_1", "saR_2", nullptr}, -1},   {28, {"K1_0", "K1_1", nullptr}, -1},
    {29, {"K2_0", "K2_1", nullptr}, -1},     {30, {"K3_0", "K3_1", nullptr}, -1},
    {31, {"K4_0", "K4_1", nullptr}, -1},     {38, {"D2Z_0", "D2Z_1", nullptr}, -1},
    {39, {"D3Z_0", "D3Z_1", nullptr}, -1},   {40, {"D4Z_0", "D4Z_1", nullptr}, -1}};

// Door k's panel elements (a, b, c, d).
const int kPanels[5][4] = {{0, 0, 0, 0}, {1, 7, 20, 28}, {2, 8, 21, 29}, {3, 9, 22, 30}, {4, 10, 33, 31}};

} // namespace

// Shows slot k + 1 and hides the other slots that hold a node, so SetState(2) shows only Slots[3].
// A null slot is skipped, so an element that got only two parts shows nothing in state 2, and a k
// outside 0..3 hides every slot.
void TPulpitObj::SetState(int k) {
    State = k;
    for (int s = 1; s <= 4; ++s)
        if (Slots[size_t(s)]) Slots[size_t(s)]->SetVisible(s == k + 1);
}

TPulpit::TPulpit() = default;
TPulpit::~TPulpit() = default;

void TPulpit::LogLine(const std::string& text) const {
    if (Log) Log->WriteLine(text);
}

// May run again on the same dashboard: the old Root is destroyed and every pointer into it (Model,
// element slots, needles) is dropped, so a second load starts empty. It must come before Laduj,
// which uses Root without a check.
void TPulpit::Przygotuj(SceneNode* parent, tzdlogger* log) {
    Log = log;
    Library.Clear();
    if (Root) Root->Destroy();
    Root = parent->Add<SceneNode>("dashboard");
    Model = nullptr;
    Elements = {};
    Gauges = {};
    numbersLogged_ = false;
}

// The texture paths are set to the folder of the resolved file before the load, so the textures
// the model names are looked up there. Each name that LoadFromFile reports as missing is written
// to the log.
void TPulpit::Laduj(const std::string& file, float x, float y, float z) {
    Root->SetPosition(x, y, z);
    Model = Root->Add<FreeFormNode>("dashboard model");
    Library.SetTexturePaths(DirOf(ResolvePath(file)));
    Model->SetLibrary(&Library);
    Model->SetUseMeshMaterials(true);
    for (const std::string& missing : Model->LoadFromFile(file))
        LogLine(missing);
}

// Does nothing without a loaded model. Each part is found again by name, so deleting earlier parts
// from Model cannot point a later lookup at the wrong part. The IndexOf check here keeps an absent
// part out of the "k-przenies" log.
void TPulpit::Buduj() {
    if (!Model) return;
    auto build = [this](const ElementParts& e) {
        TPulpitObj& obj = Elements[size_t(e.element)];
        for (int k = 0; k < 3; ++k)
            if (e.parts[k] && Model->IndexOf(e.parts[k]) >= 0) Przenies(obj.Slots[size_t(k + 1)], e.parts[k]);
        // The state is set even when none of the element's parts was found, so it ends with no
        // visible slot at all.
        if (e.after >= 0) obj.SetState(e.after);
    };
    for (const ElementParts& e : kBeforeGauges)
        build(e);
    // Gauge 1 is cut from part "wsk_0" and gauge 2 from "wsk_1". Each name is logged whether or
    // not the model has that part.
    for (int g = 1; g <= 2; ++g) {
        std::string name = g == 1 ? "wsk_0" : "wsk_1";
        LogLine(name);
        if (Model->IndexOf(name) >= 0) Igla(Gauges[size_t(g)], name);
    }
    for (const ElementParts& e : kAfterGauges)
        build(e);
}

// The node takes the library material named by the part's first face group. When the library has
// no such material, the node gets no library material and a line in the error-log style is
// written.
void TPulpit::BindFirstGroupMaterial(FreeFormNode* node, const MeshObject& part) {
    node->SetLibrary(&Library);
    std::string name = part.groups.empty() ? std::string() : part.groups[0].materialName;
    if (Library.Find(name))
        node->UseLibMaterial(&Library, name);
    else
        LogLine("cla- ERangeError -WYJ- no material \"" + name + "\" in the dashboard library");
}

// A slot that already holds a node has that node destroyed first. The part's triangles are copied
// into a new node under Root and then deleted from Model, so the part draws only through its slot.
void TPulpit::Przenies(FreeFormNode*& slot, const std::string& name) {
    LogLine("k-przenies " + name);
    int i = Model->IndexOf(name);
    if (i < 0) return;
    if (slot) slot->Destroy();
    slot = Root->Add<FreeFormNode>(name);
    BindFirstGroupMaterial(slot, Model->Object(size_t(i)));
    slot->CopyTrianglesFrom(*Model, size_t(i));
    Model->DeleteObject(size_t(i));
}

void TPulpit::Igla(TWskazowka& gauge, const std::string& name) {
    int i = Model->IndexOf(name);
    if (i < 0) return;
    const MeshObject& part = Model->Object(size_t(i));
    // The longest edge, first found in stored order: the needle's axle.
    float longest = 0;
    Vec3 s{}, e{};
    for (const FaceGroup& g : part.groups)
        for (size_t t = 0; t + 2 < g.indices.size(); t += 3)
            for (int k = 0; k < 3; ++k) {
                // Each triangle gives three edges (k to k + 1 mod 3): for indices (i0, i1, i2)
                // these are i0-i1, i1-i2 and i2-i0. Indices past the vertex list are skipped, and
                // trailing indices that don't make a full triangle are never read.
                uint32_t a = g.indices[t + size_t(k)], b = g.indices[t + size_t((k + 1) % 3)];
                if (a >= part.vertices.size() || b >= part.vertices.size()) continue;
                Vec3 p = part.vertices[a], q = part.vertices[b];
                float len = Length(q - p);
                // The strict > keeps the first of several equally long edges, and s to e keeps
                // that edge's stored direction.
                if (len > longest) longest = len, s = p, e = q;
            }
    // Also true for a NaN length. A part with no usable edge is neither moved nor deleted, so it
    // keeps drawing as part of the model.
    if (!(longest > 0)) {
        LogLine("needle " + name + " has no edge to turn about: left in the model");
        return;
    }
    gauge.Pivot = Root->Add<SceneNode>(name + " pivot");
    gauge.Needle = gauge.Pivot->Add<FreeFormNode>(name);
    LogLine(std::to_string(i));
    LogLine("pul.MeshObjects[znazwy(co)].FaceGroups[0].materialname :" +
            (part.groups.empty() ? std::string() : part.groups[0].materialName));
    BindFirstGroupMaterial(gauge.Needle, part);
    gauge.Needle->CopyTrianglesFrom(*Model, size_t(i));
    Model->DeleteObject(size_t(i));
    // The pivot sits at the edge's first end with its up axis along the edge, so that SetTurnAngle
    // in Aktualizuj turns the needle about that edge.
    gauge.Pivot->SetPosition(s);
    gauge.Pivot->SetUp(e - s);
    // The vertices in the pivot's own frame, so that the needle stays where
    // the model drew it whichever way its axle points.
    Mat4 toPivot = gauge.Pivot->LocalMatrix().Inverse();
    MeshObject& o = gauge.Needle->EditObject(0);
    for (Vec3& v : o.vertices)
        v = toPivot.TransformPoint(v);
    for (Vec3& n : o.normals)
        n = Normalized(toPivot.TransformVector(n));
}

// Door k (1..4) drives its four elements from kPanels. Without the key, the open flag picks
// between the first and the fourth rule. With the key, the request flag picks between the second
// and the third, and c is then forced to 1. For example, key off and open on gives a 2, b 1, c 2,
// d 1; key and request on give a 2, b 0, c 1, d 1.
void TPulpit::DoorPanel(int k) {
    const int* el = kPanels[k];
    TPulpitObj &a = Elements[size_t(el[0])], &b = Elements[size_t(el[1])], &c = Elements[size_t(el[2])],
               &d = Elements[size_t(el[3])];
    bool key = DoorKey[size_t(k)], open = DoorOpen[size_t(k)], request = DoorRequest[size_t(k)];
    if (!key && !open) a.SetState(1), b.SetState(1), c.SetState(0), d.SetState(0);
    if (key && !request) a.SetState(0), b.SetState(1), d.SetState(0);
    if (key && request) a.SetState(2), b.SetState(0), d.SetState(1);
    if (!key && open) a.SetState(2), b.SetState(1), c.SetState(2), d.SetState(1);
    if (key) c.SetState(1);
}

void TPulpit::Aktualizuj() {
    auto set = [this](int element, bool on) { Elements[size_t(element)].SetState(on ? 1 : 0); };
    // The hazard element is inverted: HazardOn shows state 0.
    Elements[12].SetState(HazardOn ? 0 : 1);
    for (int k = 1; k <= 4; ++k)
        DoorPanel(k);
    set(13, BrakeLamp);
    set(14, IndicatorLamp);
    set(35, RightArrowLamp);
    set(36, LeftArrowLamp);
    set(37, LampKonST);
    set(15, HeadlightLamp);
    set(18, HeadlightLamp);
    // With the starter key off, 16 is off and 17 on; with the key on, EngineLamp switches both on,
    // and otherwise both are off.
    if (!StarterKey)
        set(16, false), set(17, true);
    else if (EngineLamp)
        set(16, true), set(17, true);
    else
        set(16, false), set(17, false);
    // Right wins over left; with neither set, the element shows the middle state 1.
    Elements[19].SetState(RightTurn ? 2 : LeftTurn ? 0 : 1);
    for (int k = 1; k <= 4; ++k)
        if (DoorKey[size_t(k)]) Elements[size_t(kPanels[k][2])].SetState(1);
    set(24, DriverDoorKey);
    set(25, GearForward);
    set(26, GearNeutral);
    set(27, GearReverse);
    set(32, LampCG);
    set(34, LampHP);
    // The numbered marks show in the log once, not every frame.
    bool mark = !numbersLogged_;
    // The flag is set before the marks are written, so they appear only on the first call after
    // Przygotuj, which clears it.
    numbersLogged_ = true;
    if (mark) LogLine("1");
    set(38, LampD2Z);
    if (mark) LogLine("2");
    set(39, LampD3Z);
    if (mark) LogLine("3");
    set(40, LampD4Z);
    if (mark) LogLine("4");
    // Needles that Igla never made (part missing or without an edge) are skipped.
    for (int g = 1; g <= 2; ++g)
        if (Gauges[size_t(g)].Needle) Gauges[size_t(g)].Needle->SetTurnAngle(float(Gauges[size_t(g)].Value));
}

} // namespace zw
