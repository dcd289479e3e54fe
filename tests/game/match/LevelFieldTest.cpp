#include <cmath>

#include "LogicFixture.h"
#include "game/actors/Hole.h"
#include "game/data/Tools.h"
#include "game/match/LevelBuild.h"

using testing_support::LogicFixture;
using namespace engine;
using game::LevelBuild;

namespace {

struct LevelField : LogicFixture {
    void SetUp() override {
        LogicFixture::SetUp();
        game::Tools::getInstance().setSeed(5);
        writeMap(houses(1));
        build();
    }
    std::vector<const LevelBuild*> allPlants() {
        std::vector<const LevelBuild*> out;
        for (int i = 0; i < logic().getMapGridL(); ++i)
            for (int j = 0; j < logic().getMapGridW(); ++j)
                for (const LevelBuild* p : logic().levelCell(i, j))
                    out.push_back(p);
        return out;
    }
    size_t drawn() {
        size_t n = 0;
        for (int k = 0; k < 8; ++k)
            n += logic().drawList(k).size();
        return n;
    }
};

struct LayoutCase {
    int level;
    size_t drawKindCounts[4];
};
struct FieldLayout : LevelField, ::testing::WithParamInterface<LayoutCase> {};

}  // namespace

// One kind fills the field; two lie side by side; four make two rows; the reward level holds
// 50 x 50 gems. Every plant is in one cell list and one draw list, one unit of mass each.
TEST_P(FieldLayout, SectionsHoldTheirKindsPlantCounts) {
    const LayoutCase& c = GetParam();
    startMatch(3, c.level);
    size_t total = 0;
    for (int k = 0; k < 4; ++k) {
        if (k != 1 && k != 2) {
            EXPECT_EQ(logic().drawList(k).size(), c.drawKindCounts[k]) << "draw kind " << k;
        }
        total += c.drawKindCounts[k];
    }
    // Kind 2 splits at random between draw kinds 1 and 2, about 4 in 100 flowers.
    const size_t kind2 = logic().drawList(1).size() + logic().drawList(2).size();
    EXPECT_EQ(kind2, c.drawKindCounts[1] + c.drawKindCounts[2]);
    EXPECT_EQ(allPlants().size(), total);
    EXPECT_EQ(drawn(), total);
    EXPECT_EQ(logic().getAllMass(), static_cast<int>(total));
    EXPECT_EQ(logic().getRemineMass(), static_cast<int>(total));
}

INSTANTIATE_TEST_SUITE_P(Levels, FieldLayout,
                         ::testing::Values(LayoutCase{1, {10000, 0, 0, 0}},    // {1}
                                           LayoutCase{5, {5000, 0, 5000, 0}},  // {1, 3}
                                           LayoutCase{6, {5000, 0, 5000, 0}},  // {1, 2}
                                           LayoutCase{7, {5000, 0, 5000, 0}},  // {1, 2, 1, 2}
                                           LayoutCase{4, {0, 0, 0, 2500}}));   // reward

