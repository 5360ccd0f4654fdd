// The map file: the city object's set-up, the line loop and what each key
// builds (models and planes in CityModels.cpp, scripts in CityScripts.cpp,
// signals in CitySignals.cpp).
#include "city/CurrentDir.h"
#include "city/tmiasto.h"
#include "platform/format/LineReader.h"
#include "util/Errors.h"
#include "util/NumText.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

#include <cmath>
#include <cstdio>

namespace zw {

namespace {

std::string PoolText(float x, float z) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%f %f", double(x), double(z));
    return buf;
}
} // namespace

// Stops, Stops2 and Route each start with one element, so index 0 exists before any map line is
// read.
tmiasto::tmiasto() : Stops(1), Stops2(1), Route(1) {}
tmiasto::~tmiasto() = default;

// Rebuilds the four material libraries. SignalMaterials gets an unnamed entry first and then
// sem1..sem4, so sem i sits at index i. A texture that fails to load is logged and added to
// errors_, and the remaining textures still load.
void tmiasto::PrzygotujMaterialy() {
    ModelMaterials.Clear();
    SignalMaterials.Clear();
    GroundMaterials.Clear();
    ScriptMaterials.Clear();
    SignalMaterials.Add("");
    for (int i = 1; i <= 4; ++i) {
        std::string name = "sem" + std::to_string(i);
        Material* m = SignalMaterials.Add(name);
        m->SetTextureEnabled(true);
        try {
            m->LoadTexture(AppPath("Textures\\" + name + ".bmp"));
        } catch (const std::exception& e) {
            if (Log) Log->WriteLine(std::string("cla- ") + ErrorClassName(e) + " -WYJ- " + e.what());
            errors_.push_back(e.what());
        }
    }
    // With no SceneRoot, Objects keeps its old value, and the model and plane loaders do nothing
    // while it is null.
    if (SceneRoot) Objects = SceneRoot->Add<SceneNode>("Objects");
    Fuel = 0;
}

// Runs step and turns any std::exception into a log line plus an errors_ entry prefixed with the
// reader's position, so one bad file or mesh does not stop the map.
void tmiasto::Guarded(LineReader& in, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        in.Log(std::string("cla- ") + ErrorClassName(e) + " -WYJ- " + e.what());
        errors_.push_back(in.Where() + e.what());
    }
}

// Resets the per-map state first (glass material, ground flag, model and plane cache) so one map
// never reuses another's. Then it reads the header, sets up the lamp and glow materials, and
// handles the records line by line.
void tmiasto::WczytajMape(const std::string& fileName) {
    LightMaterials.Clear();
    GlassMaterial = LightMaterials.Add("glass");
    GlassMaterial->SetBlending(BlendMode::Transparency);
    GlassMaterial->SetDiffuse(Color{0.5f, 0.5f, 0.5f, 0.5f});
    HasGround = false;
    cache_ = Cache{};
    const std::string label = "Maps\\" + fileName;
    if (Log) Log->Write("open " + label);
    LineReader in = LineReader::FromFile(label, Log);
    in.SetLogLabel(label);
    if (Log) Log->WriteLine("...ok");
    // The groups are built detached and handed to NightLights and Glows in EndOfMap.
    // lampGroupNode_ keeps the raw pointer that the lamp and lit-window code adds to.
    lampGroup_ = MakeNode<SceneNode>("lamps");
    glowGroup_ = MakeNode<SceneNode>("glows");
    lampGroupNode_ = lampGroup_.get();
    try {
        ReadMapHeader(in);
        LampMaterial = LightMaterials.Add("LampMaterial");
        GlowMaterial = LightMaterials.Add("GlowMaterial");
        for (auto [mat, name] :
             {std::pair{LampMaterial, "Textures\\lampa1.bmp"}, {GlowMaterial, "Textures\\lamp1.bmp"}}) {
            Material* m = mat;
            const char* file = name;
            m->SetMinFilter(TextureFilter::Nearest);
            m->SetMagFilter(TextureFilter::Nearest);
            m->SetBlending(BlendMode::Additive);
            m->SetTextureEnabled(true);
            Guarded(in, [&] { m->LoadTexture(AppPath(file)); });
        }
        // Next reads a line, ParseMapLine turns it into a record, HandleRecord builds it and Ok
        // closes the line's log entry. A parse error is not Guarded: it leaves the loop through
        // the catch below.
        while (!in.Eof()) {
            in.Next();
            HandleRecord(ParseMapLine(in), in);
            in.Ok();
        }
    } catch (...) {
        // The groups and filters are the city's whatever line stopped the map.
        EndOfMap(in);
        throw;
    }
    EndOfMap(in);
}

