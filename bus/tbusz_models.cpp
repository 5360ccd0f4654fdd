// The description's 3-D models: main body, trailer body, bellows and wheel
// meshes, with the doors, glass and light-state parts cut out of them.
#include "bus/BusDescription.h"
#include "bus/tbusz.h"

#include "platform/scene/Scene.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

namespace zw {

// The node is added before loading, so the caller always gets a node; on an exception the error is
// logged and the node is cleared, leaving it empty. Each name that LoadFromFile returns is logged.
FreeFormNode* tbusz::LoadModelMesh(SceneNode* parent, MaterialLibrary& lib, const std::string& paths,
                                   const std::string& file, const std::string& name) {
    FreeFormNode* mesh = parent->Add<FreeFormNode>(name);
    lib.SetTexturePaths(paths);
    mesh->SetLibrary(&lib);
    mesh->SetUseMeshMaterials(true);
    LogLine(AppDir() + "\\model\\" + Folder + "\\" + file);
    try {
        for (const std::string& missing : mesh->LoadFromFile(modelDir_ + "/" + file))
            LogLine(missing);
    } catch (const std::exception& e) {
        LogError(e);
        mesh->Clear();
    }
    return mesh;
}

void tbusz::LoadBody(const Bs1Line& l) {
    // Only the first Body line is used; later ones are logged and ignored.
    if (MainModel) {
        LogLine(" <- ignored: the main model is loaded already");
        return;
    }
    MainModel = LoadModelMesh(BodyNode, ModelLibrary, AppDir() + "\\temp;" + setDir_, l.text, "main model");
    // The driver door is looked for only in the main model; the trailer's doors are parented to
    // the trailer model itself.
    FindDoors(MainModel, BodyNode, true);
    CutGlass(MainModel, MainGlass2, MainGlass3);
    CutLights(MainModel, MainLights);
}

void tbusz::LoadTrailer(const Bs1Line& l) {
    if (TrailerModel) {
        LogLine(" <- ignored: the trailer model is loaded already");
        return;
    }
    TrailerModel = LoadModelMesh(TrailerBody, ModelLibrary, setDir_, l.text, "trailer model");
    FindDoors(TrailerModel, TrailerModel, false);
    CutGlass(TrailerModel, TrailerGlass2, TrailerGlass3);
    CutLights(TrailerModel, TrailerLights);
}

void tbusz::LoadBellows(const Bs1Line& l) {
    if (BellowsModel) {
        LogLine(" <- ignored: the bellows model is loaded already");
        return;
    }
    BellowsModel = LoadModelMesh(BellowsRoot, ModelLibrary, setDir_, l.text, "bellows");
    // HasBellows is set even when the load failed and the mesh was cleared.
    HasBellows = true;
}

void tbusz::LoadWheelMesh(const Bs1Line& l) {
    size_t axle = size_t(l.n);
    for (size_t side = 0; side < 2; ++side) {
        // A second mesh line for the same axle destroys the earlier meshes. The right mesh is
        // rolled 90 and the left -90, and the tread height is zeroed and the disc hidden so that
        // only the mesh shows.
        if (WheelMesh[axle][side]) WheelMesh[axle][side]->Destroy();
        CylinderNode* tread = Tread[axle][side];
        FreeFormNode* m = LoadModelMesh(tread, WheelLibrary, AppDir() + "\\temp;" + setDir_, l.text,
                                        side == 0 ? "wheel right" : "wheel left");
        m->SetRollAngle(side == 0 ? 90.0f : -90.0f);
        tread->SetHeight(0);
        Disc[axle][side]->Hide();
        WheelMesh[axle][side] = m;
    }
}

// Found passenger doors fill Doors[1..] in the order found, so the numbering closes gaps: with
// only d1 and d3, d3 becomes Doors[2]. DoorCount runs on across the main and trailer models, so
// trailer doors follow the main ones.
void tbusz::FindDoors(FreeFormNode* model, SceneNode* parent, bool driverDoor) {
    if (driverDoor) {
        tdrzwi& d = Doors[0];
        d.Parent = parent;
        d.Model = model;
        int p = d.Sonda("d0");
        LogLine("De zero" + std::to_string(p));
        if (p > 0) {
            d.Zbuduj("d0");
            LogLine("drzwikierowcy");
            HasDriverDoor = true;
        }
    }
    for (int u = 1; u <= MaxPassengerDoors; ++u) {
        std::string name = "d" + std::to_string(u);
        // Once four doors are built, further ones are only logged, and only if they have an l1_1
        // or r1_1 part.
        if (DoorCount >= MaxPassengerDoors) {
            // Doors are numbered 1..4 by the controls, the stops and the dashboard.
            if (model->IndexOf(name + "l1_1") >= 0 || model->IndexOf(name + "r1_1") >= 0)
                LogLine("drzwi " + name + " skipped: the bus has four passenger doors");
            continue;
        }
        tdrzwi& d = Doors[size_t(DoorCount + 1)];
        d.Parent = parent;
        d.Model = model;
        int p = d.Sonda(name);
        LogLine("drzwi " + std::to_string(p) + " " + std::to_string(u));
        if (p > 0) {
            d.Zbuduj(name);
            LogLine("ok");
            ++DoorCount;
        }
    }
}

void tbusz::CutGlass(FreeFormNode* model, FreeFormNode* glass2, FreeFormNode* glass3) {
    // b_3 moves to glass3 with its own library material made transparent, while b_2 moves to
    // glass2 with the shared "glass" material that WczytajOpis and ApplyGlassColour tint.
    int i = model->IndexOf("b_3");
    if (i >= 0) {
        glass3->CopyTrianglesFrom(*model, size_t(i));
        // The part is deleted from the model after copying, so it is not drawn twice.
        model->DeleteObject(size_t(i));
        glass3->SetLibrary(&ModelLibrary);
        glass3->SetUseMeshMaterials(false);
        glass3->UseLibMaterial(&ModelLibrary, "b_3");
        if (Material* m = ModelLibrary.Find("b_3")) {
            m->SetAlphaMode(TextureAlpha::TopLeftPointColorTransparent);
            m->SetTextureMode(TextureMode::Replace);
            m->SetBlending(BlendMode::Transparency);
        }
    }
    i = model->IndexOf("b_2");
    if (i >= 0) {
        glass2->CopyTrianglesFrom(*model, size_t(i));
        model->DeleteObject(size_t(i));
        glass2->SetUseMeshMaterials(false);
        glass2->UseLibMaterial(&GlassLibrary, "glass");
    }
}

void tbusz::CutLights(FreeFormNode* model, std::array<FreeFormNode*, SW_Count>& holders) {
    for (int k = 0; k < SW_Count; ++k) {
        // Every holder is moved under the model, even when the model has no part with that name.
        holders[size_t(k)]->MoveTo(model);
        if (model->IndexOf(kBusLightPartNames[k]) >= 0)
            WytnijSwiatlo(model, holders[size_t(k)], kBusLightPartNames[k]);
    }
}

void tbusz::WytnijSwiatlo(FreeFormNode* model, FreeFormNode* holder, const std::string& name) {
    LogLine("swiatlo " + name);
    int i = model->IndexOf(name);
    if (i < 0) return;
    const MeshObject& part = model->Object(size_t(i));
    holder->SetLibrary(&ModelLibrary);
    // A part with no groups or an unknown material gets no library material on its holder, and
    // this is logged.
    Material* m = part.groups.empty() ? nullptr : ModelLibrary.Find(part.groups[0].materialName);
    if (m) {
        holder->UseLibMaterial(&ModelLibrary, m->Name());
        // The lit variant glows whatever the light.
        if (name.back() == '1') m->SetNoLighting(true);
    } else {
        LogLine("byzydura !");
    }
    holder->CopyTrianglesFrom(*model, size_t(i));
    model->DeleteObject(size_t(i));
}

} // namespace zw
