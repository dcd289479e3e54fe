/*
 * Merges small sets of placed, coloured mesh pieces with mergeMeshes and compares the single mesh
 * that comes back with the procedural shapes it was built from. Each piece is a raw mesh pointer,
 * a matrix and a colour, and the tests read vertices, indices, normals, colours and bounds off the
 * result. Together they fix three duties of the merge: baking each transform into the vertices,
 * dropping triangles buried in another solid, and leaving out pieces that cannot be used. The
 * locals own the source meshes, so they have to stay alive until the merge returns.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Mesh.h"

namespace {

using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::MeshPiece;
using engine::Vec3;

// trs takes the angles before the scale; here they come last so that they can default to zero.
Mat4 placed(Vec3 at, Vec3 scale, Vec3 euler = Vec3(0.0f)) {
    return engine::trs(at, euler, scale);
}

// Every triangle's winding agrees with its normal and the normal points away from centre.
void expectOutward(const Mesh& m, Vec3 centre) {
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                   c = m.positions[m.indices[t + 2]];
        // One corner's normal stands for the whole triangle, which suits flat-faced solids whose
        // three corners share a normal.
        const Vec3 n = m.normals[m.indices[t]];
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), n), 0.0f) << "triangle " << t / 3;
        // The centroid minus the centre gives the outward direction, which holds for a convex
        // solid with the centre inside it.
        EXPECT_GT(glm::dot((a + b + c) / 3.0f - centre, n), 0.0f) << "triangle " << t / 3;
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    }
}

TEST(MeshMerge, PiecesAreBakedWithTheirPlacesAndColours) {
    const auto box = engine::makeProceduralMesh("box");
    const auto cone = engine::makeProceduralMesh("cone");
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    const auto m = engine::mergeMeshes(
        "two", {MeshPiece{box.get(), placed(Vec3(-2, 0.5f, 0), Vec3(2, 1, 1)), red},
                MeshPiece{cone.get(), placed(Vec3(3, 1, 0), Vec3(1, 2, 1), Vec3(0, 45, 0)), blue}});
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m->id, 0u);
    EXPECT_NE(m->id, box->id);
    // The shapes stand apart, so no triangle is dropped and the counts simply add up. Vertices
    // keep the order of the pieces, which lets the colour loop split them at the box's vertex
    // count.
    ASSERT_EQ(m->positions.size(), box->positions.size() + cone->positions.size());
    ASSERT_EQ(m->indices.size(), box->indices.size() + cone->indices.size());
    ASSERT_EQ(m->colors.size(), m->positions.size());
    for (size_t i = 0; i < m->positions.size(); ++i)
        EXPECT_EQ(m->colors[i], i < box->positions.size() ? red : blue);
    // The unit box reaches 0.5 each way, so -2 - 2 * 0.5 = -3 in x and 0.5 - 0.5 = 0 in y. The
    // cone sets the upper ends: 1 + 2 * 0.5 = 2 in y and 3 + 0.5 = 3.5 in x.
    EXPECT_NEAR(m->localBounds.min().x, -3.0f, 1e-5f);
    EXPECT_NEAR(m->localBounds.min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(m->localBounds.max().y, 2.0f, 1e-5f);
    EXPECT_NEAR(m->localBounds.max().x, 3.5f, 1e-5f);
    // The stretched box's side normals stay unit and at right angles to its faces.
    for (size_t i = 0; i < box->positions.size(); ++i)
        EXPECT_NEAR(glm::length(m->normals[i] - box->normals[i]), 0.0f, 1e-5f);
}

TEST(MeshMerge, TrianglesInsideAnotherSolidAreLeftOut) {
    const auto box = engine::makeProceduralMesh("box");
    const auto sphere = engine::makeProceduralMesh("sphere");
    const auto quad = engine::makeProceduralMesh("quad");
    const Color c{};
    struct Case {
        const char* what;
        std::vector<MeshPiece> pieces;
        size_t triangles;
    };
    const size_t boxT = box->indices.size() / 3, sphereT = sphere->indices.size() / 3;
    // A triangle goes when it is buried, whichever piece is listed first. The boxes poking into
    // each other span x from -1 to 1 and from 0.5 to 2.5, and no triangle of either is dropped or
    // cut. The touching pair share the plane x = 0.5, and lying on a surface does not count as
    // inside. A quad encloses no volume, so its 2 triangles add to the box's.
    const std::vector<Case> cases = {
        {"a small box inside a big one",
         {{box.get(), placed(Vec3(0), Vec3(4)), c}, {box.get(), placed(Vec3(0), Vec3(1)), c}},
         boxT},
        {"a sphere inside a box, listed first",
         {{sphere.get(), placed(Vec3(0), Vec3(1)), c}, {box.get(), placed(Vec3(0), Vec3(3)), c}},
         boxT},
        {"a box poking out of another keeps what shows",
         {{box.get(), placed(Vec3(0), Vec3(2)), c},
          {box.get(), placed(Vec3(1.5f, 0, 0), Vec3(2)), c}},
         2 * boxT},
        {"two boxes touching face to face keep both faces",
         {{box.get(), placed(Vec3(0), Vec3(1)), c}, {box.get(), placed(Vec3(1, 0, 0), Vec3(1)), c}},
         2 * boxT},
        {"a flat quad hides nothing under it",
         {{quad.get(), placed(Vec3(0), Vec3(10)), c},
          {box.get(), placed(Vec3(0, -1, 0), Vec3(1)), c}},
         2 + boxT},
        {"a box inside a sphere",
         {{sphere.get(), placed(Vec3(0), Vec3(4)), c}, {box.get(), placed(Vec3(0), Vec3(1)), c}},
         sphereT},
    };
    for (const Case& k : cases) {
        const auto m = engine::mergeMeshes("case", k.pieces);
        ASSERT_NE(m, nullptr) << k.what;
        EXPECT_EQ(m->indices.size() / 3, k.triangles) << k.what;
        // Vertices only dropped triangles used are gone, and every index is in range.
        std::vector<bool> used(m->positions.size());
        for (auto i : m->indices) {
            // Has to stop the test before the write below, because an index past the end of the
            // vector is undefined behaviour.
            ASSERT_LT(i, m->positions.size()) << k.what;
            used[i] = true;
        }
        for (size_t i = 0; i < used.size(); ++i)
            EXPECT_TRUE(used[i]) << k.what << " vertex " << i;
        EXPECT_EQ(m->normals.size(), m->positions.size());
        EXPECT_EQ(m->colors.size(), m->positions.size());
    }
}

TEST(MeshMerge, AMirroredPieceStillFacesOutward) {
    const auto box = engine::makeProceduralMesh("box");
    // A negative scale on one axis turns the winding round, so the merge must flip the index order
    // to keep winding and normals in agreement.
    const auto m = engine::mergeMeshes(
        "mirror", {MeshPiece{box.get(), placed(Vec3(5, 0, 0), Vec3(-2, 1, 1)), Color{}}});
    ASSERT_NE(m, nullptr);
    expectOutward(*m, Vec3(5, 0, 0));
}

TEST(MeshMerge, UnusablePiecesAreLeftOut) {
    const auto box = engine::makeProceduralMesh("box");
    Mesh broken = *box;
    // One index past the vertex list makes the whole piece unusable, not just its last triangle.
    broken.indices.push_back(9999);
    Mesh empty;
    Mat4 nan = placed(Vec3(0), Vec3(1));
    // Column 3 of a glm matrix is the translation, so this spoils the x position alone.
    nan[3][0] = std::numeric_limits<float>::quiet_NaN();
    const auto m = engine::mergeMeshes(
        "some", {MeshPiece{&broken, Mat4(1.0f), Color{}}, MeshPiece{&empty, Mat4(1.0f), Color{}},
                 MeshPiece{nullptr, Mat4(1.0f), Color{}}, MeshPiece{box.get(), nan, Color{}},
                 MeshPiece{box.get(), Mat4(1.0f), Color{}}});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->positions.size(), box->positions.size());
    // With no usable piece left the result is null, not an empty mesh, so callers have to check
    // it.
    EXPECT_EQ(engine::mergeMeshes("none", {MeshPiece{&empty, Mat4(1.0f), Color{}}}), nullptr);
    EXPECT_EQ(engine::mergeMeshes("none", {}), nullptr);
}

}  // namespace
