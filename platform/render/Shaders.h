#pragma once
// The renderer's programs: the world's (meshes, instanced proxies, sprites,
// terrain, sky, particles) in eight kinds (with and without the alpha test,
// a picture, fog), and the HUD's.
#include "platform/render/GlProgram.h"

namespace zw {

// Vertex attribute locations shared by every mesh buffer.
namespace attr {
constexpr GLuint Position = 0, Normal = 1, TexCoord = 2, Color = 3, Model = 4; // Model: 4..7 (mat4)
}

struct WorldProgram {
    GlProgram program;
    GLint viewProj, view, diffuse, ambient, emission, lighting, lightDir, lightDiffuse, lightAmbient;
    GLint lightPos, pointLight;
    GLint texture, alphaTest, fogStart, fogEnd, fogColor, useVertexColor;
    // The kind: bits of what the program does.
    enum Kind { AlphaTested = 1, Textured = 2, Fogged = 4, KindCount = 8 };
    explicit WorldProgram(int kind);
};

struct HudProgram {
    GlProgram program;
    GLint screen, texture, hasTexture, alphaTexture;
    HudProgram();
};

} // namespace zw
