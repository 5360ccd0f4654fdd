// Mesh-script objects: a group of triangle meshes built from a small text
// script (vertices, four-cornered faces, a texture, texture coordinates and a
// colour).
#include "city/tmiasto.h"
#include "platform/format/LineReader.h"
#include "platform/scene/MeshNode.h"

#include <array>
#include <string>

namespace zw {

namespace {

// The texture coordinate is set on its own by index, so it may be given before or after the
// vertex's position.
struct ScriptVertex {
    Vec3 position;
    Vec2 texCoord;
};

// The builder open while a script is read.
struct ScriptBuilder {
    // Stays false until the first CreateMeshBuilder; every command before it is skipped.
    bool active = false;
    MeshNode* mesh = nullptr;
    std::array<ScriptVertex, kScriptMaxVertices> vertices{};
    int vertexCount = 0;
    // Each face takes two slots, so one builder holds at most 32 faces (64 triangles).
    std::array<std::array<uint16_t, 3>, kScriptMaxVertices> triangles{};
    int triangleCount = 0;
};

// Only logs the refusal; unlike route errors, nothing is added to the city's error list.
void Reject(const LineReader& in, const std::string& why) {
    in.LogPart(" " + why + ": command ignored");
}

// Scripts list corners clockwise seen from outside; the scene's front side is
// counter-clockwise, so each triangle goes in as (a, c, b) and its normal
// points out.
void Finish(ScriptBuilder& b, const Color& colour, const LineReader& in) {
    // A builder without triangles adds no vertices and leaves its material untouched.
    if (b.triangleCount == 0 || !b.mesh) return;
    MeshNode& mesh = *b.mesh;
    mesh.SetMode(MeshNode::Mode::Triangles);
    Material& own = mesh.Mat().Own();
    for (int t = 0; t < b.triangleCount; ++t) {
        const auto& tri = b.triangles[size_t(t)];
        // Face indices are only range-checked when added, since faces may come before their
        // vertices; here they must name vertices that were actually added.
        if (tri[0] >= b.vertexCount || tri[1] >= b.vertexCount || tri[2] >= b.vertexCount) {
            in.Log("a face names a vertex the builder does not have: triangle " + std::to_string(t) +
                   " left out");
            continue;
        }
        for (uint16_t k : {tri[0], tri[2], tri[1]}) {
            const ScriptVertex& v = b.vertices[k];
            mesh.AddVertex(v.position, Vec3{0, 0, 0}, colour, v.texCoord);
        }
    }
    // The one colour fills every channel of the mesh's own material and is also each vertex's
    // colour.
    own.SetAmbient(colour);
    own.SetDiffuse(colour);
    own.SetSpecular(colour);
    own.SetEmission(colour);
    // Vertices are added with zero normals; the normals are computed here from the wound
    // triangles.
    mesh.CalcNormals();
}

} // namespace

SceneNode* tmiasto::WczytajSkrypt(const std::string& path, float x, float y, float z, float turn, float sx,
                                  float sy, float sz) {
    if (!SceneRoot) return nullptr;
    LineReader in = LineReader::FromFile(path, Log);
    SceneNode* group = SceneRoot->Add<SceneNode>();
    group->SetPosition(x, y, z);
    group->SetTurnAngle(turn);
    group->SetScale(sx, sy, sz);
    ScriptBuilder b;
    // Scripts never give an alpha; a script without a colour is white.
    Color colour{1, 1, 1, 1};
    while (!in.Eof()) {
        in.Next();
        ScriptCommand c = ParseScriptLine(in);
        if (c.joinedValue) in.LogPart(" warning: a value after the last one was joined onto it");
        // Until a builder is opened, every command, including unknown lines, only closes the line.
        if (c.op != ScriptOp::CreateMeshBuilder && !b.active) {
            in.Ok();
            continue;
        }
        switch (c.op) {
        case ScriptOp::None:
            break;
        case ScriptOp::CreateMeshBuilder:
            // The previous builder is finished here only if it had vertices. The colour is not
            // reset, so it carries over to the new builder.
            if (b.vertexCount > 0) Finish(b, colour, in);
            b.active = true;
            b.vertexCount = 0;
            b.triangleCount = 0;
            b.vertices = {};
            // Each builder gets a new mesh child of the group, even when the previous one stayed
            // empty.
            b.mesh = group->Add<MeshNode>();
            b.mesh->Clear();
            break;
        case ScriptOp::AddVertex:
            if (b.vertexCount >= kScriptMaxVertices) {
                Reject(in, "more than 65 vertices in one builder");
                break;
            }
            b.vertices[size_t(b.vertexCount++)].position = Vec3{c.f[0], c.f[1], c.f[2]};
            break;
        case ScriptOp::AddFace:
        case ScriptOp::AddFace2: {
            bool ok = true;
            for (int idx : c.i)
                ok = ok && idx >= 0 && idx < kScriptMaxVertices;
            if (!ok) {
                Reject(in, "a vertex index outside 0..64");
                break;
            }
            // For example, a count of 64 plus 2 exceeds 65, so a 33rd face is refused.
            if (b.triangleCount + 2 > kScriptMaxVertices) {
                Reject(in, "more than 65 triangles in one builder");
                break;
            }
            auto u = [&](int k) { return uint16_t(c.i[size_t(k)]); };
            // The quad a, b, c, d splits along its a-c diagonal into (a, b, c) and (a, c, d).
            b.triangles[size_t(b.triangleCount++)] = {u(0), u(1), u(2)};
            b.triangles[size_t(b.triangleCount++)] = {u(0), u(2), u(3)};
            break;
        }
        case ScriptOp::LoadTexture: {
            // Texture materials are shared by name across all scripts, so each texture file is
            // loaded only once.
            Material* m = ScriptMaterials.Find(c.text);
            if (!m) {
                m = ScriptMaterials.Add(c.text);
                m->SetTextureEnabled(true);
                m->LoadTexture(c.text);
            }
            m->SetTextureEnabled(true);
            b.mesh->UseLibMaterial(&ScriptMaterials, c.text);
            break;
        }
        case ScriptOp::SetTextureCoordinates:
            if (c.i[0] < 0 || c.i[0] >= kScriptMaxVertices) {
                Reject(in, "a vertex index outside 0..64");
                break;
            }
            b.vertices[size_t(c.i[0])].texCoord = Vec2{c.f[1], c.f[2]};
            break;
        case ScriptOp::SetColor:
            // Colour values are read on a scale of 64: 64 gives 1.0 and 32 gives 0.5.
            colour = Color{c.f[0] / 64, c.f[1] / 64, c.f[2] / 64, 1};
            // Switches the mesh to its own material, which Finish fills with the colour; a later
            // LoadTexture switches it back to the library material.
            b.mesh->UseOwnMaterial();
            break;
        }
        in.Ok();
    }
    // Finishes the last builder even without vertices; Finish then does nothing if it has no
    // triangles.
    if (b.active) Finish(b, colour, in);
    return group;
}

} // namespace zw
