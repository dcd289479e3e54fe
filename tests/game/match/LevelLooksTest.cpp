#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "LogicFixture.h"
#include "engine/MeshRenderer.h"
#include "game/actors/Box.h"
#include "game/data/Tools.h"
#include "game/match/LevelBuild.h"
#include "game/scene/LevelTemplates.h"
#include "support/Queued.h"

using testing_support::LogicFixture;
using namespace engine;

namespace {

struct Extent {
    Vec3 lo{1e9f};
    Vec3 hi{-1e9f};
    void add(Vec3 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Vec3 size() const { return hi - lo; }
    Vec3 centre() const { return (lo + hi) * 0.5f; }
    bool empty() const { return lo.x > hi.x; }
};

// Where a mesh's vertices really land under a matrix (not the looser box of its bounds).
void addMesh(Extent& e, const Mesh& mesh, const Mat4& m) {
    for (const Vec3& p : mesh.positions)
        e.add(Vec3(m * Vec4(p, 1.0f)));
}

// What the active renderers under an object draw, in world space.
Extent drawnExtent(const GameObject& o, int* renderers = nullptr) {
    Extent e;
    std::vector<MeshRenderer*> rs;
    o.getComponentsInChildren(rs);
    for (const MeshRenderer* r : rs) {
        if (!r->isActiveAndEnabled() || !r->mesh) continue;
        addMesh(e, *r->mesh, r->transform().worldMatrix());
        if (renderers) ++*renderers;
    }
    return e;
}

struct LevelLooks : LogicFixture {
    void SetUp() override {
        LogicFixture::SetUp();
        game::Tools::getInstance().setSeed(11);
        writeMap(houses(1));
        build();
    }
    int kindOf(const Mesh* mesh) {
        const auto& ms = logic().levelMeshes;
        const auto it = std::find(ms.begin(), ms.end(), mesh);
        return it == ms.end() ? -1 : static_cast<int>(it - ms.begin());
    }
    size_t standingPlants() {
        size_t n = 0;
        for (int k = 0; k < 8; ++k)
            for (const game::LevelBuild* p : logic().drawList(k))
                n += p->isExit ? 1 : 0;
        return n;
    }
    // Runs one frame of the match and returns the plants that stood when it was drawn (the
    // drawing comes before the holes' turns).
    size_t startLevel(int level) {
        startMatch(3, level);
        runUntilStarted();
        const size_t standing = standingPlants();
        frame();
        return standing;
    }
};

}  // namespace

// Four plant kinds, each with its own mesh and an opaque material; a picture with one
// see-through pixel would send thousands of plants through the sorted, blended pass.
TEST_F(LevelLooks, SceneWiresFourPlantKindsAndBothTemplates) {
    const std::vector<const Mesh*> meshes = logic().levelMeshes;
    const std::vector<const Material*> materials = logic().levelMaterials;
    ASSERT_EQ(meshes.size(), 4u);
    ASSERT_EQ(materials.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE("draw kind " + std::to_string(k));
        ASSERT_NE(meshes[k], nullptr);
        ASSERT_NE(materials[k], nullptr);
        EXPECT_GT(meshes[k]->indices.size(), 0u);
        EXPECT_EQ(meshes[k]->indices.size() % 3, 0u);
        EXPECT_EQ(meshes[k]->normals.size(), meshes[k]->positions.size());
        for (size_t j = 0; j < k; ++j)
            EXPECT_NE(meshes[j], meshes[k]);
        EXPECT_EQ(materials[k]->shader, res->shader("opaque"));
        ASSERT_NE(materials[k]->texture, nullptr);
        const Sprite& pic = *materials[k]->texture;
        ASSERT_EQ(pic.pixels.size(), static_cast<size_t>(pic.width * pic.height * 4));
        for (size_t i = 3; i < pic.pixels.size(); i += 4)
            ASSERT_EQ(pic.pixels[i], 255) << "pixel " << i / 4;
    }
    EXPECT_NE(logic().fenceTemplate, nullptr);
    EXPECT_NE(logic().boxTemplate, nullptr);

    // Wiring again reuses the registered meshes: a replaced mesh would leave the controller
    // pointing at freed memory.
    game::wireLevelLooks(scene, logic());
    EXPECT_EQ(logic().levelMeshes, meshes);
    EXPECT_EQ(logic().levelMaterials, materials);
}

namespace {
struct KindShape {
    int kind;
    float minY, maxY;          // the drawn plant's lowest point may float (gems), never sink
    float minTop, maxTop;      // its height
    float minWidth, maxWidth;  // across x-z
};
const KindShape kShapes[] = {
    {0, -0.01f, 0.05f, 0.6f, 1.2f, 0.2f, 0.6f},  // grass tuft
    {1, -0.01f, 0.05f, 1.0f, 1.6f, 0.3f, 0.7f},  // tulip
    {2, -0.01f, 0.05f, 0.3f, 0.8f, 0.3f, 0.7f},  // flowering bush
    {3, 0.02f, 0.3f, 0.8f, 1.5f, 0.4f, 1.2f},    // gem, floating
};
}  // namespace

struct LevelKinds {
    int level;
    std::vector<int> kinds;
    friend void PrintTo(const LevelKinds& c, std::ostream* os) { *os << "level " << c.level; }
};
struct PlantsDrawn : LevelLooks, ::testing::WithParamInterface<LevelKinds> {};

// Levels 1, 3 and 4 between them use every draw kind. Every standing plant is queued with
// its kind's mesh and material, and lands where it stands: on the ground, its own size, under
// the controller's own draw transform.
TEST_P(PlantsDrawn, EveryPlantStandsOnTheGroundWhereItIsDrawn) {
    const size_t standing = startLevel(GetParam().level);
    size_t plants = 0;
    std::map<int, int> seen;
    for (const testing_support::Queued& item : testing_support::queued(scene.graphics())) {
        const int k = kindOf(item.mesh);
        if (k < 0) continue;
        ++plants;
        EXPECT_EQ(item.material, logic().levelMaterials[static_cast<size_t>(k)]);
        if (seen[k]++ >= 40) continue;  // a sample of each kind is enough
        Extent e;
        addMesh(e, *item.mesh, item.matrix);
        const KindShape& s = kShapes[k];
        const Vec3 at(item.matrix[3]);
        SCOPED_TRACE("draw kind " + std::to_string(k));
        EXPECT_GE(e.lo.y, s.minY);
        EXPECT_LE(e.lo.y, s.maxY);
        EXPECT_GE(e.hi.y, s.minTop);
        EXPECT_LE(e.hi.y, s.maxTop);
        const float width = std::max(e.size().x, e.size().z);
        EXPECT_GE(width, s.minWidth);
        EXPECT_LE(width, s.maxWidth);
        EXPECT_NEAR(e.centre().x, at.x, 0.3f);
        EXPECT_NEAR(e.centre().z, at.z, 0.3f);
    }
    EXPECT_EQ(plants, standing);
    for (int k = 0; k < 4; ++k) {
        const bool expected = std::count(GetParam().kinds.begin(), GetParam().kinds.end(), k) > 0;
        EXPECT_EQ(seen[k] > 0, expected) << "draw kind " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, PlantsDrawn,
                         ::testing::Values(LevelKinds{1, {0}}, LevelKinds{3, {1, 2}},
                                           LevelKinds{4, {3}}, LevelKinds{7, {0, 1, 2}}));

// The reward level's field of 50 x 50 gems is all drawn, spinning in place above the ground.
TEST_F(LevelLooks, RewardLevelDrawsItsGemsSpinningInPlace) {
    const size_t standing = startLevel(4);
    auto gems = [&] {
        std::vector<Mat4> out;
        for (const testing_support::Queued& item : testing_support::queued(scene.graphics()))
            if (kindOf(item.mesh) == 3) out.push_back(item.matrix);
        return out;
    };
    const std::vector<Mat4> before = gems();
    EXPECT_EQ(logic().drawList(3).size(), 2500u);
    EXPECT_EQ(before.size(), standing);
    EXPECT_GT(standing, 2400u);

    frame();
    const std::vector<Mat4> after = gems();
    ASSERT_FALSE(after.empty());
    // The first gem drawn both times (the list keeps its order; swallowed ones drop out).
    const Vec3 pos(after[0][3]);
    auto same = std::find_if(before.begin(), before.end(),
                             [&](const Mat4& m) { return glm::length(Vec3(m[3]) - pos) < 1e-4f; });
    ASSERT_NE(same, before.end());
    Extent e0, e1;
    addMesh(e0, *logic().levelMeshes[3], *same);
    addMesh(e1, *logic().levelMeshes[3], after[0]);
    EXPECT_NEAR(e0.lo.y, e1.lo.y, 1e-3f);
    EXPECT_NEAR(e0.hi.y, e1.hi.y, 1e-3f);
    EXPECT_GT(glm::length(Vec3((*same)[0]) - Vec3(after[0][0])), 1e-3f) << "the gem did not turn";
}

// A segment is 5.8 long at scale 1, a knee-high fence on the ground.
TEST_F(LevelLooks, FenceSegmentIsFiveEightLongOnTheGround) {
    GameObject* fence = scene.instantiate(logic().fenceTemplate);
    ASSERT_NE(fence, nullptr);
    int renderers = 0;
    const Extent e = drawnExtent(*fence, &renderers);
    EXPECT_GT(renderers, 0);
    // Posts sit on the ends, shared with the next segment: they stick out by half their width.
    EXPECT_GE(e.size().x, game::kFenceSegmentLength);
    EXPECT_LE(e.size().x, game::kFenceSegmentLength + 0.3f);
    EXPECT_NEAR(e.centre().x, 0.0f, 1e-3f);
    EXPECT_LT(e.size().z, 0.4f);
    EXPECT_NEAR(e.lo.y, 0.0f, 0.03f);
    EXPECT_GE(e.hi.y, 0.8f);
    EXPECT_LE(e.hi.y, 1.3f);
}

// In a real level the controller's ring of stretched segments closes round the field, 3 units
// out, with no gap at a joint or a corner.
TEST_F(LevelLooks, FenceRingClosesRoundTheField) {
    startLevel(5);
    const auto& fences = logic().getFences();
    ASSERT_FALSE(fences.empty());
    // Each segment as drawn, in its own (unstretched) space.
    struct Segment {
        Mat4 toLocal;
        Extent drawn;
    };
    std::vector<Segment> segments;
    for (GameObject* f : fences) {
        Segment seg{glm::inverse(f->transform().worldMatrix()), {}};
        std::vector<MeshRenderer*> rs;
        f->getComponentsInChildren(rs);
        for (const MeshRenderer* r : rs)
            if (r->isActiveAndEnabled() && r->mesh)
                addMesh(seg.drawn, *r->mesh, seg.toLocal * r->transform().worldMatrix());
        EXPECT_FALSE(seg.drawn.empty());
        segments.push_back(seg);
    }
    const Vec3 size = logic().getMapSize();
    const float hx = size.x / 2.0f + 3.0f, hz = size.z / 2.0f + 3.0f;
    auto covered = [&](Vec3 p) {
        for (const Segment& seg : segments) {
            const Vec3 l(seg.toLocal * Vec4(p, 1.0f));
            if (l.x >= seg.drawn.lo.x && l.x <= seg.drawn.hi.x && l.z >= seg.drawn.lo.z &&
                l.z <= seg.drawn.hi.z && l.y >= seg.drawn.lo.y && l.y <= seg.drawn.hi.y)
                return true;
        }
        return false;
    };
    int gaps = 0;
    for (float t = -1.0f; t <= 1.0f; t += 0.01f) {
        for (const Vec3& p : {Vec3(t * hx, 0.5f, -hz), Vec3(t * hx, 0.5f, hz),
                              Vec3(-hx, 0.5f, t * hz), Vec3(hx, 0.5f, t * hz)}) {
            if (!covered(p)) ++gaps;
        }
    }
    EXPECT_EQ(gaps, 0);
}

// The crate: three looks, one shown per type, each standing on the ground about 1.6 across in
// its own colours, turning on the spot.
TEST_F(LevelLooks, BoxShowsOneLookPerTypeStandingAndTurningInPlace) {
    GameObject* o = scene.instantiate(logic().boxTemplate);
    ASSERT_NE(o, nullptr);
    auto* box = o->getComponent<game::Box>();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->shows.size(), 3u);
    std::vector<Color> bodies;
    for (GameObject* look : box->shows) {
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->parent(), o);
        GameObject* body = look->find("Body");
        ASSERT_NE(body, nullptr);
        bodies.push_back(body->getComponent<MeshRenderer>()->material->color);
    }
    EXPECT_NE(bodies[0], bodies[1]);
    EXPECT_NE(bodies[1], bodies[2]);
    EXPECT_NE(bodies[0], bodies[2]);

