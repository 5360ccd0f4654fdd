// GlFrame: ordering and drawing of the queued items.
#include "platform/render/GlFrame.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace zw {
namespace {
// Model matrix for particles and HUD quads, whose vertices are already placed where they are
// drawn.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Two items can share one instanced draw only when they use the same material object, the same
// mesh object, the same index range and the same primitive mode; the distance band is not compared
// here, so Prepare checks it separately.
bool GlFrame::SameDraw(const MeshItem& a, const MeshItem& b) {
    return a.material == b.material && a.mesh == b.mesh && a.first == b.first && a.count == b.count &&
           a.mode == b.mode;
}

void GlFrame::Prepare() {
    // Opaque meshes by distance band, material and geometry: equal neighbours
    // (a master and its proxies) become one instanced draw. The draws then go
    // nearest first, so the depth test spares the rasteriser what lies behind.
    order_.resize(opaque_.size());
    // order_ holds indices into opaque_, so sorting moves indices while the items stay where they
    // are.
    std::iota(order_.begin(), order_.end(), size_t(0));
    // Instances are batched within a band of distance, so that far proxies of
    // a master do not go before near walls.
    auto key = [this](size_t i) {
        const MeshItem& m = opaque_[i];
        // The band comes first, so equal draws are neighbours only within one band; the rest of
        // the tuple matches what SameDraw compares.
        return std::make_tuple(m.band, m.material, m.mesh, m.first, m.count, m.mode);
    };
    std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    groups_.clear();
    for (size_t k = 0; k < order_.size();) {
        const MeshItem& it = opaque_[order_[k]];
        // A group starts as one item, and its depth drops to the nearest member's depth below;
        // materials that do not write depth are flagged so their groups sort after the rest.
        DrawGroup g{uint32_t(k), uint32_t(k + 1), it.depth, !it.material->depthWrite};
        while (g.end < order_.size()) {
            const MeshItem& o = opaque_[order_[g.end]];
            if (o.band != it.band || !SameDraw(o, it)) break;
            g.depth = std::min(g.depth, o.depth);
            ++g.end;
        }
        groups_.push_back(g);
        k = g.end;
    }
    // Depth-writing groups (flag false) come first, each set nearest first; stable, so groups at
    // equal depth keep their material order.
    std::stable_sort(groups_.begin(), groups_.end(), [](const DrawGroup& a, const DrawGroup& b) {
        return std::tie(a.noDepthWrite, a.depth) < std::tie(b.noDepthWrite, b.depth);
    });
    matrices_.clear();
    for (DrawGroup& g : groups_) {
        // Each matrix is 16 floats, so this is the instance index where the group's matrices
        // begin.
        uint32_t at = uint32_t(matrices_.size() / 16);
        for (uint32_t k = g.begin; k < g.end; ++k)
            matrices_.insert(matrices_.end(), opaque_[order_[k]].model.m, opaque_[order_[k]].model.m + 16);
        // g.item keeps the opaque_ index of the first member; its mesh and material serve the
        // whole group when drawn.
        g.item = uint32_t(order_[g.begin]);
        // Example: a group over order_ slots 5 to 8 (three items), written after 10 matrices,
        // becomes begin 10, end 13.
        g.end = at + (g.end - g.begin);
        g.begin = at; // from here on: the group's place in the instance buffer
    }

    // Blended meshes and sprites together, far to near.
    blendOrder_.clear();
    // Every blended mesh enters; sprites enter only when their material blends, since opaque
    // sprites are drawn in the opaque pass.
    for (size_t i = 0; i < blended_.size(); ++i) blendOrder_.push_back({blended_[i].depth, false, uint32_t(i)});
    for (size_t i = 0; i < sprites_.size(); ++i)
        if (sprites_[i].material->blend != GlBlend::Opaque)
            blendOrder_.push_back({sprites_[i].depth, true, uint32_t(i)});
    // Larger depth first; stable, so at equal depth meshes stay ahead of sprites, as they were
    // queued.
    std::stable_sort(blendOrder_.begin(), blendOrder_.end(),
                     [](const BlendedRef& a, const BlendedRef& b) { return a.depth > b.depth; });
    // Each mesh's matrix is appended in this far-to-near order, so neighbouring meshes in
    // blendOrder_ have consecutive matrices, which DrawBlended needs to instance them.
    for (BlendedRef& r : blendOrder_) {
        if (r.sprite) continue;
        r.matrix = uint32_t(matrices_.size() / 16);
        const float* m = blended_[r.index].model.m;
        matrices_.insert(matrices_.end(), m, m + 16);
    }
    if (!matrices_.empty()) {
        size_t bytes = matrices_.size() * sizeof(float);
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        // Capacity grows to twice the needed size only when exceeded; the whole store is then
        // respecified each frame before the data is written at offset 0.
        if (bytes > instanceCapacity_) instanceCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), matrices_.data());
    }

    // Sprite quads in drawing order: opaque ones by material, then the blended.
    spriteV_.clear();
    spriteI_.clear();
    spriteRuns_.clear();
    spriteOrder_.clear();
    for (size_t i = 0; i < sprites_.size(); ++i)
        if (sprites_[i].material->blend == GlBlend::Opaque) spriteOrder_.push_back(i);
    // Sorting by material pointer puts equal materials side by side, so the loop below merges them
    // into one run.
    std::stable_sort(spriteOrder_.begin(), spriteOrder_.end(),
                     [this](size_t a, size_t b) { return sprites_[a].material < sprites_[b].material; });
    for (size_t i : spriteOrder_) {
        uint32_t start = uint32_t(spriteI_.size());
        PushSprite(sprites_[i]);
        const RMaterial* m = sprites_[i].material;
        // Each sprite adds 6 indices right after the previous one, so a run of one material just
        // grows by 6.
        if (!spriteRuns_.empty() && spriteRuns_.back().material == m) spriteRuns_.back().indexCount += 6;
        else spriteRuns_.push_back({m->texture, m->blend, false, start, 6, m});
    }
    // Runs below this count are the opaque ones, drawn by DrawOpaque; the blended runs follow
    // them.
    opaqueSpriteRuns_ = spriteRuns_.size();
    const BlendedRef* prev = nullptr;
    for (BlendedRef& r : blendOrder_) {
        if (!r.sprite) {
            prev = &r;
            continue;
        }
        uint32_t start = uint32_t(spriteI_.size());
        PushSprite(sprites_[r.index]);
        const RMaterial* m = sprites_[r.index].material;
        // A blended sprite joins the last run only when the ref just before it in depth order was
        // also a sprite, has the same material and that run is a blended one; otherwise a mesh
        // lies between them and must be drawn in between.
        if (prev && prev->sprite && spriteRuns_.back().material == m && spriteRuns_.size() > opaqueSpriteRuns_) {
            spriteRuns_.back().indexCount += 6;
            // run -1 marks a sprite already covered by an earlier run, so DrawBlended skips it.
            r.run = -1;
        } else {
            spriteRuns_.push_back({m->texture, m->blend, false, start, 6, m});
            r.run = int32_t(spriteRuns_.size() - 1);
        }
        prev = &r;
    }
    // All sprite quads go up in one stream; runs address them by first index and count.
    if (!spriteV_.empty()) spriteMesh_.Stream(spriteV_.data(), spriteV_.size(), spriteI_.data(), spriteI_.size());
}

