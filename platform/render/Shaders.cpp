/*
 * Builds the GLSL programs the renderer draws with: one world vertex and fragment source turned
 * into eight variants, and a HUD pair. Each world source gets a prefix from Defines whose
 * ALPHA_TEST, TEXTURED and FOG switches come from the kind bits, so the preprocessor removes code
 * the variant does not need. The two constructors compile their program first, then look up every
 * uniform location once and keep it for the renderer to set each frame.
 */
#include "platform/render/Shaders.h"

#include <string>

namespace zw {
namespace {

// Lighting and fog per vertex, as fixed-function pipelines did: the
// fragment stage, which a software rasteriser runs for every pixel, only
// samples, tests and mixes.
const char* kWorldVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform vec3 uLightPos;
uniform bool uPointLight;
uniform vec4 uDiffuse;
uniform vec4 uAmbient;
uniform vec4 uEmission;
uniform bool uLighting;
uniform vec3 uLightDir;
uniform vec4 uLightDiffuse;
uniform vec4 uLightAmbient;
uniform bool uUseVertexColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec2 vUv;
out vec4 vColor;
#if FOG
out float vFog;
#endif
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    vec4 base = uUseVertexColor ? aColor : uDiffuse;
    vec4 c = base;
    if (uLighting) {
        vec3 n = normalize(mat3(aModel) * aNormal);
        vec3 l = uPointLight ? normalize(uLightPos - world.xyz) : -uLightDir;
        float d = abs(dot(n, l));
        c.rgb = base.rgb * (uLightAmbient.rgb + uAmbient.rgb * 0.2 + d * uLightDiffuse.rgb) + uEmission.rgb;
    }
    vColor = c;
    vUv = aUv;
#if FOG
    float depth = length((uView * world).xyz);
    vFog = clamp((uFogEnd - depth) / max(uFogEnd - uFogStart, 0.0001), 0.0, 1.0);
#endif
}
)";

// ALPHA_TEST, TEXTURED and FOG are defined to 1 or 0: a shader that may
// discard loses the rasteriser's early depth test, so opaque pictures get the
// one without, and a software rasteriser pays for every branch, varying and
// mix on every pixel.
const char* kWorldFs = R"(
in vec2 vUv;
in vec4 vColor;
#if FOG
in float vFog;
#endif
uniform sampler2D uTexture;
uniform float uAlphaTest;
uniform vec4 uFogColor;
out vec4 outColor;
void main() {
    vec4 c = vColor;
#if TEXTURED
    c *= texture(uTexture, vUv);
#endif
#if ALPHA_TEST
    if (c.a <= uAlphaTest) discard;
#endif
#if FOG
    c.rgb = mix(uFogColor.rgb, c.rgb, vFog);
#endif
    outColor = c;
}
)";

// The prefix has to come before the shader text because #version must be the first line of a GLSL
// source. Defines(true, false, true) gives ALPHA_TEST 1, TEXTURED 0 and FOG 1. Both stages receive
// the same prefix, so vFog is declared as an output and as an input together or not at all.
std::string Defines(bool alphaTest, bool textured, bool fog) {
    return std::string("#version 330 core\n#define ALPHA_TEST ") + (alphaTest ? "1" : "0") + "\n#define TEXTURED " +
           (textured ? "1" : "0") + "\n#define FOG " + (fog ? "1" : "0") + "\n";
}

// aPos is in pixels with y growing downward. On an 800x600 screen the point (400, 150) maps to x =
// 400/800*2-1 = 0 and y = 1-150/600*2 = 0.5. Clip z is always 0.
const char* kHudVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// With uAlphaTexture the red channel acts only as coverage and the vertex colour stays as it is.
// Otherwise a texture multiplies all four channels. Any fragment that ends with alpha 0 or less is
// discarded.
const char* kHudFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uHasTexture;
uniform bool uAlphaTexture;
out vec4 outColor;
void main() {
    vec4 c = vColor;
    if (uAlphaTexture) c.a *= texture(uTexture, vUv).r;
    else if (uHasTexture) c *= texture(uTexture, vUv);
    if (c.a <= 0.0) discard;
    outColor = c;
}
)";

} // namespace

// The kind is a sum of the Kind bits. For example, 5 = AlphaTested|Fogged gives an alpha-tested,
// untextured, fogged variant. kind & Textured evaluates to 2 or 0, which becomes true or false.
// The defines are built twice so the vertex and fragment stages get the same switches.
WorldProgram::WorldProgram(int kind)
    : program((Defines(kind & AlphaTested, kind & Textured, kind & Fogged) + kWorldVs).c_str(),
              (Defines(kind & AlphaTested, kind & Textured, kind & Fogged) + kWorldFs).c_str(), "world") {
    // The program member is built in the initialiser list, so it is already linked here. In
    // variants where FOG or TEXTURED is 0, uniforms such as uFogStart or uTexture are compiled
    // out, and their lookup returns -1. OpenGL ignores uniform updates sent to location -1.
    GLuint p = program.Id();
    viewProj = glGetUniformLocation(p, "uViewProj");
    view = glGetUniformLocation(p, "uView");
    diffuse = glGetUniformLocation(p, "uDiffuse");
    ambient = glGetUniformLocation(p, "uAmbient");
    emission = glGetUniformLocation(p, "uEmission");
    lighting = glGetUniformLocation(p, "uLighting");
    lightDir = glGetUniformLocation(p, "uLightDir");
    lightDiffuse = glGetUniformLocation(p, "uLightDiffuse");
    lightAmbient = glGetUniformLocation(p, "uLightAmbient");
    lightPos = glGetUniformLocation(p, "uLightPos");
    pointLight = glGetUniformLocation(p, "uPointLight");
    texture = glGetUniformLocation(p, "uTexture");
    useVertexColor = glGetUniformLocation(p, "uUseVertexColor");
    alphaTest = glGetUniformLocation(p, "uAlphaTest");
    fogStart = glGetUniformLocation(p, "uFogStart");
    fogEnd = glGetUniformLocation(p, "uFogEnd");
    fogColor = glGetUniformLocation(p, "uFogColor");
}

// The HUD program has no variants, and its sources already carry their own #version line.
HudProgram::HudProgram() : program(kHudVs, kHudFs, "hud") {
    GLuint p = program.Id();
    screen = glGetUniformLocation(p, "uScreen");
    texture = glGetUniformLocation(p, "uTexture");
    hasTexture = glGetUniformLocation(p, "uHasTexture");
    alphaTexture = glGetUniformLocation(p, "uAlphaTexture");
}

} // namespace zw
