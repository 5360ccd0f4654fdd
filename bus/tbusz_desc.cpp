// Reading the bus description: each line's record is applied in file order;
// a bad value stops the reading, the assembly still finishes with the lines
// read so far, and then the error goes to the caller.
#include "bus/BusDescription.h"
#include "bus/tbusz.h"

#include "platform/format/LineReader.h"
#include "platform/scene/Scene.h"
#include "util/Errors.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

#include <exception>

namespace zw {

// Nothing is changed if BusRoot is missing. Otherwise the per-description state is reset, the
// glass, holders and doors are prepared, and desc.bs1 is applied line by line. Glass starts grey,
// with alpha 0.1 at night and 0.3 by day, until a GlassColour line overrides it.
void tbusz::WczytajOpis(const std::string& model, const std::string& set) {
    if (!BusRoot) throw ZwError("the bus was not initialised");
    NoFlares = false;
    Folder = model;
    Set = set;
    modelDir_ = AppPath("model\\" + model);
    setDir_ = AppPath("model\\" + model + "\\" + set);
    GlassMaterial = GlassLibrary.GetOrAdd("glass");
    GlassMaterial->SetBlending(BlendMode::Transparency);
    GlassMaterial->SetDiffuse(Color{0.5f, 0.5f, 0.5f, Night ? 0.1f : 0.3f});
    DoorCount = 0;
    // Seats gets Capacity + 1 entries so that seat numbers 1..Capacity index it directly and entry
    // 0 stays unused; a capacity of 40 gives 41 entries.
    Seats.assign(size_t(Capacity) + 1, BusSeat{});
    Pulpit.Przygotuj(BodyNode, Log);
    // The holders and glass nodes must exist before any line is applied, because LoadBody and
    // LoadTrailer cut light and glass parts into them.
    MakeHoldersAndGlass();
    Wheel3D = false;
    FlatWheelSize = 0;
    // Every door is reset and wired to the glass library, the glass material name, the glass group
    // and the log before FindDoors probes it.
    for (tdrzwi& d : Doors) {
        d = tdrzwi{};
        d.GlassLibrary = &GlassLibrary;
        d.GlassMaterialName = "glass";
        d.GlassRoot = glassGroup_;
        d.Log = Log;
    }

    // An exception from opening, parsing or applying is held here rather than thrown, so that
    // AfterFile still runs on the lines applied so far; it is rethrown only after that.
    std::exception_ptr error;
    try {
        std::string label = "model\\" + model + "\\desc.bs1";
        if (Log) Log->Write("open " + label);
        LineReader r = LineReader::FromFile(modelDir_ + "/desc.bs1", Log);
        r.SetLogLabel(label);
        LogLine("..ok");
        while (!r.Eof()) {
            r.Next();
            Bs1Line rec = ParseBs1Line(r);
            // A line with a refusal text is logged and skipped, and reading goes on with the next
            // line.
            if (!rec.refused.empty())
                LogLine(" <- ignored: " + rec.refused);
            else
                ApplyBs1(rec);
            r.Ok();
        }
        LogLine("file closed");
    } catch (...) {
        error = std::current_exception();
    }
    // AfterFile runs on both paths, success or caught error, and always before the held error is
    // rethrown.
    AfterFile();
    if (error) std::rethrow_exception(error);
}

// Each light-state node on the main and trailer bodies, and each of the four glass meshes, is
// created only while its pointer is still null, so a second call reuses the existing nodes.
void tbusz::MakeHoldersAndGlass() {
    for (int i = 0; i < SW_Count; ++i) {
        if (!MainLights[size_t(i)])
            MainLights[size_t(i)] = BodyNode->Add<FreeFormNode>(kBusLightPartNames[i]);
        if (!TrailerLights[size_t(i)])
            TrailerLights[size_t(i)] = TrailerBody->Add<FreeFormNode>(kBusLightPartNames[i]);
    }
    auto glass = [this](FreeFormNode*& g, const char* name) {
        if (!g) g = glassGroup_->Add<FreeFormNode>(name);
    };
    glass(MainGlass2, "b_2");
    glass(MainGlass3, "b_3");
    glass(TrailerGlass2, "trailer b_2");
    glass(TrailerGlass3, "trailer b_3");
}

void tbusz::ApplyBs1(const Bs1Line& l) {
    const auto& v = l.v;
    // at places a node at the line's first three values and does nothing for a null node.
    auto at = [&v](SceneNode* n) {
        if (n) n->SetPosition(float(v[0]), float(v[1]), float(v[2]));
    };
    switch (l.key) {
    case Bs1Key::None:
        break;
    case Bs1Key::DoorBrakeOff:
        DoorBrake = false;
        break;
    case Bs1Key::SteerRatio:
        // The stored ratio is the file value divided by ten, so 150 gives 15.
        SteerRatio = v[0] / 10;
        break;
    case Bs1Key::RearSteers:
        RearAxleSteers = true;
        break;
    case Bs1Key::BrakeForce:
        Naped.BrakeForce = float(v[0]);
        break;
    case Bs1Key::Mass:
        Naped.Mass = float(v[0]);
        break;
    case Bs1Key::FinalDrive:
        Naped.FinalDrive = float(v[0]);
        Naped.ComputeShiftSpeeds(); // the automatic shifts at road speeds that follow the ratio
        break;
    case Bs1Key::Wheel3D:
        Wheel3D = true, Wheel3DScale = v[0];
        break;
    case Bs1Key::FlatWheel:
        // FlatWheel is ignored only after a Wheel3D line, so the order in the file matters: a
        // FlatWheel line that comes before the Wheel3D line still sets the size.
        if (!Wheel3D) FlatWheelSize = v[0];
        break;
    case Bs1Key::DoorType:
        Doors[size_t(l.n)].Typ = uint8_t(l.m);
        break;
    case Bs1Key::DoorSensor:
        Doors[size_t(l.n)].Czujnik = uint8_t(l.m);
        break;
    case Bs1Key::DoorSpeedAll:
        for (tdrzwi& d : Doors)
            d.RightSpeed = l.m;
        break;
    case Bs1Key::DoorSpeedLeft:
        Doors[size_t(l.n)].LeftSpeed = l.m;
        break;
    case Bs1Key::DoorSpeedRight:
        Doors[size_t(l.n)].RightSpeed = l.m;
        break;
    case Bs1Key::NoFlares:
        NoFlares = true;
        break;
    case Bs1Key::OnDemand:
        // A mode of zero leaves that door's earlier on-demand setting as it was.
        if (l.m != 0) DoorOnDemand[size_t(l.n)] = true, DoorOnDemandMode[size_t(l.n)] = uint8_t(l.m);
        break;
    case Bs1Key::FuelTank:
        FuelTank = l.m;
        break;
    case Bs1Key::FuelRate:
        // The file value is scaled by 0.0017 / 1.5, so 30 gives 0.034.
        FuelRate = v[0] * 0.0017 / 1.5;
        break;
    case Bs1Key::Body:
        LoadBody(l);
        break;
    case Bs1Key::Trailer:
        LoadTrailer(l);
        break;
    case Bs1Key::Bellows:
        LoadBellows(l);
        break;
    case Bs1Key::TrailerLength:
        TrailerLength = v[0];
        break;
    case Bs1Key::JointOffset:
        JointOffset = v[0];
        break;
    case Bs1Key::Type:
        ApplyType(l.text);
        break;
    case Bs1Key::Wheelbase:
        // Both front wheel nodes move to x = v[0], and the value is kept in Wheelbase for the
        // steering and trailer kinematics.
        WheelFrontRight->SetX(float(v[0]));
        WheelFrontLeft->SetX(float(v[0]));
        Wheelbase = v[0];
        break;
    case Bs1Key::ThirdAxle:
        // The third axle is placed behind, at the negative of the given distance.
        WheelThirdRight->SetX(float(-v[0]));
        WheelThirdLeft->SetX(float(-v[0]));
        break;
    case Bs1Key::Track:
        ApplyTrack(v[0]);
        break;
    case Bs1Key::WheelDiameter:
        ApplyWheelDiameter(v[0]);
        break;
    case Bs1Key::Indicator:
        at(Indicators[size_t(l.n)]);
        // The mirrored lamp sits five places further on with x negated: n = 2 puts Indicators[2]
        // at (x, y, z) and Indicators[7] at (-x, y, z).
        Indicators[size_t(l.n + 5)]->SetPosition(float(-v[0]), float(v[1]), float(v[2]));
        break;
    case Bs1Key::WheelMesh:
        LoadWheelMesh(l);
        break;
    case Bs1Key::BrakeLamp:
        at(BrakeLamps[size_t(l.n)]);
        break;
    case Bs1Key::GlassColour:
        // Five values are kept: the day colour uses 0, 2 and 3, and the night colour uses 1, 2 and
        // 4.
        for (int i = 0; i < 5; ++i)
            glass_[i] = v[size_t(i)];
        ApplyGlassColour();
        break;
    case Bs1Key::DriverSeat:
        at(DriverSeat);
        break;
    case Bs1Key::SteeringWheel:
        at(SteeringNode);
        break;
    case Bs1Key::Lift:
        CanLift = true;
        break;
    case Bs1Key::MarkerB:
        at(MarkersB[size_t(l.n)]);
        break;
    case Bs1Key::MarkerA:
        at(MarkersA[size_t(l.n)]);
        break;
    case Bs1Key::Lamp:
        // An unknown lamp name yields null, so the line changes nothing.
        at(NamedLamp(l.text));
        break;
    case Bs1Key::LightPoolFront:
    case Bs1Key::LightPoolRear:
    case Bs1Key::PlateFront:
    case Bs1Key::PlateRear:
        PlacePlane(l);
        break;
    case Bs1Key::Capacity:
        SetCapacity(l.m);
        break;
    case Bs1Key::Seat:
        AddSeat(l);
        break;
    case Bs1Key::Dashboard:
        LoadDashboard(l);
        break;
    }
}

SpriteNode* tbusz::NamedLamp(const std::string& name) const {
    const std::pair<const char*, SpriteNode*> kNamed[] = {{"P1", P1}, {"P2", P2}, {"Y1", Y1},
                                                          {"Y2", Y2}, {"T1", T1}, {"T2", T2},
                                                          {"R1", R1}, {"R2", R2}, {"CO", CO}};
    for (const auto& [n, s] : kNamed)
        if (name == n) return s;
    return nullptr;
}

void tbusz::ApplyType(const std::string& word) {
    // "DO" hides the third-axle wheels, "AR" moves them under TrailerRoot and marks the bus
    // articulated, and any other word changes nothing.
    if (word == "DO") {
        WheelThirdRight->Hide();
        WheelThirdLeft->Hide();
    } else if (word == "AR") {
        WheelThirdRight->MoveTo(TrailerRoot);
        WheelThirdLeft->MoveTo(TrailerRoot);
        Articulated = true;
    }
}

void tbusz::ApplyTrack(double w) {
    // The wheels sit half the track either side: a track of 2.5 puts the right side at y = -1.25
    // and the left at +1.25.
    float h = float(w / 2);
    for (CylinderNode* c : {Tread[2][0], Disc[2][0]})
        c->SetY(-h);
    for (CylinderNode* c : {Tread[2][1], Disc[2][1]})
        c->SetY(h);
    WheelFrontRight->SetY(-h);
    WheelFrontLeft->SetY(h);
    WheelThirdRight->SetY(-h);
    WheelThirdLeft->SetY(h);
}

void tbusz::ApplyWheelDiameter(double d) {
    // The diameter is halved for the cylinder radii and for each wheel node's height, so 1.0 gives
    // 0.5 for both.
    float r = float(d / 2);
    for (int axle = 1; axle <= 3; ++axle)
        for (int side = 0; side < 2; ++side) {
            Tread[size_t(axle)][size_t(side)]->SetRadius(r);
            Disc[size_t(axle)][size_t(side)]->SetRadius(r);
        }
    for (SceneNode* n : {WheelFrontLeft, WheelFrontRight, WheelRear, WheelThirdRight, WheelThirdLeft})
        n->SetZ(r);
}

// All three angles are set on every call, so no angle from an earlier line lingers; f[3] and f[4]
// give the plane's size.
void tbusz::PlacePlane(const Bs1Line& l) {
    const auto& f = l.v;
    PlaneNode* p = nullptr;
    float turn = 0, pitch = 0, roll = 0;
    switch (l.key) {
    case Bs1Key::LightPoolFront:
        p = LightPoolFront;
        // The light pools take the first two values swapped, f[1] as x and f[0] as y, and the
        // front pool is lifted by 0.1.
        p->SetPosition(float(f[1]), float(f[0]), float(f[2] + 0.1));
        roll = -90;
        break;
    case Bs1Key::LightPoolRear:
        p = LightPoolRear;
        p->SetPosition(float(f[1]), float(f[0]), float(f[2]));
        roll = 90;
        break;
    case Bs1Key::PlateFront:
        p = PlateFront;
        p->SetPosition(float(f[0]), float(f[1]), float(f[2]));
        turn = 180, pitch = 90;
        break;
    default:
        p = PlateRear;
        p->SetPosition(float(f[0]), float(f[1]), float(f[2]));
        pitch = -90;
        break;
    }
    p->SetSize(float(f[3]), float(f[4]));
    p->SetTurnAngle(turn);
    p->SetPitchAngle(pitch);
    p->SetRollAngle(roll);
    p->Mat().Own().SetTextureEnabled(true);
}

void tbusz::ApplyGlassColour() {
    if (!GlassMaterial) return;
    const double* g = glass_;
    // At night red is fixed at 1 with green g[1], blue g[2] and alpha g[4]; by day green is fixed
    // at 1 with red g[0], blue g[2] and alpha g[3].
    Color c = Night ? Color{1.0f, float(g[1]), float(g[2]), float(g[4])}
                    : Color{float(g[0]), 1.0f, float(g[2]), float(g[3])};
    GlassMaterial->SetDiffuse(c);
}

void tbusz::SetCapacity(int n) {
    // Seats already defined keep their figures; those beyond the new count go.
    for (size_t i = size_t(n) + 1; i < Seats.size(); ++i)
        if (Seats[i].Proxy) Seats[i].Proxy->Destroy();
    Capacity = n;
    // The resize comes after the proxies past the new count are destroyed; otherwise their nodes
    // would stay in the scene with no entry left to reach them.
    Seats.resize(size_t(n) + 1);
}

void tbusz::AddSeat(const Bs1Line& l) {
    if (!ShowPassengers) return;
    // The check uses the Capacity in effect when the line is read, so a Seat line must come after
    // the Capacity line it relies on.
    if (l.n < 1 || l.n > Capacity) {
        LogLine(" <- ignored: seat must be 1 to " + std::to_string(Capacity));
        return;
    }
    SceneNode* master = PassengerSource ? PassengerSource->Figure(l.m) : nullptr;
    if (!master) {
        LogLine(" <- no passenger figure " + std::to_string(l.m));
        return;
    }
    BusSeat& s = Seats[size_t(l.n)];
    // Defining a seat again replaces its figure rather than adding a second one.
    if (s.Proxy) s.Proxy->Destroy();
    // Part 2 puts the figure on the trailer body, and any other value puts it on the main body.
    s.Proxy = (l.part == 2 ? TrailerBody : BodyNode)->Add<ProxyNode>("seat " + std::to_string(l.n), master);
    s.Proxy->SetPosition(float(l.v[0]), float(l.v[1]), float(l.v[2]));
    // The roll is the file angle plus 90, so 0 gives 90 degrees.
    s.Proxy->SetRollAngle(float(l.v[3] + 90));
    // Seated figures start hidden; PokazPasazerow shows the first n of them that are used.
    s.Proxy->Hide();
    s.Used = true;
}

void tbusz::LoadDashboard(const Bs1Line& l) {
    if (!Dashboard3D) return;
    // A dashboard failure is only logged, so the rest of the description is still read.
    try {
        Pulpit.Laduj(modelDir_ + "/" + l.text, float(l.v[0]), float(l.v[1]), float(l.v[2]));
        Pulpit.Buduj();
        DashboardLoaded = true;
    } catch (const std::exception& e) {
        LogError(e);
    }
}

} // namespace zw
