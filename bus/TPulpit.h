#pragma once
// The 3-D dashboard: a model whose switch, lamp and button parts are cut out
// by name into elements of up to three visual states, and two gauge needles
// that turn about their longest edge. The controls and the bus set the input
// flags; Aktualizuj shows what they ask for.
#include "platform/scene/MaterialLibrary.h"

#include <array>
#include <cstdint>
#include <string>

namespace zw {

class FreeFormNode;
class SceneNode;
struct MeshObject;
class tzdlogger;

// A dashboard element: state k (0, 1, 2) shows slot k + 1 only.
struct TPulpitObj {
    std::array<FreeFormNode*, 5> Slots{}; // [1..4]
    int State = -1;                       // -1: never set (every slot shows)
    void SetState(int k);
};

// A gauge needle turned to Value degrees about its pivot's up axis.
struct TWskazowka {
    double Value = 0;
    FreeFormNode* Needle = nullptr;
    SceneNode* Pivot = nullptr;
};

class TPulpit {
  public:
    static constexpr int ElementCount = 40;

    TPulpit();
    ~TPulpit();
    TPulpit(const TPulpit&) = delete;
    TPulpit& operator=(const TPulpit&) = delete;

    FreeFormNode* Model = nullptr;
    SceneNode* Root = nullptr;
    std::array<TPulpitObj, ElementCount + 1> Elements{}; // [1..40]
    std::array<TWskazowka, 3> Gauges{};                  // [1] speedometer, [2] tachometer
    MaterialLibrary Library{"pulpit"};
    tzdlogger* Log = nullptr;

    // Inputs set by the bus's Rusz.
    uint8_t HazardOn = 0, RightTurn = 0, LeftTurn = 0, GearForward = 0, GearNeutral = 0, GearReverse = 0,
            BrakeLamp = 0, EngineLamp = 0;
    // Set by Migaj and PrzelaczSwiatla.
    uint8_t IndicatorLamp = 0, RightArrowLamp = 0, LeftArrowLamp = 0, HeadlightLamp = 0;
    // Set by the controls.
    std::array<uint8_t, 5> DoorOpen{}, DoorKey{}, DoorRequest{}; // [1..4]
    uint8_t StarterKey = 0, DriverDoorKey = 0, LampCG = 0, LampHP = 0, LampKonST = 0, LampD2Z = 0,
            LampD3Z = 0, LampD4Z = 0;

    // Library and Root under parent.
    void Przygotuj(SceneNode* parent, tzdlogger* log);
    // Root at (x, y, z); the model loaded from file (texture path: its folder).
    void Laduj(const std::string& file, float x, float y, float z);
    // Cuts the elements and needles out of the model.
    void Buduj();
    // Moves part `name` of the model into slot, with its library material.
    void Przenies(FreeFormNode*& slot, const std::string& name);
    // Builds gauge's needle from part `name`, pivoting about its longest edge.
    void Igla(TWskazowka& gauge, const std::string& name);
    void Aktualizuj();

  private:
    void DoorPanel(int k);
    void BindFirstGroupMaterial(FreeFormNode* node, const MeshObject& part);
    void LogLine(const std::string& text) const;
    bool numbersLogged_ = false;
};

} // namespace zw
