/*
 * Collects one frame's draws between Begin and End and issues them in a fixed order. Begin stores
 * the parameters and empties every queue while keeping its capacity; the Add calls turn items into
 * mesh entries sorted by blend, sprite entries, or particle and HUD vertices with indices built on
 * the spot. End clears the window, loads the per-frame uniforms into every world program, then
 * draws opaque, background, blended, particle and HUD passes. Material state reaches GL through
 * ApplyMaterial and ApplyBlend, which pick one of the world programs by a three-bit kind and cache
 * the one in use in world_.
 */
#include "platform/render/GlFrame.h"

#include <algorithm>
#include <cmath>

namespace zw {
namespace {

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void SetColor(GLint loc, const Color& c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }

// Clamps to [0, 1] and rounds: 0.5 gives 127.5 + 0.5, stored as 128.
uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The binary exponent of the squared distance: 100 gives 6, since 64 <= 100 < 128; anything below
// 1 gives 0, so a band spans a factor of two.
int Band(float distanceSq) { return std::ilogb(std::max(distanceSq, 1.0f)); }

float DistanceSq(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    return Dot(d, d);
}

} // namespace

GlFrame::GlFrame() {
    // The reserve keeps emplace_back from moving the programs, and the vector is never resized
    // afterwards, so world_ and other pointers into it stay valid.
    programs_.reserve(WorldProgram::KindCount);
    for (int k = 0; k < WorldProgram::KindCount; ++k) programs_.emplace_back(k);
    world_ = &programs_[0];
    glGenBuffers(1, &instances_);
    // Point-light particles: a soft round spot.
    const int n = 32;
    std::vector<uint8_t> spot(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            // Alpha falls from 1 at the centre to 0 at radius 1 in [-1, 1] units; squaring it
            // softens the edge, and the corners get 0.
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* px = &spot[(size_t(y) * n + x) * 4];
            px[0] = px[1] = px[2] = 255;
            px[3] = Byte(a * a);
        }
    particleTexture_.UploadRgba(spot.data(), n, n, false, false);
}

void GlFrame::Begin(const FrameParams& p) {
    p_ = p;
    viewProj_ = p.projection * p.view;
    // Rows 0 and 1 of the view matrix: the world-space axes that particles and sprites are spread
    // along so they face the camera.
    camRight_ = Vec3{p.view(0, 0), p.view(0, 1), p.view(0, 2)};
    camUp_ = Vec3{p.view(1, 0), p.view(1, 1), p.view(1, 2)};
    stats_ = DrawStats{};
    background_.clear();
    opaque_.clear();
    blended_.clear();
    sprites_.clear();
    particleV_.clear();
    particleI_.clear();
    hudV_.clear();
    hudI_.clear();
    hudRuns_.clear();
}

void GlFrame::AddBackground(GlMesh* mesh, uint32_t first, uint32_t count, const RMaterial* m, const Mat4& model) {
    background_.push_back({mesh, first, count, m, model, 0, GL_TRIANGLES, 0});
}

void GlFrame::AddMesh(GlMesh* mesh, uint32_t first, uint32_t count, const RMaterial* m, const Mat4& model,
                      float distanceSq) {
    // A negative distanceSq asks for the model origin's distance from the eye, which needs p_ from
    // Begin; the material pointer is kept until End draws.
    float d = distanceSq >= 0 ? distanceSq : DistanceSq(model.Origin(), p_.eye);
    MeshItem it{mesh, first, count, m, model, d, GL_TRIANGLES, Band(d)};
    (m->blend == GlBlend::Opaque ? opaque_ : blended_).push_back(it);
}

void GlFrame::AddLines(GlMesh* mesh, uint32_t first, uint32_t count, const RMaterial* m, const Mat4& model) {
    float d = DistanceSq(model.Origin(), p_.eye);
    MeshItem it{mesh, first, count, m, model, d, GL_LINES, Band(d)};
    (m->blend == GlBlend::Opaque ? opaque_ : blended_).push_back(it);
}

void GlFrame::AddSprite(const Vec3& centre, float width, float height, float rotationDeg, const RMaterial* m) {
    sprites_.push_back({centre, width, height, rotationDeg, m, DistanceSq(centre, p_.eye)});
}

void GlFrame::AddParticle(const Vec3& c, float size, const Color& col) {
    uint32_t base = uint32_t(particleV_.size());
    float h = size / 2;
    const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (auto& k : corner) {
        // Each corner is offset by half the size along the camera's right and up, and the -1..1
        // corner maps to 0..1 in the texture.
        Vec3 p = c + camRight_ * (k[0] * h) + camUp_ * (k[1] * h);
        GlVertex v;
        v.px = p.x, v.py = p.y, v.pz = p.z;
        v.u = (k[0] + 1) / 2, v.v = (k[1] + 1) / 2;
        v.r = Byte(col.r), v.g = Byte(col.g), v.b = Byte(col.b), v.a = Byte(col.a);
        particleV_.push_back(v);
    }
    // Two triangles, 0-1-2 and 0-2-3, cover the quad.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) particleI_.push_back(base + i);
}

void GlFrame::AddHudRun(const GlTexture* t, GlBlend b, bool alphaTexture, const RMaterial* m, uint32_t start) {
    if (!hudRuns_.empty()) {
        QuadRun& last = hudRuns_.back();
        // A run with the same texture, blend and alpha flag is extended to the current index end,
        // keeping the material of the run it extends.
        if (last.texture == t && last.blend == b && last.alphaTexture == alphaTexture) {
            last.indexCount = uint32_t(hudI_.size()) - last.firstIndex;
            return;
        }
    }
    // Otherwise a new run covers the indices from start to the end of hudI_.
    hudRuns_.push_back({t, b, alphaTexture, start, uint32_t(hudI_.size()) - start, m});
}

void GlFrame::AddHudQuad(float cx, float cy, float w, float h, float rotationDeg, const RMaterial* m) {
    uint32_t start = uint32_t(hudI_.size()), base = uint32_t(hudV_.size());
    float a = rotationDeg * kDegToRad, cs = std::cos(a), sn = std::sin(a);
    // Corners from the top-left, clockwise on screen; v is 1 at the picture's top.
    const float corner[4][4] = {{-0.5f, -0.5f, 0, 1}, {0.5f, -0.5f, 1, 1}, {0.5f, 0.5f, 1, 0}, {-0.5f, 0.5f, 0, 0}};
    for (auto& k : corner) {
        float x = k[0] * w, y = k[1] * h;
        GlVertex v;
        // Positive rotation turns the item counter-clockwise as seen (y runs down).
        v.px = cx + x * cs + y * sn;
        // x' = x cos + y sin, y' = y cos - x sin; at 90 degrees the corner (w/2, 0) moves to (0,
        // -w/2), up on screen.
        v.py = cy - x * sn + y * cs;
        v.u = k[2], v.v = k[3];
        // The quad's vertex colour is the material's diffuse colour.
        v.r = Byte(m->diffuse.r), v.g = Byte(m->diffuse.g), v.b = Byte(m->diffuse.b), v.a = Byte(m->diffuse.a);
        hudV_.push_back(v);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) hudI_.push_back(base + i);
    AddHudRun(m->texture, m->blend, false, m, start);
}

void GlFrame::AddHudText(const FontAtlas& font, float x, float y, std::string_view text, const Color& c,
                         HudAlign align) {
    uint32_t start = uint32_t(hudI_.size());
    float penX = std::floor(x);
    if (align != HudAlign::Left) {
        float w = float(font.TextWidth(text));
        // Centre steps back half the width, rounded down, and right the whole width: text 50
        // pixels wide centred at x = 100.7 starts at 75.
        penX -= align == HudAlign::Center ? std::floor(w / 2) : w;
    }
    // y is the top of the line; the baseline lies the font's ascender below it.
    float baseline = std::floor(y) + float(font.Ascender());
    uint8_t r = Byte(c.r), g = Byte(c.g), b = Byte(c.b), al = Byte(c.a);
    for (unsigned char ch : text) {
        const Glyph& gl = font.Of(ch);
        // Glyphs with no size, such as a space, only move the pen on.
        if (gl.width > 0 && gl.height > 0) {
            float x0 = penX + float(gl.left), y0 = baseline - float(gl.top);
            float x1 = x0 + float(gl.width), y1 = y0 + float(gl.height);
            uint32_t base = uint32_t(hudV_.size());
            const float q[4][4] = {{x0, y0, gl.u0, gl.v0}, {x1, y0, gl.u1, gl.v0}, {x1, y1, gl.u1, gl.v1},
                                   {x0, y1, gl.u0, gl.v1}};
            for (auto& k : q) {
                GlVertex v;
                v.px = k[0], v.py = k[1], v.u = k[2], v.v = k[3];
                v.r = r, v.g = g, v.b = b, v.a = al;
                hudV_.push_back(v);
            }
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) hudI_.push_back(base + i);
        }
        penX += float(gl.advance);
    }
    // A run is added only when some glyph produced a quad; text marks the texture as alpha-only
    // and carries no material.
    if (hudI_.size() > start) AddHudRun(&font.Texture(), GlBlend::Transparent, true, nullptr, start);
}

