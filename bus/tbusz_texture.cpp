// The texture set: destination-board planes, extra meshes, the movable
// interior part, engine and gearbox files, the cabin-door variants and the
// texture filters.
#include "bus/TextureSetFile.h"
#include "bus/tbusz.h"

#include "platform/format/LineReader.h"
#include "platform/scene/Scene.h"
#include "util/Errors.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

#include <exception>

namespace zw {

void tbusz::WczytajTeksture(const std::string& model, const std::string& set) {
    if (!BusRoot) throw ZwError("the bus was not initialised");
    Folder = model;
    Set = set;
    // The folders are set before the file is read because ApplyTs1 and AddExtra load their meshes
    // from setDir_.
    modelDir_ = AppPath("model\\" + model);
    setDir_ = AppPath("model\\" + model + "\\" + set);
    // Any exception from reading or applying a line is held back, so the cabin doors and filters
    // are still set up; it is then rethrown, and "wtex - ok" is logged only on success.
    std::exception_ptr error;
    try {
        std::string label = "model\\" + model + "\\" + set + "\\desc.ts1";
        if (Log) Log->Write("open " + label);
        LineReader r = LineReader::FromFile(setDir_ + "/desc.ts1", Log);
        r.SetLogLabel(label);
        LogLine("..ok");
        while (!r.Eof()) {
            r.Next();
            Ts1Line rec = ParseTs1Line(r);
            // A non-empty refused text marks a line the parser rejected; it is logged and nothing
            // is applied.
            if (!rec.refused.empty())
                LogLine(" <- ignored: " + rec.refused);
            else
                ApplyTs1(rec);
            r.Ok("...ok");
        }
    } catch (...) {
        error = std::current_exception();
    }
    // A set that fails still gets its cabin doors and filters.
    BuildCabinDoors();
    LogLine("file closed");
    if (!Mipmapping) SetNearestFilters();
    if (error) std::rethrow_exception(error);
    LogLine("wtex - ok");
}

void tbusz::ApplyTs1(const Ts1Line& l) {
    switch (l.key) {
    case Ts1Key::None:
        break;
    // l.n indexes both the holders and the planes; v[0..2] place the holder, v[3..4] size the
    // plane, and the turn angle gets 90 added, so a turn of 0 becomes 90.
    case Ts1Key::Board: {
        const auto& v = l.v;
        BoardHolders[size_t(l.n)]->SetPosition(float(v[0]), float(v[1]), float(v[2]));
        PlaneNode* p = BoardPlanes[size_t(l.n)];
        p->SetSize(float(v[3]), float(v[4]));
        p->SetTurnAngle(float(v[5] + 90));
        p->SetPitchAngle(float(v[6]));
        p->SetRollAngle(float(v[7]));
        p->Mat().Own().SetTextureEnabled(true);
        break;
    }
    case Ts1Key::Extra:
        AddExtra(l, false);
        break;
    case Ts1Key::Interior:
        AddExtra(l, true);
        break;
    case Ts1Key::Engine:
        Naped.WczytajSilnik(l.text);
        break;
    case Ts1Key::Gearbox:
        Naped.WczytajSkrzynie(l.text);
        break;
    }
}

// Interior parts share InteriorLibrary; each extra mesh gets its own library, kept alive in
// ExtraLibraries. Part 1 hangs on BodyNode and any other part on TrailerBody.
void tbusz::AddExtra(const Ts1Line& l, bool interior) {
    LogLine(interior ? "IN_1" : "ex1");
    MaterialLibrary* lib = &InteriorLibrary;
    if (!interior) {
        // The cap is checked before a library is created, so a refused extra leaves nothing
        // behind.
        if (ExtraCount >= MaxExtras) {
            LogLine(" <- ignored: the bus holds " + std::to_string(MaxExtras) + " extra meshes");
            return;
        }
        ExtraLibraries.push_back(std::make_unique<MaterialLibrary>("extra"));
        lib = ExtraLibrary = ExtraLibraries.back().get();
    }
    LogLine("ex2");
    LogLine("ex3");
    LogLine(l.part == 1 ? (interior ? "inA" : "exA") : (interior ? "inB" : "exB"));
    SceneNode* holder =
        (l.part == 1 ? BodyNode : TrailerBody)->Add<SceneNode>(interior ? "interior" : "extra");
    FreeFormNode* mesh = holder->Add<FreeFormNode>(l.text);
    lib->SetTexturePaths(setDir_);
    mesh->SetLibrary(lib);
    mesh->SetUseMeshMaterials(true);
    LogLine("ex x" + l.xText);
    holder->SetX(float(l.v[0]));
    LogLine("ex_y" + l.yText);
    holder->SetY(float(l.v[1]));
    holder->SetZ(float(l.v[2]));
    holder->SetRollAngle(float(l.v[3]));
    // A failed load is only logged; the holder and mesh remain, and an extra is still counted.
    try {
        for (const std::string& m : mesh->LoadFromFile(setDir_ + "/" + l.text))
            LogLine(m);
    } catch (const std::exception& e) {
        LogError(e);
    }
    if (interior) {
        // A new interior part destroys the one before it; v[4] sets InteriorSteps.
        if (InteriorPart) InteriorPart->Destroy();
        InteriorPart = holder;
        InteriorMesh = mesh;
        InteriorSteps = float(l.v[4]);
    } else {
        // The count is increased before use, so the first extra is stored in Extras[1].
        Extras[size_t(++ExtraCount)] = BusExtra{holder, mesh, lib};
    }
}

// Builds four cabin-door parts, each destroying the earlier one first: odd ones are opaque with
// ModelLibrary, even ones take the "glass" material. Triangles are moved out of MainModel, so they
// are not drawn twice. The method ends by selecting variant 2.
void tbusz::BuildCabinDoors() {
    static const char* kNames[] = {"", "dkier1_1", "dkier1_2", "dkier2_1", "dkier2_2"};
    for (int i = 1; i <= 4; ++i) {
        FreeFormNode*& part = CabinDoorParts[size_t(i)];
        if (part) part->Destroy();
        part = BodyNode->Add<FreeFormNode>(kNames[i]);
        bool glass = i % 2 == 0;
        if (glass) {
            part->SetUseMeshMaterials(false);
            part->UseLibMaterial(&GlassLibrary, "glass");
        } else {
            part->SetLibrary(&ModelLibrary);
        }
        int k = MainModel ? MainModel->IndexOf(kNames[i]) : -1;
        // If there is no MainModel or the name is absent, the part stays empty but is kept and
        // still shown or hidden.
        if (k < 0) continue;
        part->CopyTrianglesFrom(*MainModel, size_t(k));
        MainModel->DeleteObject(size_t(k));
    }
    UstawKabine(2);
}

// 1 or 2 selects that variant, 3 switches to 1 from any value other than 1, and anything else
// keeps it; CabinDoor 2 shows parts 1 and 2, any other value shows parts 3 and 4.
void tbusz::UstawKabine(int v) {
    if (v == 1 || v == 2)
        CabinDoor = v;
    else if (v == 3)
        CabinDoor = CabinDoor == 1 ? 2 : 1;
    bool variant1 = CabinDoor == 2;
    for (int i = 1; i <= 4; ++i)
        if (CabinDoorParts[size_t(i)]) CabinDoorParts[size_t(i)]->SetVisible((i <= 2) == variant1);
}

// Covers only the model, tyre and lamp libraries; the extra, interior and glass libraries keep
// their filters.
void tbusz::SetNearestFilters() {
    for (MaterialLibrary* lib : {&ModelLibrary, &TyreLibrary, &LampLibrary})
        for (size_t i = 0; i < lib->Count(); ++i) {
            lib->At(i)->SetMinFilter(TextureFilter::Nearest);
            lib->At(i)->SetMagFilter(TextureFilter::Nearest);
        }
}

} // namespace zw