    o->transform().localPosition = {7.0f, 0.0f, -3.0f};
    for (int type = 0; type <= 4; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        box->setType(type);
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(box->shows[k]->activeSelf(), static_cast<int>(k) + 1 == type);
        int renderers = 0;
        const Extent e = drawnExtent(*o, &renderers);
        if (type < 1 || type > 3) {
            EXPECT_EQ(renderers, 0);
            continue;
        }
        EXPECT_NEAR(e.lo.y, 0.0f, 0.03f);
        EXPECT_GE(e.hi.y, 1.2f);
        EXPECT_LE(e.hi.y, 2.0f);
        // The shadow under it is the widest part.
        EXPECT_LE(std::max(e.size().x, e.size().z), 2.6f);
        // Between frames the look turns a degree about its own y: the crate stays put.
        Extent crate;
        addMesh(crate,
                *box->shows[static_cast<size_t>(type - 1)]
                     ->find("Body")
                     ->getComponent<MeshRenderer>()
                     ->mesh,
                box->shows[static_cast<size_t>(type - 1)]->find("Body")->transform().worldMatrix());
        for (int f = 0; f < 30; ++f)
            frame();
        Extent turned;
        addMesh(turned,
                *box->shows[static_cast<size_t>(type - 1)]
                     ->find("Body")
                     ->getComponent<MeshRenderer>()
                     ->mesh,
                box->shows[static_cast<size_t>(type - 1)]->find("Body")->transform().worldMatrix());
        EXPECT_NEAR(turned.centre().x, 7.0f, 1e-3f);
        EXPECT_NEAR(turned.centre().z, -3.0f, 1e-3f);
        EXPECT_GT(std::abs(turned.size().x - crate.size().x), 1e-3f) << "the look did not turn";
    }
}

// A box the clock drops in a classic match is the game's crate, drawn with the look of its type.
TEST_F(LevelLooks, DroppedBoxWearsTheLookOfItsType) {
    startMatch(1);
    runUntilStarted();
    logic().addBox(3);
    ASSERT_EQ(logic().getBoxs().size(), 1u);
    game::Box* box = logic().getBoxs()[0];
    ASSERT_EQ(box->shows.size(), 3u);
    int all = 0, time = 0;
    drawnExtent(box->gameObject(), &all);
    drawnExtent(*box->shows[2], &time);
    EXPECT_GT(time, 10);
    EXPECT_EQ(all, time);
    EXPECT_NE(box->shows[2]->find("Emblem"), nullptr);
}