void GlFrame::DrawOpaque(bool depthWriting) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    ApplyBlend(GlBlend::Opaque, depthWriting);
    const RMaterial* current = nullptr;
    for (const DrawGroup& g : groups_) {
        // Each call draws one of two sets: with depthWriting true the groups whose material writes
        // depth, with false the others.
        if (g.noDepthWrite == depthWriting) continue;
        const MeshItem& it = opaque_[g.item];
        if (it.material != current) {
            ApplyMaterial(*it.material);
            current = it.material;
        }
        DrawMeshItem(it, g.begin, int(g.end - g.begin));
    }
    // Opaque sprite runs are drawn only in the depth-writing pass.
    if (depthWriting)
        for (size_t r = 0; r < opaqueSpriteRuns_; ++r) DrawSpriteRun(spriteRuns_[r]);
}

void GlFrame::DrawBlended() {
    const RMaterial* current = nullptr;
    for (size_t k = 0; k < blendOrder_.size();) {
        const BlendedRef& r = blendOrder_[k];
        if (r.sprite) {
            if (r.run >= 0) DrawSpriteRun(spriteRuns_[size_t(r.run)]);
            // Clearing current makes the next mesh re-apply its material and blend after a sprite
            // run.
            current = nullptr;
            ++k;
            continue;
        }
        // Neighbours in depth order with the same geometry and material (panes
        // of one building) are one instanced draw: their matrices follow each other.
        const MeshItem& it = blended_[r.index];
        size_t end = k + 1;
        // A sprite ends the batch, since it must be drawn between meshes in depth order.
        while (end < blendOrder_.size() && !blendOrder_[end].sprite) {
            const MeshItem& o = blended_[blendOrder_[end].index];
            if (!SameDraw(o, it)) break;
            ++end;
        }
        if (it.material != current) {
            ApplyMaterial(*it.material);
            ApplyBlend(it.material->blend, false);
            current = it.material;
        }
        // r.matrix is the first of end - k consecutive matrices written in Prepare.
        DrawMeshItem(it, r.matrix, int(end - k));
        k = end;
    }
}

void GlFrame::DrawParticles() {
    if (particleI_.empty()) return;
    particleMesh_.Stream(particleV_.data(), particleV_.size(), particleI_.data(), particleI_.size());
    // Built on each call: additive, unlit, textured with the particle picture, without depth test.
    RMaterial m;
    m.diffuse = {1, 1, 1, 1};
    m.texture = &particleTexture_;
    m.blend = GlBlend::Additive;
    m.unlit = true;
    m.depthTest = false;
    ApplyMaterial(m);
    ApplyBlend(GlBlend::Additive, false);
    // Vertex colours carry each particle's own colour.
    glUniform1i(world_->useVertexColor, 1);
    SetConstantModel(kIdentity);
    particleMesh_.Draw(0, uint32_t(particleI_.size()), 0, 0, 0, stats_);
}

void GlFrame::DrawHud() {
    if (hudI_.empty()) return;
    hudMesh_.Stream(hudV_.data(), hudV_.size(), hudI_.data(), hudI_.size());
    hud_.program.Use();
    glUniform2f(hud_.screen, float(p_.hudWidth), float(p_.hudHeight));
    glUniform1i(hud_.texture, 0);
    // HUD quads go over everything, in queue order, with either winding.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetConstantModel(kIdentity);
    // Each run sets its own blend, whether it is textured, and whether its texture is
    // single-channel.
    for (const QuadRun& r : hudRuns_) {
        ApplyBlend(r.blend, false);
        glUniform1i(hud_.hasTexture, r.texture != nullptr);
        glUniform1i(hud_.alphaTexture, r.alphaTexture);
        if (r.texture) r.texture->Bind(0);
        hudMesh_.Draw(r.firstIndex, r.indexCount, 0, 0, 0, stats_);
    }
}

} // namespace zw
