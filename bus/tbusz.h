#pragma once
// One bus of the game: its description and texture set, its scene tree, its
// drive train, doors and dashboard, and the state the frame loop moves.
//
// Frames: the bus root's x is world X, its y world -Z, its z world Y (bus
// frame: x forward, y left, z up, origin under the rear axle). The body node
// is the bus frame rolled by -90 degrees (body frame: x right, y forward).
//
// Lifetime: the bus owns the nodes it creates under its scene parent and the
// glass node, and destroys them with itself; it must go before that scene.
#include "bus/TPulpit.h"
#include "bus/tdrzwi.h"
#include "bus/tnaped.h"
#include "platform/scene/MaterialLibrary.h"

#include <array>
#include <exception>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zw {

class FreeFormNode;
class JsonWriter;
class PlaneNode;
class ProxyNode;
class SceneNode;
class SpriteNode;
class CylinderNode;
class ArrowLineNode;
class tzdlogger;
struct Bs1Line;
struct Ts1Line;

// A kinematic point: x, y on the ground plane (m; x is scene X, y scene Z),
// step (m moved in the last frame) and angle (radians, from +x towards +y).
struct zdXY {
    double x = 0, y = 0, step = 0, angle = 0;
};

// What supplies the seated passenger figures (the passengers at stops).
class PassengerFigures {
public:
    virtual ~PassengerFigures() = default;
    // The master node of figure n (0..7) to make proxies of; null when none.
    virtual SceneNode* Figure(int n) const = 0;
};

struct BusSeat {
    ProxyNode* Proxy = nullptr;
    bool Used = false; // a figure sits there
};

// An "EX" mesh of the texture set.
struct BusExtra {
    SceneNode* Holder = nullptr;
    FreeFormNode* Mesh = nullptr;
    MaterialLibrary* Library = nullptr;
};

// The light-state parts of a model, in the order of their part names.
enum BusLightPart { SW_S_0, SW_S_1, SW_IL_0, SW_IL_1, SW_IR_0, SW_IR_1, SW_R_0, SW_R_1, SW_CO_0, SW_CO_1, SW_Count };
extern const char* const kBusLightPartNames[SW_Count]; // "sw_S_0" ...

class tbusz {
public:
    static constexpr int MaxDoors = 8;     // Doors[0..7]
    static constexpr int MaxPassengerDoors = 4;
    static constexpr int MaxExtras = 100;
    static constexpr int MaxCapacity = 1000; // "CZ" above this is refused
    static constexpr double DefaultFuelRate = 0.002 * 0.0017 / 1.5;

    tbusz(); // Create: everything zero
    virtual ~tbusz();
    tbusz(const tbusz&) = delete;
    tbusz& operator=(const tbusz&) = delete;

    // ---- Set by the game before Init.
    SceneNode* SceneParent = nullptr; // srsw
    SceneNode* GlassRoot = nullptr;   // szybki
    tzdlogger* Log = nullptr;         // MapLog

    // ---- Loading.
    // Node tree, lamp sprites, defaults, drive train with its default files.
    void Init();
    // model\{model}\desc.bs1 (application directory). A bad value raises
    // after the assembly has finished with the lines read so far.
    void WczytajOpis(const std::string& model, const std::string& set);
    // model\{model}\{set}\desc.ts1.
    void WczytajTeksture(const std::string& model, const std::string& set);
    // 1 or 2 sets CabinDoor, 3 switches it; shows the variant it selects.
    void UstawKabine(int v);

    // ---- Per frame and controls (the motion code). The frame loop's three
    // are virtual so that its tests can stand in a bus of their own.
    virtual void Policz(double dt);
    virtual void Rusz(double dt);
    void PrzelaczSwiatla();
    virtual void Migaj();
    void PokazPasazerow(int n);

    // Parts of Rusz that the assembly owns.
    void AnimujDrzwi(double dt);  // driver's door and passenger doors
    void AktualizujPulpit();      // dashboard inputs from the state, then its update

    // ---- Seeing inside a run.
    void TraceFields(JsonWriter& w) const; // "Doors": [[Stan, LeftAngle, RightAngle], ...]
    void DumpState(JsonWriter& w) const;   // key "bus" and its object

