/*
 * Checks the boxes a match hands out: where they land, what each type does when taken, and how the
 * hero's arrows keep pace with them. The match tests share a fixture that builds a two-house map,
 * swaps in a plain box and then starts a match. They call addBox, addBuff or onMax directly, set
 * positions by hand and run frames so the game applies its own rules. Boxes and arrows are matched
 * by index, so adding or taking a box must change both lists together.
 */
#include <cmath>
#include <set>

#include "LogicFixture.h"
#include "game/actors/Box.h"
#include "game/actors/GameTip.h"
#include "game/actors/Hole.h"
#include "game/data/Tools.h"

using testing_support::LogicFixture;
using namespace engine;
using game::Box;
using game::Hole;

namespace {

// A box of three plain looks, so the rules are judged whatever the game's own looks are.
const ObjectTemplate kTestBox{"TestBox", [](GameObject& root) {
                                  // The order of the names matters: shows[k] is the look of type k
                                  // + 1, so "speed" is type 1 and "time" is type 3.
                                  auto& box = root.addComponent<Box>();
                                  for (const char* n : {"speed", "score", "time"})
                                      box.shows.push_back(root.createChild(n));
                              }};

struct Pickups : LogicFixture {
    void SetUp() override {
        LogicFixture::SetUp();
        // The fixed seed makes the random box places repeat from run to run.
        game::Tools::getInstance().setSeed(3);
        writeMap(houses(2));
        build();
        logic().boxTemplate = &kTestBox;
    }
    void startClassic() {
        startMatch(1);
        runUntilStarted();
        // Bots out of the way, nobody moving.
        auto hs = logic().getHoles();
        for (size_t i = 1; i < hs.size(); ++i) {
            // Spreads the bots 8 units apart along z = 40: the first goes to x = -32, the second
            // to x = -24.
            hs[i]->transform().localPosition = {-40.0f + 8.0f * static_cast<float>(i), 0.01f,
                                                40.0f};
        }
    }
    // Valid only once the match has started, since the list of holes is empty while it is still
    // building.
    Hole& hero() { return *logic().getHoles()[0]; }
    // Counts only direct children of the game UI. Callers compare it before and after a step, so
    // tips already showing do not matter.
    int tips() {
        int n = 0;
        for (const auto& c : refs.gameUI->gameObject().children())
            if (c->getComponent<game::GameTip>()) ++n;
        return n;
    }
};

}  // namespace

TEST(BoxLooks, ATypeShowsOnlyItsLookAndTheLookTurnsADegreeAFrame) {
    Scene scene;
    GameObject* o = scene.instantiate(&kTestBox);
    Box& box = *o->getComponent<Box>();
    // Types 0 and 7 match no look, so all three are hidden, yet getType still returns the number
    // given.
    for (int type : {1, 2, 3, 0, 7}) {
        box.setType(type);
        EXPECT_EQ(box.getType(), type);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(box.shows[static_cast<size_t>(k)]->activeSelf(), k + 1 == type) << type;
    }
    box.setType(2);
    // Frames of 0.5 s and 0 s turn the look 2 degrees together, so the turn depends on the frame
    // count and not on elapsed time. The hidden look stays at 0.
    scene.runFrame(0.5f);
    scene.runFrame(0.0f);
    EXPECT_FLOAT_EQ(box.shows[1]->transform().localEulerAngles.y, 2.0f);
    EXPECT_FLOAT_EQ(box.shows[0]->transform().localEulerAngles.y, 0.0f);
}

