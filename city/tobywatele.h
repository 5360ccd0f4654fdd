#pragma once
// The passengers waiting at the current stop: 100 figures scattered over the
// stop's platform or around its centre, as many shown as are still to board.
// Its eight figure models are also the masters of the bus's seated figures.
#include "bus/tbusz.h"
#include "platform/scene/FreeForm.h"
#include "platform/scene/MaterialLibrary.h"
#include "platform/scene/ProxyNode.h"

#include <array>
#include <cstdint>
#include <memory>

namespace zw {

class tzdlogger;

class tobywatele : public PassengerFigures {
  public:
    static constexpr int kFigures = 100;
    static constexpr int kModels = 8;

    tobywatele();
    ~tobywatele() override;
    tobywatele(const tobywatele&) = delete;
    tobywatele& operator=(const tobywatele&) = delete;

    // Given by the game before Wczytaj.
    SceneNode* Parent = nullptr;
    tzdlogger* Log = nullptr;

    // Built by Wczytaj. The models are masters only (never in the scene):
    // 0 m1_p1, 1 m1_p2, 2 m2_p1, 3 m2_p2 ... 7 m4_p2. The "_p1" ones stand
    // at stops; the "_p2" ones (1, 3, 5, 7) are seated and serve the bus's seats.
    std::array<std::unique_ptr<FreeFormNode>, kModels> Models;
    std::array<ProxyNode*, kFigures + 1> Figures{}; // [1..100]
    SceneNode* Group = nullptr;
    MaterialLibrary Materials{"PassengerMaterials"};
    double Radius = 0;
    int32_t Count = 0;

    void Wczytaj();
    void RozstawProstokat(double width, double depth);
    void RozstawKolo();
    void Pokaz();

    // The master of seat figure n (0..7).
    SceneNode* Figure(int n) const override;
    // Figures shown by the last Pokaz.
    int Shown() const { return shown_; }

  private:
    int shown_ = -1;
};

} // namespace zw
