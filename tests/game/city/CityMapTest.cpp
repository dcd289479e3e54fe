// Checks the real city: the committed map file against the committed building catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Rounding.h"
#include "engine/Scene.h"
#include "game/actors/Build.h"
#include "game/match/BuildData.h"
#include "game/scene/BuildingCatalogue.h"

using engine::Vec3;

namespace {

constexpr float kLeft = -50.0f;  // the city spans [-50, 50) on x and z
constexpr float kRight = 50.0f;

// Half-open on both axes, so a point at x = -50 is inside and one at x = 50 is outside. Height is
// not looked at.
bool insideMap(const Vec3& p) {
    return p.x >= kLeft && p.x < kRight && p.z >= kLeft && p.z < kRight;
}

// One turning point alone does not make a runner: such a record counts as standing here, and
// RunnersLoopInsideTheMapAtTheirPace fails it.
bool isRunner(const game::BuildData& b) {
    return b.turnings.size() > 1;
}

// A rectangle on the ground with its sides along x and z. x0 <= x1 and z0 <= z1 must hold, or
// hits() gives wrong answers.
struct Footprint {
    float x0, z0, x1, z1;
    // True when the two rectangles share more than slack on both axes, so neighbours that merely
    // touch do not count. With slack 0.01, x spans 0..2 and 1.995..4 miss each other, since 1.995
    // < 1.99 is false, while 0..2 and 1.98..4 overlap on x.
    bool hits(const Footprint& o, float slack) const {
        return x0 < o.x1 - slack && o.x0 < x1 - slack && z0 < o.z1 - slack && o.z0 < z1 - slack;
    }
};

// The map and the catalogue are loaded once and shared by the tests through static members. Tests
// must only read them, because a change to pack would carry over into the next test.
class CityMap : public ::testing::Test {
  protected:
    // A failed ASSERT leaves this function at once, so parsed or catalogueOk can still be false
    // when it ends. The tests that rest on them assert them first.
    static void SetUpTestSuite() {
        res = std::make_unique<engine::Resources>(engine::Resources::defaultRoot());
        const auto text = res->loadText("Json/map0");
        ASSERT_TRUE(text.has_value()) << "no Json/map0 under " << res->root();
        std::string error;
        std::vector<std::string> warnings;
        parsed = game::parseJsonPack(*text, pack, error, warnings);
        ASSERT_TRUE(parsed) << error;
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        // The capture has to exist before the catalogue is registered, since any line logged
        // during registration is meant to fail the set-up.
        engine::LogCapture log;
        catalogueOk = game::registerBuildingTemplates(*res);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
    static void TearDownTestSuite() { res.reset(); }

    // Puts the catalogue's folder in front of the record's bare name. The result is null for a
    // name the catalogue does not have, so callers check it before use.
    static const engine::ObjectTemplate* templateFor(const std::string& name) {
        return res->findTemplate(std::string(game::kBuildTemplateFolder) + name);
    }

    static inline std::unique_ptr<engine::Resources> res;
    static inline game::JsonPack pack;
    static inline bool parsed = false;
    static inline bool catalogueOk = false;
};

TEST_F(CityMap, ParsesWithRevivalPointsOnTheGround) {
    ASSERT_TRUE(parsed);
    EXPECT_GE(pack.builds.size(), 1000u);
    EXPECT_LE(pack.builds.size(), 3000u);
    EXPECT_GE(pack.revives.size(), 8u);
    EXPECT_LE(pack.revives.size(), 10u);
    // Two revival points at the same x and z fall together in the set, which then ends up smaller
    // than the list.
    std::set<std::pair<float, float>> distinct;
    for (const Vec3& r : pack.revives) {
        EXPECT_TRUE(insideMap(r)) << r.x << "," << r.z;
        EXPECT_FLOAT_EQ(r.y, 0.01f);
        distinct.insert({r.x, r.z});
    }
    EXPECT_EQ(distinct.size(), pack.revives.size());
}

TEST_F(CityMap, EveryRecordNamesACatalogueTemplate) {
    ASSERT_TRUE(catalogueOk);
    // Gathers the unknown names instead of stopping at the first. A name used by many records is
    // held once, and the message shows the alphabetically first.
    std::set<std::string> missing;
    for (const auto& b : pack.builds) {
        if (!templateFor(b.name)) missing.insert(b.name);
    }
    EXPECT_TRUE(missing.empty()) << *missing.begin();
}

TEST_F(CityMap, StandingRecordsLieInsideTheMap) {
    for (const auto& b : pack.builds) {
        // Runners are checked by their turning points in the next test.
        if (isRunner(b)) continue;
        EXPECT_TRUE(insideMap(b.position))
            << b.name << " at " << b.position.x << "," << b.position.z;
        // Strictly inside: a record on the left or behind edge is legal but has no margin.
        EXPECT_GT(b.position.x, kLeft) << b.name;
        EXPECT_GT(b.position.z, kLeft) << b.name;
    }
}

TEST_F(CityMap, RunnersLoopInsideTheMapAtTheirPace) {
    int cars = 0, people = 0;
    for (const auto& b : pack.builds) {
        // Tests for an empty list rather than calling isRunner(), which would pass over a record
        // with a single turning point before the assertion below could catch it.
        if (b.turnings.empty()) continue;
        ASSERT_GE(b.turnings.size(), 2u) << b.name << ": a single turning point makes no route";
        for (const Vec3& t : b.turnings) {
            EXPECT_TRUE(insideMap(t)) << b.name << " turns at " << t.x << "," << t.z;
        }
        // The route closes where it started, so the jump back to the start is not seen.
        const Vec3 gap = b.turnings.back() - b.turnings.front();
        EXPECT_LT(std::hypot(gap.x, gap.z), 1.0f) << b.name;
        // A runner must be placed on its first turning point, or it would jump when its route
        // begins. Only x and z are compared.
        EXPECT_FLOAT_EQ(b.position.x, b.turnings.front().x) << b.name;
        EXPECT_FLOAT_EQ(b.position.z, b.turnings.front().z) << b.name;
        for (size_t k = 1; k < b.turnings.size(); ++k) {
            const Vec3 leg = b.turnings[k] - b.turnings[k - 1];
            // Two turning points in the same place would make a leg with no direction to face.
            EXPECT_GT(std::hypot(leg.x, leg.z), 0.01f) << b.name << " repeats a turning point";
        }
        // rfind with position 0 can match only at the very start, so this is a prefix test. Any
        // runner whose name does not begin with "person" is held to the car speeds.
        if (b.name.rfind("person", 0) == 0) {
            ++people;
            EXPECT_GE(b.speed, 1.0f);
            EXPECT_LE(b.speed, 1.5f);
        } else {
            ++cars;
            EXPECT_GE(b.speed, 4.0f) << b.name;
            EXPECT_LE(b.speed, 6.0f) << b.name;
        }
    }
    EXPECT_GT(cars, 10);
    EXPECT_GT(people, 50);
}

// The mass in each record is what the building itself works out from its collider, so the
// HUD's totals and the swallowing rules agree.
TEST_F(CityMap, RecordMassesMatchTheBuildingsOwnFootprint) {
    engine::Scene scene;
    scene.setResources(res.get());
    engine::GameObject* city = scene.createObject("city");
    // Both start outside the expected range of 1 to 26, so the first record replaces them.
    int lo = 1000, hi = 0;
    for (const auto& b : pack.builds) {
        const auto* tpl = templateFor(b.name);
        ASSERT_NE(tpl, nullptr) << b.name;
        engine::GameObject* obj = scene.instantiate(tpl, city);
        auto* build = obj->getComponent<game::Build>();
        ASSERT_NE(build, nullptr) << b.name;
        build->init(b.position, b.rotation, b.scale, b.mass, b.turnings, b.speed);
        EXPECT_EQ(build->getMass(), b.mass)
            << b.name << " at " << b.position.x << "," << b.position.z;
        lo = std::min(lo, b.mass);
        hi = std::max(hi, b.mass);
    }
    // Some record has mass 1 and none has less.
    EXPECT_EQ(lo, 1);
    // The largest are the lengths of the city wall.
    EXPECT_GE(hi, 24);
    EXPECT_LE(hi, 26);
}

// Standing footprints, as the buildings' colliders give them in the city.
std::vector<std::pair<std::string, Footprint>> standingFootprints(engine::Scene& scene,
                                                                  const game::JsonPack& pack,
                                                                  engine::Resources& res) {
    // The result holds copies of names and numbers, so it does not depend on the objects made
    // here. The caller owns the scene they are put in.
    std::vector<std::pair<std::string, Footprint>> out;
    engine::GameObject* city = scene.createObject("city");
    for (const auto& b : pack.builds) {
        if (isRunner(b)) continue;
        const auto* tpl = res.findTemplate(std::string(game::kBuildTemplateFolder) + b.name);
        // A name without a template is passed over here, as EveryRecordNamesACatalogueTemplate
        // already reports it.
        if (!tpl) continue;
        engine::GameObject* obj = scene.instantiate(tpl, city);
        // The building must be set up from its record before its bounds are read, or they would
        // not be those of the building as it stands in the city.
        obj->getComponent<game::Build>()->init(b.position, b.rotation, b.scale, b.mass, b.turnings,
                                               b.speed);
        const engine::Bounds w = obj->getComponent<engine::BoxCollider>()->worldBounds();
        out.push_back({b.name, {w.min().x, w.min().z, w.max().x, w.max().z}});
    }
    return out;
}

TEST_F(CityMap, StandingObjectsDoNotOverlap) {
    engine::Scene scene;
    auto boxes = standingFootprints(scene, pack, *res);
    // Sorting by left edge lets the inner loop stop early instead of comparing every pair.
    std::sort(boxes.begin(), boxes.end(),
              [](const auto& a, const auto& b) { return a.second.x0 < b.second.x0; });
    int overlaps = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Once a box starts at or beyond the right edge of box i, so do all later ones, and none
        // can overlap it. For a box spanning x 0..4 with later boxes starting at 1, 3, 4 and 9,
        // only the first two are compared.
        for (size_t j = i + 1; j < boxes.size() && boxes[j].second.x0 < boxes[i].second.x1; ++j) {
            if (boxes[i].second.hits(boxes[j].second, 0.01f)) {
                // Each overlap is counted, but only the first five are printed, so a badly broken
                // map does not flood the output.
                if (++overlaps <= 5) {
                    ADD_FAILURE() << boxes[i].first << " overlaps " << boxes[j].first << " near "
                                  << boxes[i].second.x0 << "," << boxes[i].second.z0;
                }
            }
        }
    }
    EXPECT_EQ(overlaps, 0);
}

// Cars keep to the roads and people to the pavements: no route runs through anything standing.
TEST_F(CityMap, RoutesAreClearOfStandingObjects) {
    engine::Scene scene;
    const auto boxes = standingFootprints(scene, pack, *res);
    int blocked = 0;
    for (const auto& b : pack.builds) {
        if (!isRunner(b)) continue;
        const engine::ObjectTemplate* tpl = templateFor(b.name);
        ASSERT_NE(tpl, nullptr);
        // The probe is made only to read the template's collider size, and is destroyed before the
        // route is walked.
        engine::GameObject* probe = scene.instantiate(tpl);
        const Vec3 size = probe->getComponent<engine::BoxCollider>()->size * b.scale;
        scene.destroy(probe);
        for (size_t k = 1; k < b.turnings.size(); ++k) {
            const Vec3 a = b.turnings[k - 1], c = b.turnings[k];
            // Runners face their way: the collider's z runs along the leg, its x across it.
            const bool alongX = std::abs(c.x - a.x) > std::abs(c.z - a.z);
            // For a leg along x, the collider's length (z) lies on x and its width (x) on z. A leg
            // with equal x and z distances is treated as running along z.
            const float halfX = (alongX ? size.z : size.x) / 2,
                        halfZ = (alongX ? size.x : size.z) / 2;
            // The ground covered over the whole leg, widened by half the collider at both ends.
            // min and max make it independent of the direction of travel. A collider of x 2 and z
            // 4 going from (0,0) to (10,0) covers x -2..12 and z -1..1.
            const Footprint sweep{std::min(a.x, c.x) - halfX, std::min(a.z, c.z) - halfZ,
                                  std::max(a.x, c.x) + halfX, std::max(a.z, c.z) + halfZ};
            for (const auto& [name, box] : boxes) {
                // The count goes up only on a hit, because && stops at the first false part. Hits
                // after the fifth are still counted but not printed.
                if (sweep.hits(box, 0.01f) && ++blocked <= 5) {
                    ADD_FAILURE() << b.name << " from " << a.x << "," << a.z << " to " << c.x << ","
                                  << c.z << " runs through " << name;
                }
            }
        }
    }
    EXPECT_EQ(blocked, 0);
}

}  // namespace
