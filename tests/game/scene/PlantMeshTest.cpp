#include <gtest/gtest.h>

#include <array>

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
                // The bush is lit round: its corners lean their own way, but outward.
                if (kind != 2) {
                    EXPECT_EQ(n, m->normals[m->indices[t]])
                        << "kind " << kind << " triangle " << t / 3;
                }
                EXPECT_GE(glm::dot(glm::cross(b - a, c - a), n), 0.0f)
                    << "kind " << kind << " triangle " << t / 3;
            }
        }
    }
}

// The field's bush is the faceted one's every triangle, corner for corner, with its corners
// shared: the same outline for a fraction of the driver's vertex work.
TEST(PlantMesh, TheBushKeepsTheFacetedBushsTrianglesOnSharedCorners) {
    const auto bush = game::makePlantMesh(2);
    const auto faceted = game::makeFacetedBushMesh();
    ASSERT_TRUE(bush && faceted);
    ASSERT_EQ(bush->indices.size(), faceted->indices.size());
    EXPECT_EQ(faceted->positions.size(), faceted->indices.size()) << "a corner per triangle";
    EXPECT_LE(bush->positions.size() * 3, faceted->positions.size()) << "about 12 per lump";
    auto corners = [](const engine::Mesh& m, size_t t) {
        std::array<Vec3, 3> c{};
        for (size_t k = 0; k < 3; ++k)
            c[k] = m.positions[m.indices[t + k]];
        return c;
    };
    for (size_t t = 0; t < bush->indices.size(); t += 3) {
        const auto want = corners(*faceted, t), got = corners(*bush, t);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(got[k].x, want[k].x, 1e-5f) << "triangle " << t / 3;
            EXPECT_NEAR(got[k].y, want[k].y, 1e-5f) << "triangle " << t / 3;
            EXPECT_NEAR(got[k].z, want[k].z, 1e-5f) << "triangle " << t / 3;
        }
    }
    EXPECT_EQ(bush->localBounds.size, faceted->localBounds.size);
}

}  // namespace
