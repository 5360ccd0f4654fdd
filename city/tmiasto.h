#pragma once
// The city: everything static in the world (models, planes, the ground,
// lamps and glows, mesh-script objects, signal heads), the stop list, the
// map's fuel allowance and the chosen route. The game hands it its parent
// nodes, the object log and the settings, then calls PrzygotujMaterialy,
// WczytajMape and WczytajTrase.
#include "city/CityRecords.h"
#include "platform/scene/FreeForm.h"
#include "platform/scene/MaterialLibrary.h"
#include "platform/scene/Shapes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zw {

class JsonWriter;
class LineReader;
class tzdlogger;

// A stop of the map (ST, SP; PS for the second list).
struct TStopRec {
    double X = 0, Y = 0; // offset map position (x - 15, y - 15), not mirrored
    double Angle = 0;
    double Radius = 0;
    std::string Name;
    bool HasPlatform = false;
    double PlatformX = 0, PlatformY = 0, PlatformAngle = 0, PlatformWidth = 0, PlatformDepth = 0;
    // Set by the ST (PS) line that names this index; records between declared
    // indices stay undeclared and no route point may name them.
    bool Declared = false;
};

// A stop of the chosen route.
struct TRoutePointRec {
    double Scheduled = 0;
    int16_t StopNo = 0;
    int16_t GetOn = 0;
    int16_t GetOff = 0; // -1: everybody alights; -2: served automatically
    double Arrival = 0, Departure = 0;
    bool IsRequest = false;
    std::string Name;
    // The counts as the route file's reading left them (GetOn and GetOff
    // change while the stop is served).
    int16_t loadedGetOff = 0, loadedGetOn = 0;
};

// A bus start: scene X, Z and heading in degrees.
struct TBusStartRec {
    double X = 0, Z = 0, Heading = 0;
};

// A traffic signal head.
struct TSignalRec {
    PlaneNode* Plane = nullptr;
    int32_t Period = 0;
    int32_t Counter = 0;
    int Aspect = 1; // 1..4: the "semN" material shown
};

inline constexpr int kMaxSignals = 200;
inline constexpr int kMaxStopIndex = 32767;
inline constexpr int kScriptMaxVertices = 65;

// Lays a plane flat, its front (and the picture, unmirrored) facing up: the
// map's "pitch 90", which in this scene graph's right-handed angles is -90
// (+90 would face the ground and be culled or unlit from above).
void LayFlatPlane(SceneNode& n);
// Models stand as the map places them: model z up, then turned about the vertical.
void StandUpright(SceneNode& n, float roll);

// The aspect (1..4, material "semN") a head shows at counter c with period p.
int SignalAspect(int64_t c, int64_t p);
// "sem1" .. "sem4" for aspects 1..4.
const char* SignalAspectName(int aspect);

class tmiasto {
  public:
    tmiasto();
    ~tmiasto();
    tmiasto(const tmiasto&) = delete;
    tmiasto& operator=(const tmiasto&) = delete;

    // Given by the game before PrzygotujMaterialy.
    SceneNode* SceneRoot = nullptr;
    SceneNode* NightLights = nullptr;
    SceneNode* Glows = nullptr;
    SceneNode* GlassGroup = nullptr;
    tzdlogger* Log = nullptr;
    bool Night = false;
    bool Mipmapping = false;
    // The time of day (day fraction) when the route is read: the game's clock service.
    std::function<double()> TimeOfDayNow;

    // Built.
    SceneNode* Objects = nullptr;
    FreeFormNode* Ground = nullptr;
    bool HasGround = false;
    MaterialLibrary ModelMaterials{"ModelMaterials"}, GroundMaterials{"GroundMaterials"},
        SignalMaterials{"SignalMaterials"}, ScriptMaterials{"ScriptMaterials"};
    // The lamp, glow and glass materials (LampMaterial, GlowMaterial and the glass material).
    MaterialLibrary LightMaterials{"LightMaterials"};
    Material* LampMaterial = nullptr;
    Material* GlowMaterial = nullptr;
    Material* GlassMaterial = nullptr;
    long double Fuel = 0;

    std::vector<TStopRec> Stops; // 0..StopMax
    int32_t StopIndex = 0, StopMax = 0;
    std::vector<TStopRec> Stops2; // 0..Stop2Max
    int32_t Stop2Index = 0, Stop2Max = 0;

