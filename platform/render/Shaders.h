#pragma once
// The renderer's programs: the world's (meshes, instanced proxies, sprites,
// terrain, sky, particles) in four kinds (with and without the alpha test,
// with and without a picture), and the HUD's.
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
    GLint texture, alphaTest, fogOn, fogStart, fogEnd, fogColor, useVertexColor;
    bool alphaTested; // drops fragments at or below the alpha test
    bool textured;    // modulates by the bound picture
    WorldProgram(bool alphaTested, bool textured);
};

struct HudProgram {
    GlProgram program;
    GLint screen, texture, hasTexture, alphaTexture;
    HudProgram();
};

} // namespace zw