// Runs on success and on failure alike. It hands over the lamp and glow groups and sets the
// texture filters.
void tmiasto::EndOfMap(LineReader& in) {
    in.Log("file closed");
    // Without parents (a tool's city) the groups stay the city's own.
    if (lampGroup_ && NightLights) NightLights->Adopt(std::move(lampGroup_));
    if (glowGroup_ && Glows) Glows->Adopt(std::move(glowGroup_));
    // Without mipmapping, model and signal materials use Nearest for both filters and ground
    // materials use it for magnification. Ground minification is Nearest in either case.
    if (!Mipmapping) {
        for (MaterialLibrary* lib : {&ModelMaterials, &SignalMaterials})
            for (size_t i = 0; i < lib->Count(); ++i) {
                lib->At(i)->SetMagFilter(TextureFilter::Nearest);
                lib->At(i)->SetMinFilter(TextureFilter::Nearest);
            }
        for (size_t i = 0; i < GroundMaterials.Count(); ++i)
            GroundMaterials.At(i)->SetMagFilter(TextureFilter::Nearest);
    }
    for (size_t i = 0; i < GroundMaterials.Count(); ++i)
        GroundMaterials.At(i)->SetMinFilter(TextureFilter::Nearest);
}

// Map coordinates become scene ones as X = 15 - v[0] and Z = v[1] - 15, with v[2] as the height
// where one is used. For example, v[0]=10 and v[1]=40 place an object at X=5, Z=25.
void tmiasto::HandleRecord(const MapRecord& r, LineReader& in) {
    const auto& v = r.v;
    switch (r.kind) {
    case MapKey::None:
        break;
    // R1 adds only a glow sprite. When glowGroup_ is null, AddLampSprite gets null and builds
    // nothing.
    case MapKey::R1:
        Built(r, AddLampSprite(glowGroup_ ? glowGroup_.get() : nullptr, GlowMaterial, float(15 - v[0]),
                               float(v[2]), float(v[1] - 15)));
        break;
    case MapKey::J1:
        Built(r,
              AddLampSprite(lampGroupNode_, LampMaterial, float(15 - v[0]), float(v[2]), float(v[1] - 15)));
        AddLightPool(float(15 - v[0]), float(v[1] - 15), in);
        break;
    // L1 places a lamp model plus a sprite at height 11.5 and a ground pool, 2.5 and 7 units out
    // along v[3] degrees. With v[3]=0 and X=5, the sprite sits at X=7.5 and the pool at X=12, both
    // at the lamp's Z.
    case MapKey::L1: {
        PlaceModel(r, in);
        double a = v[3] * kDegToRad;
        float x = float((15 - v[0]) + 2.5 * std::cos(a)), z = float((v[1] - 15) - 2.5 * std::sin(a));
        AddLampSprite(lampGroupNode_, LampMaterial, x, 11.5f, z);
        AddLightPool(float((15 - v[0]) + 7 * std::cos(a)), float((v[1] - 15) - 7 * std::sin(a)), in);
        break;
    }
    case MapKey::M1:
        PlaceModel(r, in);
        break;
    case MapKey::M3:
        in.LogPart("jest m3");
        if (SceneNode* n = PlaceModel(r, in)) SplitGlass(static_cast<FreeFormNode&>(*n), in);
        break;
    case MapKey::ML:
        in.LogPart("jest ml");
        if (SceneNode* n = PlaceModel(r, in)) SplitLights(static_cast<FreeFormNode&>(*n), r, in);
        break;
    case MapKey::PP:
        Fuel = v[0];
        break;
    case MapKey::U1:
        LoadGround(r, in);
        break;
    case MapKey::ST:
        AddStop(Stops, StopIndex, StopMax, r, in);
        break;
    case MapKey::PS:
        AddStop(Stops2, Stop2Index, Stop2Max, r, in);
        break;
    case MapKey::SP:
        AddPlatform(r, in);
        break;
    case MapKey::P2:
    case MapKey::P3:
    case MapKey::B2:
    case MapKey::B3:
        PlacePlane(r, in);
        break;
    // Built is called only when DodajSygnalizator really added a signal, which shows as liczba_syg
    // growing.
    case MapKey::SE: {
        int32_t before = liczba_syg;
        DodajSygnalizator(r.n, r.period, float(15 - v[0]), float(v[1] - 15), float(v[2]), float(v[3]));
        if (liczba_syg > before) Built(r, Signals[size_t(liczba_syg)].Plane);
        break;
    }
    case MapKey::M2:
        ScriptObject(r, in);
        break;
    }
}

