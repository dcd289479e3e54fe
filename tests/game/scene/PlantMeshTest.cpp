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
        // The tulip is built of flat quads, whose halves share two corners.
        if (kind == 1) {
            EXPECT_LT(m->positions.size(), m->indices.size());
        }
        for (size_t t = 0; t < m->indices.size(); t += 3) {
            for (int k = 0; k < 3; ++k)
                ASSERT_LT(m->indices[t + k], m->positions.size());
            const Vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                       c = m->positions[m->indices[t + 2]];
            // The bush is lit round: its corners lean their own way, but outward on the whole,
            // as the draw stands it up (in its own squeezed space the lean can look inward).
            if (kind == 2) {
                const engine::Mat4 pose = game::plantPose(2);
                const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(pose)));
                auto stood = [&](Vec3 p) { return Vec3(pose * engine::Vec4(p, 1.0f)); };
                const Vec3 facing = glm::cross(stood(b) - stood(a), stood(c) - stood(a));
                Vec3 lean(0.0f);
                for (int k = 0; k < 3; ++k)
                    lean += glm::normalize(turn * m->normals[m->indices[t + k]]);
                EXPECT_GT(glm::dot(glm::normalize(facing), glm::normalize(lean)), 0.3f)
                    << "triangle " << t / 3;
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                const Vec3 n = m->normals[m->indices[t + k]];
                EXPECT_EQ(n, m->normals[m->indices[t]]) << "kind " << kind << " triangle " << t / 3;
                EXPECT_GE(glm::dot(glm::cross(b - a, c - a), n), 0.0f)
                    << "kind " << kind << " triangle " << t / 3;
            }
        }
    }
}

// The field's tuft: a triangle per blade, against the bent tuft's quad and tip.
TEST(PlantMesh, TheTuftIsLighterThanTheBentTuft) {
    const auto tuft = game::makePlantMesh(0);
    const auto bent = game::makeBentGrassMesh();
    ASSERT_TRUE(tuft && bent);
    EXPECT_EQ(tuft->indices.size(), 7u * 3u);
    EXPECT_EQ(bent->indices.size(), 7u * 9u);
    EXPECT_LT(tuft->positions.size(), bent->positions.size());
    EXPECT_TRUE(tuft->twoSided && bent->twoSided);
}

// The field's bush is lighter than the faceted one it stands in for: fewer triangles, and
// fewer corners to shade per copy. Its outline is held to the faceted bush's pixels in the
// window tests.
TEST(PlantMesh, TheBushIsLighterThanTheFacetedBush) {
    const auto bush = game::makePlantMesh(2);
    const auto faceted = game::makeFacetedBushMesh();
    ASSERT_TRUE(bush && faceted);
    EXPECT_LT(bush->indices.size(), faceted->indices.size());
    EXPECT_LT(bush->positions.size() * 3, faceted->positions.size()) << "corners shared";
    // The blossom, kept as it was, tops it.
    EXPECT_NEAR(bush->localBounds.max().y, faceted->localBounds.max().y, 1e-4f);
}

}  // namespace