    // ---- State (description file, Init defaults).
    tnaped Naped;
    std::array<tdrzwi, MaxDoors> Doors{};
    int32_t DoorCount = 0;
    bool HasDriverDoor = false;
    double Odometer = 0;       // km
    double Steer = 0;          // steering units
    double Heading = 0;        // degrees
    double PosX = 0, PosY = 0; // rear axle centre, m
    zdXY RearAxlePt, FrontAxlePt, JointPt, TrailerAxlePt;
    double PrevJointX = 0, PrevJointY = 0, TrailerX = 0, TrailerY = 0;
    double Wheelbase = 0, JointOffset = 0, TrailerLength = 0;
    double SteerRatio = 0; // degrees per steering unit
    bool Articulated = false, HasBellows = false, RearAxleSteers = false, CanLift = false, NoFlares = false;
    bool DoorBrake = false;
    std::array<bool, MaxPassengerDoors + 1> DoorOnDemand{};        // [1..4]
    std::array<uint8_t, MaxPassengerDoors + 1> DoorOnDemandMode{}; // [1..4]
    int32_t Capacity = 0;
    std::vector<BusSeat> Seats; // [0..Capacity], 0 stays empty
    int32_t FuelTank = 0;       // litres
    double FuelRate = 0;
    int32_t Indicator = 0; // 0 off, 1 right, 2 left, 3 hazard
    bool BlinkPhase = false;
    bool BrakeLights = false;
    int32_t KneelState = 0; // -2..3
    double BodyRollFactor = 0;
    bool Night = false, Mipmapping = false, Dashboard3D = false, ShowPassengers = false;
    const PassengerFigures* PassengerSource = nullptr;
    int32_t CabinDoor = 0; // 1 shows variant 2, 2 shows variant 1
    bool Wheel3D = false;
    double Wheel3DScale = 1; // "K3"
    double FlatWheelSize = 0; // "KS"; 0: not given
    TPulpit Pulpit;
    bool DashboardLoaded = false; // a "PU" line built the dashboard
    float InteriorSteps = 0;
    std::string Folder, Set; // what the bus was loaded from

    // ---- Materials.
    MaterialLibrary ModelLibrary{"model"}, TyreLibrary{"tyres"}, LampLibrary{"lamps"}, WheelLibrary{"wheels"},
        SteeringLibrary{"steering"}, InteriorLibrary{"interior"}, GlassLibrary{"glass"};
    Material* GlassMaterial = nullptr; // "glass" in GlassLibrary
    std::vector<std::unique_ptr<MaterialLibrary>> ExtraLibraries;
    MaterialLibrary* ExtraLibrary = nullptr; // the last "EX" line's

    // ---- Nodes (Init and the files).
    SceneNode *BusRoot = nullptr, *TrailerRoot = nullptr, *BellowsRoot = nullptr;
    SceneNode *BodyNode = nullptr, *TrailerBody = nullptr, *ChaseMount = nullptr;
    SceneNode *WheelFrontRight = nullptr, *WheelFrontLeft = nullptr, *WheelRear = nullptr,
              *WheelThirdRight = nullptr, *WheelThirdLeft = nullptr;
    // [axle 1 front, 2 rear, 3 third][side 0 right, 1 left]
    std::array<std::array<CylinderNode*, 2>, 4> Tread{}, Disc{};
    std::array<std::array<FreeFormNode*, 2>, 4> WheelMesh{};
    SceneNode *SteeringNode = nullptr, *DriverSeat = nullptr;
    FreeFormNode* SteeringWheel3D = nullptr;
    PlaneNode* SteeringWheelFlat = nullptr;
    std::array<SceneNode*, 5> BoardHolders{}; // [1..4] front, side, second side, rear
    std::array<PlaneNode*, 5> BoardPlanes{};  // [1..4]
    PlaneNode *PlateFront = nullptr, *PlateRear = nullptr;
    PlaneNode *LightPoolFront = nullptr, *LightPoolRear = nullptr;
    ArrowLineNode* NavArrow = nullptr;
    std::array<SceneNode*, 5> PointMarkers{}; // [1..4] rear axle, front axle, joint, trailer axle
    FreeFormNode *MainModel = nullptr, *TrailerModel = nullptr, *BellowsModel = nullptr;
    FreeFormNode *MainGlass2 = nullptr, *MainGlass3 = nullptr, *TrailerGlass2 = nullptr, *TrailerGlass3 = nullptr;
    std::array<FreeFormNode*, SW_Count> MainLights{}, TrailerLights{}; // light-state holders
    std::array<BusExtra, MaxExtras + 1> Extras{};                      // [1..100]
    int ExtraCount = 0;
    SceneNode* InteriorPart = nullptr;
    FreeFormNode* InteriorMesh = nullptr;
    // Cabin-door variants: [1] "dkier1_1", [2] "dkier1_2", [3] "dkier2_1", [4] "dkier2_2".
    std::array<FreeFormNode*, 5> CabinDoorParts{};

