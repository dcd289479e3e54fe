#include <gtest/gtest.h>

#include "engine/Mesh.h"
#include "game/scene/LevelTemplates.h"

namespace {

using engine::Vec3;

// Shared corners must not bend a face: every corner of a triangle carries that triangle's own
// facing, and no index points past the vertices.
TEST(PlantMesh, SharedCornersKeepEachTriangleItsOwnFacing) {
    for (int kind = 0; kind < game::kPlantDrawKinds; ++kind) {
        const auto m = game::makePlantMesh(kind);
        ASSERT_TRUE(m) << kind;
        ASSERT_EQ(m->indices.size() % 3, 0u);
        ASSERT_FALSE(m->indices.empty());
        // The grass and the tulip are built of flat quads, whose halves share two corners.
        if (kind == 0 || kind == 1) {
            EXPECT_LT(m->positions.size(), m->indices.size()) << "kind " << kind;
        }
        for (size_t t = 0; t < m->indices.size(); t += 3) {
            for (int k = 0; k < 3; ++k)
                ASSERT_LT(m->indices[t + k], m->positions.size());
            const Vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                       c = m->positions[m->indices[t + 2]];
            for (int k = 0; k < 3; ++k) {
                const Vec3 n = m->normals[m->indices[t + k]];
                EXPECT_EQ(n, m->normals[m->indices[t]]) << "kind " << kind << " triangle " << t / 3;
                EXPECT_GE(glm::dot(glm::cross(b - a, c - a), n), 0.0f)
                    << "kind " << kind << " triangle " << t / 3;
            }
        }
    }
}

}  // namespace
