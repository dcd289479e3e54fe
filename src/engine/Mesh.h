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
    // Per vertex, optional (empty: white); multiplied with the material's colour.
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    Bounds localBounds;  // box around the positions, in the mesh's own space
    // Thin sheets kept once, drawn from both sides: the back is lit as a face of its own, so a
    // leaf costs the driver one triangle rather than two.
    bool twoSided = false;
    std::uint64_t id = 0;  // unique per mesh, for renderer caches

    void recomputeBounds();
    // A fresh id for a mesh built outside this file.
    static std::uint64_t newId();
};

// One piece of a merged mesh: a mesh placed by a matrix, in one colour.
struct MeshPiece {
    const Mesh* mesh = nullptr;
    Mat4 matrix{1.0f};
    Color color;
};

// The pieces baked into one mesh with its own id, coloured per vertex, so that a shape made of
// many parts is one object for the renderer. Normals follow each matrix (non-uniform scales
// included). Triangles that lie wholly inside another piece that is a closed convex solid (a box,
// a cylinder, a sphere) are left out: they cannot be seen while the mesh is opaque. A piece
// without vertices, with indices out of range or with a non-finite matrix is
// left out. Null when nothing is left.
std::unique_ptr<Mesh> mergeMeshes(std::string name, const std::vector<MeshPiece>& pieces);

// Procedural meshes by name, sized to fit a unit box centred on the origin unless noted:
// "box", "cylinder", "cone", "sphere", "disc" (flat in x-z, radius 0.5), "quad" (flat in x-z,
// 1 x 1, facing +y), "arrow" (flat in x-z, pointing +z). Unknown name: null.
std::unique_ptr<Mesh> makeProceduralMesh(std::string_view name);

// The unit box with a square opening through it along y, `opening` of its width across (clamped
// to [0.01, 0.99]): a slab that shows only round another one lying in its middle, without
// the rasteriser filling the hidden middle every frame. Its bounds are the unit box's.
std::unique_ptr<Mesh> makeBoxFrame(std::string name, float opening);

}  // namespace engine
