#include "platform/GlRenderer.h"

#include <algorithm>
#include <functional>

#include "engine/Material.h"
#include "engine/Mesh.h"
#include "platform/Gl.h"
#include "platform/GlHelpers.h"

// The opaque world in instanced runs, front to back; the scenery cut round the pits; the
// see-through draws back to front.
namespace platform {

void GlRenderer::addOpaque(const engine::Mesh* mesh, const engine::Material* material,
                           const engine::Mat4& m, float depth) {
    // Direct draws come in runs of one mesh and material (a plant kind): the last group first.
    if (mGroupsUsed > 0 && mGroups[mLastGroup].mesh == mesh &&
        mGroups[mLastGroup].material == material) {
        mGroups[mLastGroup].matrices.push_back(m);
        mGroups[mLastGroup].depths.push_back(depth);
        return;
    }
    const std::pair<const void*, const void*> key{mesh, material};
    auto it = mGroupIndex.find(key);
    size_t index;
    if (it == mGroupIndex.end()) {
        index = mGroupsUsed++;
        if (index >= mGroups.size()) mGroups.emplace_back();
        mGroups[index].mesh = mesh;
        mGroups[index].material = material;
        mGroups[index].matrices.clear();
        mGroups[index].depths.clear();
        mGroupIndex.emplace(key, index);
    } else {
        index = it->second;
    }
    mGroups[index].matrices.push_back(m);
    mGroups[index].depths.push_back(depth);
    mLastGroup = index;
}

void GlRenderer::sortFrontToBack() {
    mGroupOrder.clear();
    for (size_t i = 0; i < mGroupsUsed; ++i) {
        Group& g = mGroups[i];
        if (g.matrices.empty()) continue;
        mGroupOrder.push_back(i);
        g.nearest = *std::min_element(g.depths.begin(), g.depths.end());
        if (std::is_sorted(g.depths.begin(), g.depths.end())) continue;
        mByDepth.clear();
        for (size_t k = 0; k < g.depths.size(); ++k)
            mByDepth.emplace_back(g.depths[k], static_cast<std::uint32_t>(k));
        // Equal depths keep their order, so that the picture does not flicker.
        std::stable_sort(mByDepth.begin(), mByDepth.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        mSorted.clear();
        for (const auto& [depth, k] : mByDepth)
            mSorted.push_back(g.matrices[k]);
        // Copied back, not swapped: a swap would hand every group in turn the largest
        // group's capacity, and all of them would keep it.
        std::copy(mSorted.begin(), mSorted.end(), g.matrices.begin());
        for (size_t k = 0; k < mByDepth.size(); ++k)
            g.depths[k] = mByDepth[k].first;
    }
    std::stable_sort(mGroupOrder.begin(), mGroupOrder.end(), [this](size_t a, size_t b) {
        return mGroups[a].nearest < mGroups[b].nearest;
    });
}


void GlRenderer::drawRuns(const std::vector<Run>& runs) {
    // One upload of every matrix of the runs; each run draws its own range of it.
    mUpload.clear();
    mPieces.clear();
    for (const Run& r : runs) {
        mPieces.push_back(Piece{&r, mUpload.size(), r.count});
        mUpload.insert(mUpload.end(), r.matrices, r.matrices + r.count);
    }
    if (mUpload.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
    if (mUpload.size() > mInstanceCapacity) mInstanceCapacity = mUpload.size() * 2;
    // A fresh store each time, so the driver need not wait for draws still reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mInstanceCapacity * sizeof(engine::Mat4)),
                 nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(mUpload.size() * sizeof(engine::Mat4)), mUpload.data());
    bool culling = true;
    // A pit's surface sets the stencil where it shows; cut scenery is drawn where it is not set.
    enum class Stencil { Off, Mark, Cut } stencil = Stencil::Off;
    for (const Piece& p : mPieces) {
        const GpuMesh* gm = gpuMesh(*p.run->mesh);
        if (!gm || p.count == 0) continue;
        if (p.run->mesh->twoSided == culling) {
            culling = !culling;
            if (culling)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        glBindVertexArray(gm->vao);
        glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(
                2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(engine::Mat4),
                reinterpret_cast<void*>(p.base * sizeof(engine::Mat4) + c * sizeof(engine::Vec4)));
        const engine::Material& material = *p.run->material;
        const MeshProgram* program =
            &this->program(material.texture != nullptr, mNearCutPass, gm->flatLit);
        const Stencil want = p.run->cut ? Stencil::Cut
                             : mCutting && material.mouth == engine::MouthRole::Pit
                                 ? Stencil::Mark
                                 : Stencil::Off;
        if (want != stencil) {
            if (stencil == Stencil::Off) glEnable(GL_STENCIL_TEST);
            stencil = want;
            if (want == Stencil::Off) {
                glDisable(GL_STENCIL_TEST);
            } else if (want == Stencil::Mark) {
                glStencilFunc(GL_ALWAYS, 1, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            } else {
                glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            }
        }
        if (program != mMeshProgram) {
            glUseProgram(program->id);
            mMeshProgram = program;
        }
        if (material.texture)
            glBindTexture(GL_TEXTURE_2D, spriteTexture(*material.texture).texture);
        uniformColor(program->uColor, material.color);
        glDrawElementsInstanced(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(p.count));
        ++mStats.drawCalls;
        mStats.instances += static_cast<int>(p.count);
        mStats.triangles += static_cast<long>(gm->indexCount / 3) * static_cast<long>(p.count);
        if (!mFlushed && mFlushAt > 0 && mStats.triangles >= mFlushAt) {
            glFlush();
            mFlushed = true;
        }
    }
    if (!culling) glEnable(GL_CULL_FACE);
    if (stencil != Stencil::Off) glDisable(GL_STENCIL_TEST);
}

void GlRenderer::drawGroups() {
    sortFrontToBack();
    mRuns.clear();
    for (const size_t i : mGroupOrder)
        mRuns.push_back(Run{mGroups[i].mesh, mGroups[i].material, mGroups[i].matrices.data(),
                            mGroups[i].matrices.size()});
    drawRuns(mRuns);
}

void GlRenderer::addMouth(const engine::Mesh& mesh, const engine::Mat4& m) {
    // A pit's band is a flat ring: the circle of its bounds' width.
    const engine::Bounds b =
        engine::transformBounds(m, mesh.localBounds.center, mesh.localBounds.size);
    mMouths.add(engine::Vec2(b.center.x, b.center.z), 0.5f * std::max(b.size.x, b.size.z));
}

bool GlRenderer::holdBackCutScenery() {
    auto reached = [this](const engine::Mesh& mesh, const engine::Mat4& m) {
        return mMouths.reachedBy(
            engine::transformBounds(m, mesh.localBounds.center, mesh.localBounds.size));
    };
    // Out of their groups, keeping the order of the rest.
    for (size_t i = 0; i < mGroupsUsed; ++i) {
        Group& g = mGroups[i];
        if (g.material->mouth != engine::MouthRole::Scenery) continue;
        size_t kept = 0;
        for (size_t k = 0; k < g.matrices.size(); ++k) {
            if (reached(*g.mesh, g.matrices[k])) {
                mCutItems.push_back(SeeThrough{g.mesh, g.material, g.matrices[k], g.depths[k], true});
                continue;
            }
            g.matrices[kept] = g.matrices[k];
            g.depths[kept] = g.depths[k];
            ++kept;
        }
        g.matrices.resize(kept);
        g.depths.resize(kept);
    }
    bool any = !mCutItems.empty();
    for (SeeThrough& t : mSeeThrough) {
        t.cut = t.material->mouth == engine::MouthRole::Scenery && reached(*t.mesh, t.matrix);
        any = any || t.cut;
        mStats.cut += t.cut ? 1 : 0;
    }
    mStats.cut += static_cast<int>(mCutItems.size());
    return any;
}

void GlRenderer::drawCutScenery() {
    if (mCutItems.empty()) return;
    // Drawn after the pits, which marked the stencil wherever they show; runs of one mesh and
    // material keep the draws few.
    std::stable_sort(mCutItems.begin(), mCutItems.end(),
                     [](const SeeThrough& a, const SeeThrough& b) {
                         const std::less<const void*> before;
                         if (a.mesh != b.mesh) return before(a.mesh, b.mesh);
                         return before(a.material, b.material);
                     });
    mCutMatrices.clear();
    for (const auto& t : mCutItems)
        mCutMatrices.push_back(t.matrix);
    mRuns.clear();
    for (size_t i = 0; i < mCutItems.size();) {
        size_t j = i + 1;
        while (j < mCutItems.size() && mCutItems[j].mesh == mCutItems[i].mesh &&
               mCutItems[j].material == mCutItems[i].material)
            ++j;
        mRuns.push_back(Run{mCutItems[i].mesh, mCutItems[i].material, mCutMatrices.data() + i,
                            j - i, true});
        i = j;
    }
    drawRuns(mRuns);
}

void GlRenderer::drawSeeThrough(float nearCut) {
    if (mSeeThrough.empty()) return;
    // Farthest first; equal depths keep their order so that the picture does not flicker.
    std::stable_sort(mSeeThrough.begin(), mSeeThrough.end(),
                     [](const SeeThrough& a, const SeeThrough& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    mRuns.clear();
    for (const auto& t : mSeeThrough)
        mRuns.push_back(Run{t.mesh, t.material, &t.matrix, 1, t.cut});
    mCutting = false;
    mNearCutPass = nearCut > 0.0f;
    if (mNearCutPass) {
        for (const bool textured : {false, true}) {
            for (const bool flatLit : {false, true}) {
                const MeshProgram& p = program(textured, true, flatLit);
                glUseProgram(p.id);
                glUniform1f(p.uNearCut, nearCut);
                mMeshProgram = &p;
            }
        }
    }
    drawRuns(mRuns);
    mNearCutPass = false;
    mStats.transparent = static_cast<int>(mSeeThrough.size());
    glDepthMask(GL_TRUE);
}


}  // namespace platform
