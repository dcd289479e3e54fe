#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Triangle mesh data: flat-shaded, so every triangle has its own three vertices and normal.
struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> indices;
    Bounds localBounds;    // box around the positions, in the mesh's own space
    std::uint64_t id = 0;  // unique per mesh, for renderer caches

    void recomputeBounds();
};

// Procedural meshes by name, sized to fit a unit box centred on the origin unless noted:
// "box", "cylinder", "cone", "sphere", "disc" (flat in x-z, radius 0.5), "quad" (flat in x-z,
// 1 x 1, facing +y), "arrow" (flat in x-z, pointing +z). Unknown name: null.
std::unique_ptr<Mesh> makeProceduralMesh(std::string_view name);

}  // namespace engine
