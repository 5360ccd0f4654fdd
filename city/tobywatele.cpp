// The waiting passengers: model loading, the two scatterings and showing.
#include "city/tobywatele.h"

#include "city/tmiasto.h"
#include "util/Paths.h"
#include "util/Random.h"
#include "util/tzdlogger.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace zw {

namespace {

std::string ModelName(int i) {
    // The index picks the model and the pose: i = 5 gives m3_p2 and i = 6 gives m4_p1.
    return "scene\\m" + std::to_string(i / 2 + 1) + "_p" + std::to_string(i % 2 + 1) + ".3ds";
}

} // namespace

tobywatele::tobywatele() = default;

tobywatele::~tobywatele() {
    // The figures draw the models: they go first.
    if (Group && Group->Parent()) Group->Destroy();
}

void tobywatele::Wczytaj() {
    // Without a parent nothing is built; Figures stay null, and the scattering and showing methods
    // skip them.
    if (!Parent) return;
    Group = Parent->Add<SceneNode>("obywatele");
    Materials.SetTexturePaths(AppPath("scene"));
    for (int i = 0; i < kModels; ++i) {
        std::string name = ModelName(i);
        Models[size_t(i)] = MakeNode<FreeFormNode>(name);
        Models[size_t(i)]->SetLibrary(&Materials);
        try {
            // A loaded model may still list missing items, which are only logged. A throw leaves
            // the model empty.
            for (const std::string& missing : Models[size_t(i)]->LoadFromFile(AppPath(name)))
                if (Log) Log->WriteLine("Passenger model " + name + ": " + missing);
        } catch (const std::exception& e) {
            // The figures of this model stay and draw nothing.
            if (Log) Log->WriteLine("Passenger model " + name + " could not be loaded: " + e.what());
        }
    }
    for (int f = 1; f <= kFigures; ++f) {
        // Only even indices come out (0, 2, 4, 6), so only standing "_p1" models are placed at
        // stops.
        int m = (Random(16) % 4) * 2; // m1_p1, m2_p1, m3_p1 or m4_p1
        Figures[size_t(f)] = Group->Add<ProxyNode>("figure" + std::to_string(f), Models[size_t(m)].get());
        StandUpright(*Figures[size_t(f)], 0);
    }
}

void tobywatele::RozstawProstokat(double width, double depth) {
    for (int f = 1; f <= kFigures; ++f) {
        ProxyNode* n = Figures[size_t(f)];
        if (!n) continue;
        // Draws in hundredths and centres the result. For example, a width of 4 gives Random(400)
        // / 100 - 2.
        double x = Random(int(RoundHalfEven(width * 100))) / 100.0 - width / 2;
        double z = Random(int(RoundHalfEven(depth * 100))) / 100.0 - depth / 2;
        float roll = float(Random(360));
        n->SetPosition(float(x), 0, float(z));
        StandUpright(*n, roll);
    }
}

void tobywatele::RozstawKolo() {
    for (int f = 1; f <= kFigures; ++f) {
        ProxyNode* n = Figures[size_t(f)];
        if (!n) continue;
        double a = Random(360) * std::numbers::pi / 180;
        float roll = float(Random(360));
        // The circle scatter uses a third of Radius, rounded.
        double r = Random(int(RoundHalfEven(Radius / 3)));
        n->SetPosition(float(std::sin(a) * r), 0, float(std::cos(a) * r));
        StandUpright(*n, roll);
    }
}

void tobywatele::Pokaz() {
    int n = std::clamp(Count, 0, kFigures);
    // shown_ starts at -1, so the first call always applies, even for a count of 0.
    if (n == shown_) return;
    shown_ = n;
    for (int f = 1; f <= kFigures; ++f)
        if (Figures[size_t(f)]) Figures[size_t(f)]->SetVisible(f <= n);
}

SceneNode* tobywatele::Figure(int n) const {
    // Returns a model master, not one of the figures.
    return n >= 0 && n < kModels ? Models[size_t(n)].get() : nullptr;
}

} // namespace zw
