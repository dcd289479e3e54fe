#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

struct Mesh;
struct Material;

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
