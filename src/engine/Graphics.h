#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Mesh;
struct Material;

// The six planes of a view (normalised, pointing inward) from its combined view-projection
// matrix. Whatever lies wholly outside one of them is not sent to the driver at all: on a
// software renderer every vertex sent costs, seen or not.
class ViewFrustum final {
  public:
    explicit ViewFrustum(const Mat4& viewProj) {
        const Vec4 row3(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]);
        for (int i = 0; i < 3; ++i) {
            const Vec4 row(viewProj[0][i], viewProj[1][i], viewProj[2][i], viewProj[3][i]);
            mPlanes[i * 2] = row3 + row;
            mPlanes[i * 2 + 1] = row3 - row;
        }
        for (auto& p : mPlanes)
            p /= std::max(glm::length(Vec3(p)), 1e-6f);
    }

    // A local box (centre, size) placed by m, tested by its bounding sphere: kept unless wholly
    // outside, so a box straddling an edge is kept.
    bool sees(Vec3 centre, Vec3 size, const Mat4& m) const {
        const Vec3 c = Vec3(m * Vec4(centre, 1.0f));
        const float scale =
            std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
        const float r = glm::length(size) * 0.5f * scale;
        for (const auto& p : mPlanes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }

  private:
    Vec4 mPlanes[6];
};

// Direct drawing: meshes queued for this frame only, drawn by the renderer grouped by mesh and
// material (one instanced draw per group). Cleared at the start of each frame. A caller with
// many instances of one mesh queues them as one batch whose matrices stay in its own storage
// for the frame, so queuing costs the same for one instance or ten thousand.
class Graphics final {
  public:
    struct Batch {
        const Mesh* mesh;
        const Material* material;
        std::span<const Mat4> matrices;
    };

    // One instance; the matrix is copied.
    void drawMesh(const Mesh* mesh, const Material* material, const Mat4& matrix) {
        if (!mesh || !material) return;
        // A run of single items of one mesh and material shares a batch.
        if (!mBatches.empty()) {
            Entry& last = mBatches.back();
            if (!last.external && last.mesh == mesh && last.material == material &&
                last.first + last.count == mOwn.size()) {
                mOwn.push_back(matrix);
                ++last.count;
                return;
            }
        }
        mBatches.push_back(Entry{mesh, material, nullptr, mOwn.size(), 1});
        mOwn.push_back(matrix);
    }
    // Many instances, drawn in the order given. The matrices are not copied: they must stay as
    // they are until the frame is drawn.
    void drawInstances(const Mesh* mesh, const Material* material, std::span<const Mat4> matrices) {
        if (mesh && material && !matrices.empty())
            mBatches.push_back(Entry{mesh, material, matrices.data(), 0, matrices.size()});
    }

    size_t batchCount() const { return mBatches.size(); }
    Batch batch(size_t i) const {
        const Entry& e = mBatches[i];
        return Batch{
            e.mesh, e.material,
            std::span<const Mat4>(e.external ? e.external : mOwn.data() + e.first, e.count)};
    }
    // Every queued instance in the order queued: fn(mesh, material, matrix).
    template <class Fn>
    void forEach(Fn&& fn) const {
        for (size_t i = 0; i < mBatches.size(); ++i) {
            const Batch b = batch(i);
            for (const Mat4& m : b.matrices)
                fn(b.mesh, b.material, m);
        }
    }
    // How many instances are queued.
    size_t size() const {
        size_t n = 0;
        for (const Entry& e : mBatches)
            n += e.count;
        return n;
    }
    void clear() {
        mBatches.clear();
        mOwn.clear();
    }

  private:
    struct Entry {
        const Mesh* mesh;
        const Material* material;
        const Mat4* external;  // the caller's matrices, or null for ours from first
        size_t first;
        size_t count;
    };
    std::vector<Entry> mBatches;
    std::vector<Mat4> mOwn;  // single items' matrices; kept between frames, like the batches
};

}  // namespace engine
