#pragma once
// One door of a bus: its leaves are parts cut out of the bus model, each hung
// on a hinge node at the leaf's outermost vertex and turned about the vertical
// hinge while the door opens or closes. A door has up to two sides (left "l",
// right "r"), each two folding leaves ("1", "2"), each leaf an opaque part
// ("_1") and an optional glass part ("_2").
#include <cstdint>
#include <string>

namespace zw {

class FreeFormNode;
class MaterialLibrary;
class SceneNode;
class tzdlogger;

class tdrzwi {
  public:
    enum : uint8_t { Closed = 0, Closing = 1, Opening = 2, Open = 4 };
    static constexpr double FoldingLimit = 85.0; // Typ 1
    static constexpr double SwingLimit = 165.0;  // Typ 2

    std::string PartName;          // "d0".."d4": the parts it was built from
    FreeFormNode* Model = nullptr; // the parts come from here
    SceneNode* Parent = nullptr;   // the hinges hang on it
    bool HasLeft = false, HasRight = false;
    SceneNode *LeftHinge1 = nullptr, *LeftHinge2 = nullptr, *RightHinge1 = nullptr, *RightHinge2 = nullptr;
    FreeFormNode *LeftLeaf1 = nullptr, *LeftLeaf2 = nullptr, *RightLeaf1 = nullptr, *RightLeaf2 = nullptr;
    FreeFormNode *LeftGlass1 = nullptr, *LeftGlass2 = nullptr, *RightGlass1 = nullptr, *RightGlass2 = nullptr;
    double RightSpeed = 35.0, LeftSpeed = 35.0; // degrees per second
    double RightAngle = 0, LeftAngle = 0;       // degrees
    double RightDir = 0, LeftDir = 0;           // +1 opening, -1 closing
    uint8_t Stan = Closed;
    uint8_t Typ = 1;     // 1 folding (85 degrees), 2 swinging (165 degrees)
    uint8_t Czujnik = 0; // sensor value, read by the controls
    // The glass material is the library's material of that name.
    MaterialLibrary* GlassLibrary = nullptr;
    std::string GlassMaterialName;
    SceneNode* GlassRoot = nullptr;
    tzdlogger* Log = nullptr; // skipped leaves are written here (may be null)

    // -1 without a complete side; 1 for a left side, 2 for a right (2 wins).
    int Sonda(const std::string& name) const;
    // Cuts the leaves of door `name` out of Model and hangs them on hinges.
    void Zbuduj(const std::string& name);
    void Otworz();
    void Zasun();
    void Animuj(double dt);

  private:
    // False when the side's first leaf has no vertex to hang it on.
    bool BuildSide(const std::string& name, char side);
    void Clamp(double& angle, double limit);
};

} // namespace zw
