// The traffic manager: loading the lanes and the vehicle list, and the frame.
#include "traffic/tpoje.h"

#include "platform/format/LineReader.h"
#include "platform/scene/SceneNode.h"
#include "traffic/VehicleList.h"
#include "util/Errors.h"
#include "util/JsonWriter.h"
#include "util/Paths.h"
#include "util/Random.h"
#include "util/tzdlogger.h"

namespace zw {

tpoje::~tpoje() {
    // Vehicles take their nodes with them before the lanes go.
    for (auto& v : Vehicles)
        v.reset();
}

void tpoje::WczytajRuch(const std::string& name) {
    // Vehicles of an earlier load drive the old network: they go with it.
    for (auto& v : Vehicles)
        v.reset();
    VehicleCount = 0;
    std::string lanes = "Maps\\" + name + ".vt1";
    if (Log) Log->WriteLine("ruch uliczny " + lanes);
    // A fresh network replaces the old one. If its file fails, the exception leaves Lanes empty
    // and the vehicle list unread.
    Lanes = std::make_unique<ttory>();
    Lanes->WczytajTory(AppPath(lanes), Log, lanes);

    std::string list = "Maps\\" + name + ".tr1";
    if (Log) Log->WriteLine("ruch uliczny " + list);
    LineReader in(ReadFileText(AppPath(list)), list, Log);
    WczytajPojazdy(in);
    if (Log) Log->WriteLine("koniec ruchu");
}

void tpoje::WczytajPojazdy(LineReader& in) {
    for (auto& v : Vehicles)
        v.reset();
    VehicleCount = 0;
    // Without lanes, an empty network stands in. ValidSegment is then false for every segment, so
    // every vehicle line is refused.
    if (!Lanes) Lanes = std::make_unique<ttory>();
    while (!in.Eof()) {
        in.Next();
        std::vector<std::string> textures;
        // Set only once the line has been parsed. Parse errors already carry in.Where(), so they
        // are not prefixed twice.
        std::string where; // errors from the car's own files get the line that named them
        try {
            // Checked before parsing, and the loop still runs to the end, so every line past the
            // limit is reported on its own.
            if (VehicleCount == kMaxTrafficVehicles)
                throw ERangeError(in.Where() + "more than " + std::to_string(kMaxTrafficVehicles) +
                                  " vehicles: the line is left out");
            VehicleLineRec r = ParseVehicleLine(in, *Lanes);
            auto v = std::make_unique<ttr>(Parent, Lanes.get());
            where = in.Where();
            textures = v->WczytajPojazd(r.Folder, r.TextureSet);
            // Each car starts halfway along its segment at 8 m/s. Jedz then brings it toward the
            // limit.
            v->Position = {r.Segment, 0.5};
            v->Speed = 8.0;
            // Pre-increment, so the cars fill 1..VehicleCount, as Rusz and TraceFields expect.
            Vehicles[size_t(++VehicleCount)] = std::move(v);
        } catch (const std::exception& e) {
            in.Ok("");
            Problem(ErrorClassName(e), where + e.what());
            continue;
        }
        in.Ok();
        // "EInOutError: message" from the model loader.
        for (const std::string& t : textures) {
            // Split at the first ": " into a class and a message. "EInOutError: a.bmp missing"
            // gives the class EInOutError and the message "a.bmp missing" after the line's place.
            // Without ": " the class is "Exception".
            size_t colon = t.find(": ");
            if (colon == std::string::npos)
                Problem("Exception", in.Where() + t);
            else
                Problem(t.substr(0, colon), in.Where() + t.substr(colon + 2));
        }
    }
}

// The log line carries the error class; LoadProblems keeps only the message.
void tpoje::Problem(const std::string& errorClass, const std::string& message) {
    if (Log) Log->WriteLine("cla- " + errorClass + " -WYJ- " + message);
    LoadProblems.push_back(message);
}

void tpoje::Rusz(double dt) {
    for (int i = 1; i <= VehicleCount; ++i)
        Vehicles[size_t(i)]->Jedz(dt);
    ++Steps;
    // With no lanes, the vehicles have moved and Steps has counted the frame, but no node step is
    // taken and LastStep keeps its earlier values.
    if (!Lanes || Lanes->NodeCount < 1) return;
    // The drawn value, less one, is raised to 1 when it falls below, so node 1 is never skipped.
    int32_t n = Random(Lanes->NodeCount) - 1;
    if (n < 1) n = 1;
    LastStep.Out = Lanes->NastepnyWyjazd(n);
    LastStep.Node = n;
    LastStep.OutPos = Lanes->Nodes[size_t(n)].OutPos;
}

// The body's scene position comes first. Without a body, the rear point is mapped through the
// parent frame at local (q, p, 0), as Place sets it.
bool tpoje::ScenePlace(int i, double& x, double& z) const {
    const ttr& v = *Vehicles[size_t(i)];
    Vec3 w;
    if (v.Body)
        w = v.Body->AbsolutePosition();
    else if (v.Parent)
        w = v.Parent->LocalToWorld(Vec3{float(v.Rear.q), float(v.Rear.p), 0});
    else
        return false;
    x = w.x, z = w.z;
    return true;
}

// Writes one "F" record for the node step, then one "V" record for each vehicle. X and Z are null
// when ScenePlace finds no node to place the vehicle by.
void tpoje::TraceFields(JsonWriter& w) const {
    w.Key("traffic");
    w.BeginArray();
    w.BeginObject();
    w.Field("rec", "F");
    w.Field("frame", Steps);
    w.Field("node", LastStep.Node);
    w.Field("outpos", LastStep.OutPos);
    w.Field("out", LastStep.Out);
    w.EndObject();
    for (int i = 1; i <= VehicleCount; ++i) {
        const ttr& v = *Vehicles[size_t(i)];
        w.BeginObject();
        w.Field("rec", "V");
        w.Field("frame", Steps);
        w.Field("i", i);
        w.Field("seg", v.Position.Seg);
        w.Field("t", v.Position.Param);
        w.Field("speed", v.Speed);
        w.Field("p", v.Rear.p);
        w.Field("q", v.Rear.q);
        w.Field("fseg", v.Front.Seg);
        w.Field("ft", v.Front.Param);
        w.Field("roll", v.Roll);
        double x = 0, z = 0;
        if (ScenePlace(i, x, z)) {
            w.Field("X", x);
            w.Field("Z", z);
        } else {
            w.Key("X"), w.Null();
            w.Key("Z"), w.Null();
        }
        w.EndObject();
    }
    w.EndArray();
}

} // namespace zw