// Adds a sprite at (x, y, z) that uses m's entry in LightMaterials by name and does not write
// depth. With no group it returns null.
SpriteNode* tmiasto::AddLampSprite(SceneNode* group, Material* m, float x, float y, float z) {
    if (!group) return nullptr;
    SpriteNode* s = group->Add<SpriteNode>();
    s->SetPosition(x, y, z);
    s->SetScale(1);
    s->UseLibMaterial(&LightMaterials, m ? m->Name() : "");
    s->SetDepthWrite(false);
    return s;
}

// A pitch of -90 degrees turns a standing plane so it lies flat.
void LayFlatPlane(SceneNode& n) {
    n.SetPitchAngle(-90);
}

// Lays a 22 by 22 plane using the lamp material 0.1 above the ground, then logs its position. It
// does nothing while there is no lamp group.
void tmiasto::AddLightPool(float x, float z, LineReader& in) {
    if (!lampGroupNode_) return;
    PlaneNode* p = lampGroupNode_->Add<PlaneNode>();
    p->SetPosition(x, 0.1f, z);
    p->SetScale(22, 22, 15);
    LayFlatPlane(*p);
    p->UseLibMaterial(&LightMaterials, "LampMaterial");
    in.LogPart(PoolText(x, z));
}

// Shared by the ST and PS lists. Stop numbers 0..kMaxStopIndex are accepted, the list grows to
// fit, and max tracks the highest number seen. A repeated number overwrites the earlier stop and
// clears its platform.
void tmiasto::AddStop(std::vector<TStopRec>& list, int32_t& index, int32_t& max, const MapRecord& r,
                      LineReader& in) {
    if (r.n < 0 || r.n > kMaxStopIndex) {
        in.LogPart(" stop number " + std::to_string(r.n) + " outside 0.." + std::to_string(kMaxStopIndex) +
                   ": line ignored");
        errors_.push_back(in.Where() + "stop number " + std::to_string(r.n) + " outside 0..32767");
        return;
    }
    if (list.size() < size_t(r.n) + 1) list.resize(size_t(r.n) + 1);
    if (r.n > max) max = r.n;
    TStopRec& s = list[size_t(r.n)];
    s.X = r.v[1] - 15;
    s.Y = r.v[2] - 15;
    s.Angle = r.v[3];
    // A radius under 0.1, including zero, becomes 7.
    s.Radius = r.v[4] < 0.1 ? 7.0 : r.v[4];
    s.Name = r.text;
    s.HasPlatform = false;
    s.Declared = true;
    index = r.n;
}

// SP attaches a platform only to a stop already declared by ST (never to Stops2) and makes that
// stop the current StopIndex. A platform line that comes before its stop is rejected.
void tmiasto::AddPlatform(const MapRecord& r, LineReader& in) {
    if (r.n < 0 || r.n > StopMax || !Stops[size_t(r.n)].Declared) {
        in.LogPart(" no stop " + std::to_string(r.n) + " declared: platform ignored");
        errors_.push_back(in.Where() + "platform of undeclared stop " + std::to_string(r.n));
        return;
    }
    StopIndex = r.n;
    TStopRec& s = Stops[size_t(r.n)];
    s.PlatformX = r.v[1] - 15;
    s.PlatformY = r.v[2] - 15;
    s.PlatformAngle = r.v[3];
    s.PlatformWidth = r.v[4];
    s.PlatformDepth = r.v[5];
    s.HasPlatform = true;
}

// The script path is resolved against the current directory. While the script loads, the current
// directory is the script's own folder, so its relative paths resolve from there; the scope
// restores the old directory afterwards.
void tmiasto::ScriptObject(const MapRecord& r, LineReader& in) {
    // The script's own lines go to the log after this line's entry.
    in.Log("");
    std::string full = JoinPath(CurrentDir(), r.text);
    std::string resolved = ResolvePath(full);
    ScopedCurrentDir cd(DirOf(resolved));
    Built(r, WczytajSkrypt(resolved, float(15 - r.v[0]), float(r.v[2]), float(r.v[1] - 15), float(r.v[3]),
                           float(r.v[4]), float(r.v[6]), float(r.v[5])));
}

} // namespace zw
