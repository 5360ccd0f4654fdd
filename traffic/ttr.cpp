// One traffic vehicle: its model and its drive along the lanes.
#include "traffic/ttr.h"

#include "platform/format/LineReader.h"
#include "platform/scene/FreeForm.h"
#include "platform/scene/MaterialLibrary.h"
#include "traffic/VehicleList.h"
#include "util/Errors.h"
#include "util/Paths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zw {

namespace {
// Longer moves (a frame after a window switch) go in steps of this many
// metres, so that no chord is asked for that the curves cannot give;
// ordinary frames move far less. A frame takes at most kMaxSteps of them.
constexpr double kMaxStep = 4.0;
constexpr int kMaxSteps = 4096;
} // namespace

ttr::~ttr() {
    if (Body) Body->Destroy();
}

std::vector<std::string> ttr::WczytajPojazd(const std::string& folder, const std::string& set) {
    if (!Parent) throw ERangeError("a traffic vehicle needs its parent node");
    LineReader desc = LineReader::FromFile(AppPath(folder + "desc.bs1"));
    std::string model = ModelFileName(desc);
    BodyLength = 6.0;
    auto materials = std::make_unique<MaterialLibrary>(folder + set);
    materials->SetTexturePaths(AppPath(folder + set + "\\"));
    SceneNode* body = Parent->Add<SceneNode>("ttr " + folder);
    std::vector<std::string> problems;
    try {
        auto* m = body->Add<FreeFormNode>(model);
        m->SetLibrary(materials.get());
        problems = m->LoadFromFile(AppPath(folder + model));
        Model = m;
    } catch (...) {
        body->Destroy();
        throw;
    }
    if (Body) Body->Destroy();
    Body = body;
    Materials = std::move(materials);
    return problems;
}

void ttr::Jedz(double dt) {
    if (!Lanes || !Lanes->ValidSegment(Position.Seg)) return;
    if (!(dt > 0)) dt = 0;
    double limit = Lanes->Segments[size_t(Position.Seg)].SpeedLimit;
    if (Speed > limit) Speed -= 2 * dt;
    if (Speed < limit) Speed += 1 * dt;
    // A limit of 0 with long frames would turn the speed negative.
    if (!(Speed > 0)) Speed = 0;
    Move(Speed * dt);

    Front = Lanes->SzukajPrzod(Position, BodyLength);
    Rear = Lanes->Punkt(Position);
    Nose = Lanes->Punkt(Front);
    // Rear and front meet only at the end of a dead end: keep the heading.
    if (std::hypot(Rear.p - Nose.p, Rear.q - Nose.q) > 1e-6)
        Roll = std::atan2(Rear.p - Nose.p, Rear.q - Nose.q) * 180 / std::numbers::pi + 90;
    Place();

    // The end node's entry designates this segment, so that later searches
    // stepping back over that node come back to it.
    int32_t end = Lanes->Segments[size_t(Position.Seg)].To;
    int entries = Lanes->Nodes[size_t(end)].InCount;
    for (int k = 0; k < entries; ++k)
        if (Lanes->NastepnyWjazd(end) == Position.Seg) break;
}

void ttr::Move(double distance) {
    int steps = distance > kMaxStep ? int(std::min(std::ceil(distance / kMaxStep), double(kMaxSteps))) : 1;
    for (int i = 0; i < steps; ++i)
        Position = Lanes->SzukajPrzod(Position, distance / steps);
    // At the end of a dead end the vehicle stands.
    const TorySegment& seg = Lanes->Segments[size_t(Position.Seg)];
    if (Position.Param >= 1 && Lanes->CurrentExit(seg.To) == kNoSegment) Speed = 0;
}

void ttr::Place() {
    if (Body) Body->SetPosition(float(Rear.q), float(Rear.p), 0);
    if (Model) Model->SetRollAngle(float(Roll));
}

} // namespace zw