// The city is 100 x 100: one coordinate on a central strip from -10 to 9, the other anywhere
// from -50 to 49, whole units; each box brings the hero an arrow.
TEST_F(Pickups, BoxesLandOnTheCentralStripsWithAnArrowEach) {
    startClassic();
    std::set<int> strips;
    for (int n = 0; n < 60; ++n) {
        logic().addBox(3);
        const Vec3 p = logic().getBoxs().back()->transform().localPosition;
        EXPECT_EQ(p.x, std::floor(p.x));
        EXPECT_EQ(p.z, std::floor(p.z));
        EXPECT_EQ(p.y, 0.0f);
        const bool alongZ = p.x >= -10 && p.x <= 9, alongX = p.z >= -10 && p.z <= 9;
        EXPECT_TRUE(alongZ || alongX) << p.x << "," << p.z;
        EXPECT_GE(std::min(p.x, p.z), -50.0f);
        EXPECT_LE(std::max(p.x, p.z), 49.0f);
        // A box in the central square fits both strips and is counted as 0, so a 1 proves that a
        // box landed on the other strip alone.
        strips.insert(alongZ ? 0 : 1);
    }
    EXPECT_EQ(strips.size(), 2u);
    EXPECT_EQ(logic().getBoxs().size(), 60u);
    EXPECT_EQ(hero().getBoxGuides().size(), 60u);
}

TEST_F(Pickups, BuffTimesAddUpAndTheTimeBoxExtendsTheClockWithATip) {
    startClassic();
    logic().addBuff(1);
    EXPECT_TRUE(logic().isSpeedBuff());
    for (int i = 0; i < 60; ++i)
        frame(0.1f);  // 6 s run down: 4 s left
    EXPECT_NEAR(logic().getSpeedBuffTime(), 4.0f, 1e-3f);
    logic().addBuff(1);
    // A second speed buff adds its 10 s to the 4 s left instead of starting again at 10.
    EXPECT_NEAR(logic().getSpeedBuffTime(), 14.0f, 1e-3f);
    logic().addBuff(2);
    logic().addBuff(2);
    EXPECT_TRUE(logic().isScoreBuff());
    EXPECT_NEAR(logic().getScoreBuffTime(), 20.0f, 1e-3f);

    const float clock = logic().getDownTime();
    const int tipsBefore = tips();
    logic().addBuff(3);
    EXPECT_NEAR(logic().getDownTime(), clock + 15.0f, 1e-3f);
    EXPECT_EQ(tips(), tipsBefore + 1);
    // Types outside 1 to 3 must leave both the clock and the tips alone.
    logic().addBuff(0);
    logic().addBuff(4);
    EXPECT_NEAR(logic().getDownTime(), clock + 15.0f, 1e-3f);
    EXPECT_EQ(tips(), tipsBefore + 1);
}

// Driving over a box: one at exactly the reach is taken (its buff applies, its arrow goes, the
// next box's arrow becomes arrow 0); one just outside stays with its arrow.
TEST_F(Pickups, TheHeroTakesABoxInReachAndTheArrowsStayInStep) {
    startClassic();
    hero().transform().localPosition = {0.0f, 0.01f, 0.0f};
    hero().setDir({0, 0, 0});
    logic().addBox(1);
    logic().addBox(2);
    ASSERT_EQ(hero().getBoxGuides().size(), 2u);
    // Kept by pointer, because after the pickup only identity can tell whether the right arrow was
    // removed.
    GameObject* secondArrow = hero().getBoxGuides()[1];
    const Vec3 b = hero().getBoxSize();
    // The reach is half the diagonal of the hero's box size on the ground: sides of 6 and 8 would
    // give sqrt(9 + 16) = 5.
    const float r = std::sqrt(b.x * b.x / 4 + b.z * b.z / 4);
    logic().getBoxs()[0]->transform().localPosition = {r, 0.01f, 0.0f};  // sqrt(r * r) is r exactly
    logic().getBoxs()[1]->transform().localPosition = {0.0f, 0.0f, r + 0.01f};
    // A zero-length frame runs the pickup check without any time passing.
    frame(0.0f);
    ASSERT_EQ(logic().getBoxs().size(), 1u);
    EXPECT_EQ(logic().getBoxs()[0]->getType(), 2);
    EXPECT_TRUE(logic().isSpeedBuff());
    ASSERT_EQ(hero().getBoxGuides().size(), 1u);
    EXPECT_EQ(hero().getBoxGuides()[0], secondArrow);
    EXPECT_FALSE(logic().isScoreBuff());
}