TEST_F(LevelField, TheFirstTwoOfFourKindsLieInTheNearRowLeftToRight) {
    startMatch(3, 15);  // {1, 2, 1, 3}
    int wrong = 0;
    for (const LevelBuild* p : allPlants()) {
        const bool nearRow = p->position.z < 0, left = p->position.x < 0;
        const int expected = nearRow ? (left ? 1 : 2) : (left ? 1 : 3);
        if (p->id != expected) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(allPlants().size(), 4u * 50 * 50);
}

TEST_F(LevelField, TwoKindsRareFlowersAreAboutFourInAHundred) {
    startMatch(3, 6);  // {1, 2}
    const double share = static_cast<double>(logic().drawList(1).size()) / 5000.0;
    EXPECT_GT(share, 0.025);
    EXPECT_LT(share, 0.06);
}

// Jitter runs from -0.24 to +0.23 around each grid point at spacing 0.5; a field width that is
// not a multiple of the spacing leaves the same margin on both sides.
TEST_F(LevelField, GridIsCentredAndJitterIsAsymmetricByAHundredth) {
    refs.logic->levelMap->size.x = 10.05f;  // a 50.25-wide field: 100 plants across
    startMatch(3, 1);
    const auto& list = logic().drawList(0);
    ASSERT_EQ(list.size(), 100u * 100u);
    const float left = logic().getMapLeft(), width = logic().getMapSize().x;
    const float x0 = left + width / 2 - 0.5f * 100 / 2 + 0.25f;
    EXPECT_NEAR(x0 - left, (left + width) - (x0 + 0.5f * 99), 1e-4f);
    float lo = 1, hi = -1;
    for (size_t n = 0; n < list.size(); ++n) {
        const int k = static_cast<int>(n / 100);  // across, then deep
        const float jitter = list[n]->position.x - (x0 + 0.5f * static_cast<float>(k));
        lo = std::min(lo, jitter);
        hi = std::max(hi, jitter);
    }
    EXPECT_NEAR(lo, -0.24f, 1e-4f);
    EXPECT_NEAR(hi, 0.23f, 1e-4f);
}

TEST_F(LevelField, RewardGemsSpinOneTurnASecondAndOthersStayPut) {
    startMatch(3, 4);
    runUntilStarted();
    const LevelBuild* gem = logic().drawList(3)[0];
    const float before = gem->rotation.y;
    const Mat4 m = logic().plantMatrix(*gem);
    frame(0.25f);
    EXPECT_NEAR(gem->rotation.y - before, 90.0f, 1e-3f);
    EXPECT_NE(logic().plantMatrix(*gem), m);
    // Turned by a short cut, each gem is drawn where the general matrix puts it, exactly.
    for (const float dt : {0.013f, 0.4f, 1.7f})
        frame(dt);
    const Vec3 origin = logic().transform().worldPosition();
    for (const LevelBuild* g : logic().drawList(3)) {
        if (!g->isExit) continue;  // fallen: no longer turned
        ASSERT_EQ(logic().plantMatrix(*g), engine::trs(origin + g->position, g->rotation, g->scale))
            << g->rotation.y;
    }

    logic().onGameOver();
    startMatch(3, 5);
    runUntilStarted();
    const LevelBuild* tuft = logic().drawList(0)[0];
    const Vec3 rot = tuft->rotation;
    frame(0.25f);
    EXPECT_EQ(tuft->rotation, rot);
}

// A 50 x 50 field stands in a 56 x 56 ring: 9 segments a side, each stretched to 56 / 9.
TEST_F(LevelField, FenceRingClosesEverySideWithoutGaps) {
    startMatch(3, 5);
    const auto& fences = logic().getFences();
    if (!refs.logic->fenceTemplate) GTEST_SKIP() << "no fence template in this scene";
    ASSERT_EQ(fences.size(), 36u);
    for (GameObject* f : fences)
        EXPECT_NEAR(f->transform().localScale.x, 56.0f / 9.0f / 5.8f, 1e-5f);
    EXPECT_NEAR(fences[0]->transform().localPosition.x, -28.0f + 56.0f / 18.0f, 1e-4f);
    EXPECT_FLOAT_EQ(fences[0]->transform().localPosition.z, -28.0f);
    EXPECT_FLOAT_EQ(fences[1]->transform().localEulerAngles.y, 180.0f);
    EXPECT_FLOAT_EQ(fences[18]->transform().localPosition.x, 28.0f);
    EXPECT_FLOAT_EQ(fences[18]->transform().localEulerAngles.y, -90.0f);
    EXPECT_FLOAT_EQ(fences[19]->transform().localEulerAngles.y, 90.0f);
}

TEST_F(LevelField, EveryListIsEmptyAfterTheMatch) {
    startMatch(3, 5);
    runUntilStarted();
    frame();
    logic().addBox(3);
    logic().onGameOver();
    EXPECT_TRUE(allPlants().empty());
    EXPECT_EQ(drawn(), 0u);
    EXPECT_TRUE(logic().getFences().empty());
    EXPECT_TRUE(logic().getBoxs().empty());
    EXPECT_TRUE(logic().getHoles().empty());
}

// Frames without time: nothing moves, so the hero can be placed among the plants (they stay
// where they were planted). A plant strictly inside the reach falls in, one at exactly the
// reach stays.
TEST_F(LevelField, PlantsFallStrictlyInsideTheReach) {
    startMatch(3, 1);
    runUntilStarted();
    auto holes = logic().getHoles();
    for (size_t i = 1; i < holes.size(); ++i)  // the bots far off in the corners
        holes[i]->transform().localPosition = {i % 2 ? -22.0f : 22.0f, 0.01f,
                                               i < 3 ? -22.0f : 22.0f};
    game::Hole& hero = *holes[0];
    const Vec3 b = hero.getBoxSize();
    const float r = std::sqrt(b.x * b.x / 4 + b.z * b.z / 4);
    std::vector<LevelBuild*> cellPlants;
    for (LevelBuild* p : logic().levelCell(25, 25))
        if (p->isExit) cellPlants.push_back(p);
    ASSERT_GE(cellPlants.size(), 2u);
    // The hero just left of a plant, at a place whose x differs from the plant's by exactly r.
    LevelBuild* onEdge = cellPlants[0];
    float x = onEdge->position.x - r;
    for (int step = 0; step < 8 && onEdge->position.x - x != r; ++step)
        x = std::nextafter(x, onEdge->position.x - x < r ? -1e9f : 1e9f);
    ASSERT_EQ(onEdge->position.x - x, r);
    hero.transform().localPosition = {x, 0.01f, onEdge->position.z};
    // And the nearest other plant strictly inside.
    const Vec3 at = hero.transform().localPosition;
    const LevelBuild* inside = nullptr;
    float nearest = r * r;
    for (const LevelBuild* p : allPlants()) {
        const float dx = p->position.x - at.x, dz = p->position.z - at.z;
        if (p != onEdge && dx * dx + dz * dz < nearest) {
            nearest = dx * dx + dz * dz;
            inside = p;
        }
    }
    ASSERT_NE(inside, nullptr);
    // What each hole holds within its reach now; the holes stand far apart.
    auto nearOf = [&](const game::Hole& h) {
        const Vec3 hp = h.transform().localPosition, hb = h.getBoxSize();
        const float hr = std::sqrt(hb.x * hb.x / 4 + hb.z * hb.z / 4), hr2 = hr * hr;
        int n = 0;
        for (const LevelBuild* p : allPlants()) {
            const float dx = p->position.x - hp.x, dz = p->position.z - hp.z;
            if (p->isExit && dx * dx + dz * dz < hr2) ++n;
        }
        return n;
    };
    const int near = nearOf(hero);
    int all = 0;
    for (const game::Hole* h : holes)
        all += nearOf(*h);
    const int cur = logic().getCurMass(), remaining = logic().getRemineMass();
    frame(0.0f);
    EXPECT_FALSE(inside->isExit);
    EXPECT_TRUE(onEdge->isExit);
    EXPECT_EQ(logic().getCurMass() - cur, near);
    EXPECT_EQ(remaining - logic().getRemineMass(),
              all);  // every hole's plants count, the hero's alone make progress
}

// On the reward level every plant the hero swallows is a diamond of the reward.
TEST_F(LevelField, RewardLevelCountsADiamondPerPlant) {
    startMatch(3, 4);
    runUntilStarted();
    ASSERT_EQ(logic().getHoles().size(), 1u);
    logic().getHoles()[0]->setDir({1, 0, 0});
    for (int i = 0; i < 120; ++i)
        frame();
    EXPECT_GT(logic().getLevelReward(), 0);
    EXPECT_EQ(logic().getLevelReward(), logic().getCurMass());
    EXPECT_EQ(logic().getRemineMass(), 2500 - logic().getCurMass());
}

TEST_F(LevelField, TheLevelTurnAppliesToEveryDirectionButZero) {
    startMatch(3, 5);
    runUntilStarted();
    game::Hole& hero = *logic().getHoles()[0];
    logic().setHeroDir({0, 0, 1});
    EXPECT_NEAR(hero.getDir().x, std::sin(37.0f * kDeg2Rad), 1e-5f);
    EXPECT_NEAR(hero.getDir().z, std::cos(37.0f * kDeg2Rad), 1e-5f);
    logic().setHeroDir({1, 0, 0});
    EXPECT_NEAR(hero.getDir().x, std::sin(127.0f * kDeg2Rad), 1e-5f);
    EXPECT_NEAR(hero.getDir().z, std::cos(127.0f * kDeg2Rad), 1e-5f);
    logic().setHeroDir({0, 0, 0});
    EXPECT_EQ(hero.getDir(), Vec3(0.0f));
}