    // Route.
    std::array<TBusStartRec, 5> BusStart{}; // [1..4]
    double TimeOffset = 0;
    bool RouteActive = false;
    std::vector<TRoutePointRec> Route; // [1..RouteCount]; [0] stays empty
    int32_t RoutePos = 0, RouteCount = 0;

    // Signals.
    int32_t liczba_syg = 0;
    std::array<TSignalRec, kMaxSignals + 1> Signals{}; // [1..liczba_syg]

    // Operations.
    void PrzygotujMaterialy();
    void WczytajMape(const std::string& fileName);
    void WczytajTrase(const std::string& fileName);
    // Returns the script's group (null without a scene root).
    SceneNode* WczytajSkrypt(const std::string& path, float x, float y, float z, float turn, float sx,
                             float sy, float sz);
    void DodajSygnalizator(int32_t counter, int32_t period, float x, float z, float y, float turn);
    void ZmienSwiatla();
    int ZnajdzSiatke(const FreeFormNode& model, const std::string& name) const;

    // The route point RoutePos and its stop, or null when RoutePos is outside
    // 1..RouteCount (an empty route, the end of the route) or the point names
    // no declared stop. Every user of the route goes through these.
    const TRoutePointRec* CurrentRoutePoint() const { return RoutePoint(RoutePos); }
    TRoutePointRec* CurrentRoutePoint() { return RoutePoint(RoutePos); }
    const TStopRec* CurrentStop() const;
    const TRoutePointRec* RoutePoint(int i) const;
    TRoutePointRec* RoutePoint(int i);
    // A declared stop of Stops, or null.
    const TStopRec* Stop(int n) const;

    // The state dump's "route" and "stops" members (inside an open object).
    void DumpState(JsonWriter& w) const;
    // The trace's "signals" member: each head's material name.
    void TraceSignals(JsonWriter& w) const;

    // What the map built, for makers' tools and tests.
    struct BuiltObject {
        std::string key;
        int line = 0;
        SceneNode* node = nullptr;
    };
    const std::vector<BuiltObject>& Built() const { return built_; }
    int ModelLoads() const { return modelLoads_; }
    int PlaneLoads() const { return planeLoads_; }
    const std::vector<std::string>& Errors() const { return errors_; }
    // Route lines of request stops dropped because nobody gets off or on.
    const std::vector<int>& DroppedRequestLines() const { return droppedRequests_; }

  private:
    friend class MapBuilder;
    enum class CacheKind { None, Model, TransparentPlane, OpaquePlane };
    struct Cache {
        CacheKind kind = CacheKind::None;
        std::string path;
        SceneNode* node = nullptr;
    };

    // Map lines (CityMap.cpp).
    void HandleRecord(const MapRecord& r, LineReader& in);
    void AddStop(std::vector<TStopRec>& list, int32_t& index, int32_t& max, const MapRecord& r,
                 LineReader& in);
    void AddPlatform(const MapRecord& r, LineReader& in);
    SpriteNode* AddLampSprite(SceneNode* group, Material* m, float x, float y, float z);
    void AddLightPool(float x, float z, LineReader& in);
    // Models and planes (CityModels.cpp).
    FreeFormNode* LoadModel(const MapRecord& r, LineReader& in);
    SceneNode* PlaceModel(const MapRecord& r, LineReader& in);
    void SplitGlass(FreeFormNode& model, LineReader& in);
    void SplitLights(FreeFormNode& model, const MapRecord& r, LineReader& in);
    void PlacePlane(const MapRecord& r, LineReader& in);
    void LoadGround(const MapRecord& r, LineReader& in);
    void Guarded(LineReader& in, const std::function<void()>& step);
    void ScriptObject(const MapRecord& r, LineReader& in);
    void EndOfMap(LineReader& in);
    void Built(const MapRecord& r, SceneNode* n) { built_.push_back(BuiltObject{r.key, r.line, n}); }
    // Route lines (CityRoute.cpp).
    void HandleRouteRecord(const RouteRecord& r, LineReader& in);
    bool RoutePointFrom(const RouteRecord& r, LineReader& in, TRoutePointRec& p);

    std::unique_ptr<SceneNode> lampGroup_, glowGroup_;
    SceneNode* lampGroupNode_ = nullptr; // the lamp group, attached or not
    Cache cache_;
    std::vector<BuiltObject> built_;
    std::vector<std::string> errors_;
    std::vector<int> droppedRequests_;
    int modelLoads_ = 0, planeLoads_ = 0;
};

} // namespace zw