TEST_F(Pickups, ArrowsPointAtBoxesOffScreenOnly) {
    startClassic();
    hero().transform().localPosition = {0.0f, 0.01f, 0.0f};
    hero().setDir({0, 0, 0});
    logic().addBox(3);
    logic().addBox(3);
    // addBox picks random places, so both boxes are moved before the frame that updates the
    // arrows.
    logic().getBoxs()[0]->transform().localPosition = {45.0f, 0.0f, 45.0f};  // far off screen
    logic().getBoxs()[1]->transform().localPosition = {2.0f, 0.0f, 3.0f};    // in view
    frame(0.0f);
    EXPECT_TRUE(hero().getBoxGuides()[0]->activeSelf());
    EXPECT_FALSE(hero().getBoxGuides()[1]->activeSelf());
}

// The clear mode's hero plays alone, parked off both strips so it cannot take the box.
TEST_F(Pickups, TheClockDropsATimeBoxAtFiftySeconds) {
    startMatch(2);
    runUntilStarted();
    hero().transform().localPosition = {40.0f, 0.01f, 40.0f};
    hero().setDir({0, 0, 0});
    // 499 frames make 49.9 s, just short of the drop. Two more follow, so rounding in the repeated
    // 0.1 cannot leave the clock a hair under 50, and the second must not add another box.
    for (int i = 0; i < 499; ++i)
        frame(0.1f);
    EXPECT_TRUE(logic().getBoxs().empty());
    frame(0.1f);
    frame(0.1f);
    ASSERT_TRUE(logic().isUpdateEnable());
    ASSERT_EQ(logic().getBoxs().size(), 1u);
    EXPECT_EQ(logic().getBoxs()[0]->getType(), 3);
    EXPECT_EQ(hero().getBoxGuides().size(), 1u);
}

// The first two fields choose the match, before is the hero's level ahead of the reward, and
// expected is the level after it.
struct MaxCase {
    int mode, level, before, expected;
};
struct OnMax : Pickups, ::testing::WithParamInterface<MaxCase> {};

// The advert reward sets the level whatever it was, even down from a higher one.
TEST_P(OnMax, SetsTheHerosLevel) {
    const MaxCase& c = GetParam();
    startMatch(c.mode, c.level);
    runUntilStarted();
    hero().setLevel(c.before);
    auto expOf = [](const Hole& h) {
        // Takes off the experience that reaching the level costs, 10 per level already passed,
        // leaving the progress inside it. Level 3 costs 10 + 20 = 30, which is 5 * 3 * 2.
        return h.getAllExp() - 5 * h.getLevel() * (h.getLevel() - 1);
    };
    // Gives the hero some progress within the level, so the last check can show that onMax carries
    // it over.
    hero().addExp(3);
    const int exp = expOf(hero());
    logic().onMax();
    EXPECT_EQ(hero().getLevel(), c.expected);
    EXPECT_EQ(expOf(hero()), exp);
}

// In mode 3, levels 4 and 8 give 9 while level 5 gives 20. The cases starting at 25 and 12 cover a
// hero who is lowered.
INSTANTIATE_TEST_SUITE_P(Modes, OnMax,
                         ::testing::Values(MaxCase{1, 1, 3, 20}, MaxCase{1, 1, 25, 20},
                                           MaxCase{3, 5, 2, 20}, MaxCase{3, 4, 2, 9},
                                           MaxCase{3, 8, 12, 9}, MaxCase{2, 1, 1, 20}));

TEST_F(Pickups, TopSpeedLastsUntilTheNextMatch) {
    startClassic();
    logic().onAddSpeed();
    EXPECT_TRUE(logic().isMaxSpeed());
    logic().onGameOver();
    startMatch(1);
    // Read straight after startMatch, so the flag must already be cleared before the new match has
    // finished building.
    EXPECT_FALSE(logic().isMaxSpeed());
}

TEST_F(Pickups, NoRosterMeansNoSteeringAndNoLevelJump) {
    startMatch(1);  // still building: no holes yet
    // With no hero to act on, these two calls must simply do nothing. addBox still adds its box,
    // though there is nobody to give an arrow to.
    logic().setHeroDir({0, 0, 1});
    logic().onMax();
    logic().addBox(1);
    EXPECT_EQ(logic().getBoxs().size(), 1u);
}
