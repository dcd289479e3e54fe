#pragma once

#include <algorithm>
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
// material (one instanced draw per group). Cleared at the start of each frame.
class Graphics final {
  public:
    struct DrawItem {
        const Mesh* mesh;
        const Material* material;
        Mat4 matrix;
    };

    void drawMesh(const Mesh* mesh, const Material* material, const Mat4& matrix) {
        if (mesh && material) mQueue.push_back(DrawItem{mesh, material, matrix});
    }
    const std::vector<DrawItem>& queue() const { return mQueue; }
    void clear() { mQueue.clear(); }
    void reserve(size_t n) { mQueue.reserve(n); }

  private:
    std::vector<DrawItem> mQueue;
};

}  // namespace engine