    // Lamp sprites (38).
    std::array<SpriteNode*, 11> Indicators{}; // [1..10]; n+5 mirrors n
    std::array<SpriteNode*, 4> BrakeLamps{};  // [1..3]
    std::array<SpriteNode*, 9> MarkersB{}, MarkersA{}; // [1..8]
    SpriteNode *P1 = nullptr, *P2 = nullptr, *Y1 = nullptr, *Y2 = nullptr, *T1 = nullptr, *T2 = nullptr,
               *R1 = nullptr, *R2 = nullptr, *CO = nullptr;
    // Every lamp sprite, for the operations over all of them.
    std::vector<SpriteNode*> AllLamps() const;
    // The nodes the bus made at the top of its scene parent and glass node.
    const std::vector<SceneNode*>& OwnedRoots() const { return owned_; }

private:
    // Description file.
    void MakeHoldersAndGlass();
    void ApplyBs1(const Bs1Line& line);
    void ApplyType(const std::string& word);
    void ApplyTrack(double w);
    void ApplyWheelDiameter(double d);
    void PlacePlane(const Bs1Line& line);
    SpriteNode* NamedLamp(const std::string& name) const;
    void ApplyGlassColour();
    void SetCapacity(int n);
    void AddSeat(const Bs1Line& line);
    void LoadDashboard(const Bs1Line& line);
    // Models.
    FreeFormNode* LoadModelMesh(SceneNode* parent, MaterialLibrary& lib, const std::string& paths,
                                const std::string& file, const std::string& name);
    void LoadBody(const Bs1Line& line);
    void LoadTrailer(const Bs1Line& line);
    void LoadBellows(const Bs1Line& line);
    void LoadWheelMesh(const Bs1Line& line);
    void FindDoors(FreeFormNode* model, SceneNode* parent, bool driverDoor);
    void CutGlass(FreeFormNode* model, FreeFormNode* glass2, FreeFormNode* glass3);
    void CutLights(FreeFormNode* model, std::array<FreeFormNode*, SW_Count>& holders);
    void WytnijSwiatlo(FreeFormNode* model, FreeFormNode* holder, const std::string& name);
    // After the file.
    void AfterFile();
    void BuildSteeringWheel();
    void PlaceStartPose();
    void MoveToTrailer();
    void LoadTyres();
    void LoadPlatesAndPools();
    // Texture set.
    void ApplyTs1(const Ts1Line& line);
    void AddExtra(const Ts1Line& line, bool interior);
    void BuildCabinDoors();
    void SetNearestFilters();
    // Scene and log helpers.
    void BuildTree();
    void BuildLamps();
    SceneNode* OwnRoot(SceneNode* parent, const std::string& name);
    void LogLine(const std::string& text) const;
    void LogError(const std::exception& e) const;
    void LogTexture(Material& m, const std::string& path) const;
    void DestroyNodes();

    std::string modelDir_, setDir_; // the bus folder and its texture-set folder, resolved
    double glass_[5]{};             // "SZ": day red, night green, blue, day alpha, night alpha
    SceneNode* glassGroup_ = nullptr; // the bus's glass under the glass node
    std::vector<SceneNode*> owned_;   // roots the bus destroys with itself

public:
    // Motion state (owned by the motion code)
    // What Policz saw of the controls at its start (the trace's "pre").
    struct MotionInputs {
        double Steer = 0;
        float Throttle = 0, Brake = 0;
        bool Clutch = false, EngineOn = false, AutoShift = false;
        int Gear = 0;
        int32_t KneelState = 0;
    };
    MotionInputs PoliczInputs;
    double Tilt = 0;           // the body node's turn angle (degrees): kneeling and lean
    bool HeadlightsOn = false; // the road lights, when the bus has no front light pool to show it
    // Writes "steering reaches ..." when the steering range turns the road
    // wheels to 90 degrees or more (they stop short of it).
    void CheckSteerRange();
    // The per-frame motion fields of the trace (inside the frame's object).
    void MotionTraceFields(JsonWriter& w) const;
    // The four kinematic points and the trailer follower's memory (inside "bus").
    void MotionDumpFields(JsonWriter& w) const;

private:
    void SpinWheels(double s);
    void SetLampStates(bool reverse);
    void MoveTrailerNodes();
};

} // namespace zw