void GlFrame::ApplyBlend(GlBlend b, bool depthWrite) {
    if (b == GlBlend::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // Additive adds the source colour scaled by its alpha; transparent mixes it over what is
        // there.
        glBlendFunc(GL_SRC_ALPHA, b == GlBlend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
}

void GlFrame::UseWorld(const RMaterial& m) {
    // The three flags form the index into programs_; alpha testing needs both a frame threshold of
    // 0 or more and a material that may discard.
    int kind = (p_.alphaTest >= 0 && m.mayDiscard ? WorldProgram::AlphaTested : 0) |
               (m.texture ? WorldProgram::Textured : 0) | (fogNow_ ? WorldProgram::Fogged : 0);
    WorldProgram* w = &programs_[size_t(kind)];
    // Switching programs only on change spares a glUseProgram per draw.
    if (w == world_) return;
    world_ = w;
    world_->program.Use();
}

void GlFrame::ApplyMaterial(const RMaterial& m) {
    // The program is picked first, since the uniforms that follow go to world_.
    UseWorld(m);
    SetColor(world_->diffuse, m.diffuse);
    SetColor(world_->ambient, m.ambient);
    SetColor(world_->emission, m.emission);
    glUniform1i(world_->lighting, p_.lighting && !m.unlit);
    glUniform1i(world_->useVertexColor, m.vertexColors);
    if (m.texture) {
        // Unit 0 matches the sampler uniform that SetFrameUniforms sets to 0.
        m.texture->Bind(0);
        m.texture->UseFilters(m.linearMin, m.linearMag);
    }
    // Added light fades into black, not into the fog's colour.
    SetColor(world_->fogColor, m.blend == GlBlend::Additive ? Color{0, 0, 0, 1} : p_.fogColor);
    if (m.twoSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    if (m.depthTest) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
}

void GlFrame::DrawMeshItem(const MeshItem& it, size_t matrixIndex, int instances) {
    // Each matrix takes 64 bytes of the instance buffer, 16 floats of 4 bytes, hence the byte
    // offset.
    it.mesh->Draw(it.first, it.count, instances_, matrixIndex * 64, instances, stats_, it.mode);
}

void GlFrame::PushSprite(const SpriteItem& s) {
    float a = s.rotation * kDegToRad, cs = std::cos(a), sn = std::sin(a);
    // The camera's right and up are turned by the rotation within the view plane, so the sprite
    // spins about the line of sight.
    Vec3 right = camRight_ * cs + camUp_ * sn, up = camUp_ * cs - camRight_ * sn;
    uint32_t base = uint32_t(spriteV_.size());
    const float corner[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (auto& k : corner) {
        Vec3 p = s.centre + right * (k[0] * s.width) + up * (k[1] * s.height);
        GlVertex v;
        v.px = p.x, v.py = p.y, v.pz = p.z;
        v.nx = -p_.view(2, 0), v.ny = -p_.view(2, 1), v.nz = -p_.view(2, 2);
        v.u = k[0] + 0.5f, v.v = k[1] + 0.5f;
        spriteV_.push_back(v);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) spriteI_.push_back(base + i);
}

void GlFrame::DrawSpriteRun(const QuadRun& r) {
    ApplyMaterial(*r.material);
    // Only an opaque run may write depth, and then only when its material allows it.
    ApplyBlend(r.blend, r.blend == GlBlend::Opaque && r.material->depthWrite);
    // The sprite vertices already lie in world space, so the model matrix is the identity.
    SetConstantModel(kIdentity);
    spriteMesh_.Draw(r.firstIndex, r.indexCount, 0, 0, 0, stats_);
}

void GlFrame::End() {
    glViewport(0, 0, p_.viewportWidth, p_.viewportHeight);
    glDisable(GL_SCISSOR_TEST);
    // glClear leaves depth alone while the depth mask is off, so it is switched on first.
    glDepthMask(GL_TRUE);
    glClearColor(p_.background.r, p_.background.g, p_.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Each program gets the frame's uniforms once; the loop leaves the last one in use, which the
    // next line records.
    for (WorldProgram& w : programs_) SetFrameUniforms(w);
    world_ = &programs_.back(); // the last one set, in use
    fogNow_ = p_.fog;

    // The opaque pass is split: depth-writing items first, then the sky in the gaps they left,
    // then items that do not write depth.
    Prepare();
    DrawOpaque(true);
    DrawBackground();
    DrawOpaque(false);
    DrawBlended();
    DrawParticles();
    DrawHud();
    // Depth writes, blending and the vertex array binding are reset for whatever draws after the
    // frame.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlFrame::SetFrameUniforms(WorldProgram& w) {
    w.program.Use();
    glUniformMatrix4fv(w.viewProj, 1, GL_FALSE, viewProj_.m);
    glUniformMatrix4fv(w.view, 1, GL_FALSE, p_.view.m);
    // The light direction is normalised here, so callers may pass any length.
    Vec3 ld = Normalized(p_.lightDir);
    glUniform3f(w.lightDir, ld.x, ld.y, ld.z);
    glUniform3f(w.lightPos, p_.lightPos.x, p_.lightPos.y, p_.lightPos.z);
    glUniform1i(w.pointLight, p_.pointLight);
    SetColor(w.lightDiffuse, p_.lightDiffuse);
    SetColor(w.lightAmbient, p_.lightAmbient);
    glUniform1i(w.texture, 0);
    glUniform1i(w.useVertexColor, 0);
    glUniform1f(w.alphaTest, p_.alphaTest);
    glUniform1f(w.fogStart, p_.fogStart);
    glUniform1f(w.fogEnd, p_.fogEnd);
}

void GlFrame::DrawBackground() {
    // The sky lies on the far plane (a depth range of [1, 1]: moving the
    // vertices there instead breaks clipping at the eye), so it shows only
    // where nothing was drawn; its layers keep their order, none writes depth.
    glDepthFunc(GL_LEQUAL);
    glDepthRange(1, 1);
    // With fogNow_ off, UseWorld picks the unfogged programs until it is restored below.
    fogNow_ = false; // the background has no fog
    for (const MeshItem& it : background_) {
        ApplyMaterial(*it.material);
        // Depth testing is forced on whatever the material says, so the sky stays behind what is
        // already drawn.
        glEnable(GL_DEPTH_TEST);
        ApplyBlend(it.material->blend, false);
        // Moving the model to the eye keeps the sky centred on the camera however far it travels.
        Mat4 m = Mat4::Translation(p_.eye) * it.model;
        SetConstantModel(m.m);
        it.mesh->Draw(it.first, it.count, 0, 0, 0, stats_);
    }
    glDepthRange(0, 1);
    fogNow_ = p_.fog;
}

} // namespace zw
