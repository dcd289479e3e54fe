/*
 * Runs holes built from the hole template through whole scene frames and checks their levels, size
 * changes, swallowing, revival, arrows, skins and reach. The mode and level selected in the
 * GameData singleton decide a hole's first size and its experience bars, so a test selects them
 * before it makes the hole. Size changes take ten frames, and a test has to let one settle before
 * it reads the final scale or relies on what happens at the end. Holes made earlier in a test stay
 * in the scene and keep running beside the later ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Rounding.h"
#include "engine/Scene.h"
#include "engine/ui/Text3D.h"
#include "engine/ui/UiSystem.h"
#include "game/actors/AddScore.h"
#include "game/actors/Hole.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/scene/HoleTemplate.h"

using namespace engine;
using game::GameConfig;
using game::GameData;
using game::Hole;

namespace {
constexpr float kDt = 1.0f / 60.0f;

struct HoleFixture : ::testing::Test {
    // The skin test checks the path and width of loaded pictures, so this must point at the real
    // assets.
    Resources res{Resources::defaultRoot()};
    Scene scene;
    GameObject* parent = nullptr;
    const ObjectTemplate tpl = game::holeTemplate();

    void SetUp() override {
        // The store is replaced first, so that initData reads an empty one and no record from an
        // earlier test or from the disk decides the mode or skins.
        KeyValueStore::resetSharedInMemory();
        GameData::getInstance().reset();
        GameData::getInstance().initData();
        scene.setResources(&res);
        parent = scene.createObject("Logic");
    }
    void TearDown() override {
        // GameData outlives the fixture, so the mode chosen by a test is cleared here before other
        // tests in the same process run.
        GameData::getInstance().reset();
        KeyValueStore::resetSharedInMemory();
    }
    // The level matters in mode 3, where 4 is a reward level with a larger first size and lower
    // experience bars.
    void setMode(int mode, int level = 1) {
        GameData::getInstance().setSelectMode(mode);
        GameData::getInstance().setSelectLevel(level);
    }
    // A hole as the roster makes it, grown to its first size.
    Hole& make(int id = 0, const char* name = "Quillon") {
        GameObject* o = scene.instantiate(&tpl, parent);
        Hole& h = *o->getComponent<Hole>();
        // init starts the growth to the first size, so a test that read the scale without settling
        // would see a hole still growing.
        h.init(id, name);
        settle();
        return h;
    }
    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i)
            scene.runFrame(dt);
    }
    // Enough frames for any one transition (ten steps, one more for float rounding).
    void settle() { frames(11); }
    // The size is carried by the show object; the hole's own transform is not the one that is
    // scaled.
    static Vec3 scaleOf(const Hole& h) { return h.show->transform().localScale; }
    static int scoresOn(const Hole& h) {
        std::vector<game::AddScore*> found;
        h.show->getComponentsInChildren(found);
        int n = 0;
        // A score that has finished may still be attached until the frame ends, so destroyed ones
        // are left out.
        for (auto* s : found)
            n += s->gameObject().isDestroyed() ? 0 : 1;
        return n;
    }
};

void expectVec(const Vec3& got, const Vec3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}
}  // namespace

TEST_F(HoleFixture, NewHoleHasLevelOneSizeOfTheModeAndPointsAlongZ) {
    struct Case {
        int mode, level;
        // In mode 3 the first size is 1 on ordinary levels and 2 on the reward level 4; level 7
        // shows that the larger size does not simply start from level 4 onward.
        float size;
    } cases[] = {{1, 1, 3.0f}, {2, 1, 3.0f}, {3, 1, 1.0f}, {3, 4, 2.0f}, {3, 7, 1.0f}};
    for (const auto& c : cases) {
        setMode(c.mode, c.level);
        Hole& h = make();
        EXPECT_EQ(h.getLevel(), 1);
        EXPECT_EQ(h.getAllExp(), 0);
        EXPECT_TRUE(h.isActive());
        EXPECT_FALSE(h.isStartRevive());
        EXPECT_EQ(h.getDir(), Vec3(0.0f));  // stands still until steered
        expectVec(scaleOf(h), Vec3(c.size));
        expectVec(h.dirShow->transform().localEulerAngles, {90, 0, 0});
        expectVec(h.dirShow->transform().localPosition, {0, 0, 1.2f});
        EXPECT_EQ(h.nameTxt->text, "Quillon");
    }
}

TEST_F(HoleFixture, ExperienceRaisesAtMostOneLevelPerCall) {
    struct Case {
        int mode, level;
        std::vector<int> adds;
        int wantLevel, wantAllExp;
    } cases[] = {
        {1, 1, {10}, 2, 10},     // exactly the bar: level 2 with nothing left
        {1, 1, {35}, 2, 35},     // one level only, 25 left over
        {1, 1, {35, 0}, 3, 35},  // the surplus raises it on the next call
        {2, 1, {9}, 1, 9},          {3, 1, {99}, 1, 99},  // ordinary level: 100 per level
        {3, 1, {100, 199}, 2, 209},  // the total counts 10 per level in every mode
        {3, 4, {50}, 2, 10},         // reward level: 50 per level
        {3, 4, {120}, 2, 80},
    };
    // In mode 1 the bar is 10 times the level. Adding 35 pays 10 for level 2 and leaves 25; the
    // following call with 0 pays 20 for level 3 and leaves 5, and the total is 10 + 20 + 5 = 35.
    // In mode 3 the total differs from what was added: 120 on a reward level pays 50 and leaves
    // 70, which counts as 10 + 70 = 80.
    for (const auto& c : cases) {
        setMode(c.mode, c.level);
        Hole& h = make(1);
        for (int v : c.adds)
            h.addExp(v);
        EXPECT_EQ(h.getLevel(), c.wantLevel) << "mode " << c.mode;
        EXPECT_EQ(h.getAllExp(), c.wantAllExp) << "mode " << c.mode;
    }
}

TEST_F(HoleFixture, AllExpUsesTenPerLevelInEveryMode) {
    for (int mode : {1, 2, 3}) {
        setMode(mode);
        Hole& h = make(1);
        h.setLevel(3);
        h.addExp(7);
        EXPECT_EQ(h.getLevel(), 3);
        // Levels 1 and 2 count 10 and 20, and the 7 comes on top, although mode 3 asks for far
        // more experience to pass them.
        EXPECT_EQ(h.getAllExp(), 37) << "mode " << mode;
    }
}

TEST_F(HoleFixture, LevelStopsAtTwentySixButSizeGrowsOnce) {
    setMode(1);
    Hole& h = make(1);
    h.setLevel(26);
    settle();
    // In mode 1 the size is the level plus 2, so level 26 gives 28.
    expectVec(scaleOf(h), Vec3(28.0f));
    h.addExp(260);
    EXPECT_EQ(h.getLevel(), 26);
    // Ten times the sum of 1 to 25 is 3250. The bar of level 26 is 260, so the added amount is
    // used up exactly and leaves nothing on top.
    EXPECT_EQ(h.getAllExp(), 3250);  // the 260 were taken off
    settle();
    // Filling the last bar still grows the hole by one, once. The second 260 below must change
    // neither level nor size.
    expectVec(scaleOf(h), Vec3(29.0f));
    h.addExp(260);
    settle();
    EXPECT_EQ(h.getLevel(), 26);
    expectVec(scaleOf(h), Vec3(29.0f));
}

TEST_F(HoleFixture, ScaleMovesInTenStepsAndRunsTheListenerOnce) {
    setMode(1);
    Hole& h = make(1);
    h.setLevel(2);  // 3 -> 4, 0.1 a frame
    frames(5);
    expectVec(scaleOf(h), Vec3(3.5f));
    frames(4);
    // After nine of the ten steps the change is still running. Two more frames are allowed because
    // the sum of float steps may fall just short of the target.
    EXPECT_TRUE(h.isScaling());
    frames(2);
    EXPECT_FALSE(h.isScaling());
    EXPECT_EQ(scaleOf(h), Vec3(4.0f));  // snapped, not overshot

    // The step is fixed when the transition starts, whatever the frame time.
    h.setLevel(3);
    // Frames of 0.3 s instead of 1/60 s still move the scale by 0.1 each, so five of them go from
    // 4 to 4.5.
    frames(5, 0.3f);
    expectVec(scaleOf(h), Vec3(4.5f));

    // Being swallowed hides the hole through the listener at the end, and only then.
    settle();
    h.beSwallow();
    frames(9);
    EXPECT_TRUE(h.gameObject().activeSelf());
    frames(2);
    EXPECT_FALSE(h.gameObject().activeSelf());
    EXPECT_EQ(scaleOf(h), Vec3(0.0f));
}

TEST_F(HoleFixture, OnlyTheHeroOutsideTheLevelModeShowsAFloatingScore) {
    struct Case {
        int mode, id, want;
    } cases[] = {{1, 0, 1}, {2, 0, 1}, {3, 0, 0}, {1, 3, 0}, {3, 2, 0}};
    // Id 0 is the hero. Mode 3 shows no score even for the hero, and other ids show none in the
    // modes tried here.
    for (const auto& c : cases) {
        setMode(c.mode);
        Hole& h = make(c.id);
        h.addExp(7);
        EXPECT_EQ(scoresOn(h), c.want) << "mode " << c.mode << " id " << c.id;
        if (c.want == 0) continue;
        std::vector<game::AddScore*> found;
        h.show->getComponentsInChildren(found);
        const game::AddScore& s = *found.back();
        EXPECT_EQ(s.gameObject().parent(), h.show);
        EXPECT_EQ(s.transform().localPosition, Vec3(0.0f));
        EXPECT_EQ(s.show->text, "+7");
        EXPECT_FALSE(s.show->gameObject().activeSelf());  // waits before it shows
    }
}

// Quick gains never merge: each keeps its own "+n" at the body's centre, where it rises and
// fades; each is drawn gold in a dark rim that fades with it, taller on a bigger hole.
TEST_F(HoleFixture, QuickGainsEachKeepTheirOwnOutlinedScore) {
    setMode(1);
    Hole& h = make(0);
    // The three gains arrive without a frame between them, the case in which merging would be
    // easiest. The two equal amounts show that the same text does not merge either.
    for (int gain : {4, 4, 6})
        h.addExp(gain);
    std::vector<game::AddScore*> found;
    h.show->getComponentsInChildren(found);
    ASSERT_EQ(found.size(), 3u);
    const char* want[] = {"+4", "+4", "+6"};
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i]->show->text, want[i]);
        EXPECT_EQ(found[i]->transform().localPosition, Vec3(0.0f));
        EXPECT_GT(found[i]->show->outline.a, 0.0f);
        EXPECT_GT(found[i]->show->outlineWidth, 0.0f);
    }
    // A score waits 0.2 s, so after 18 frames it has been fading for about 0.1 s and its alpha is
    // between 0 and 1.
    frames(18);  // 0.3 s: shown and fading
    std::vector<Text3DItem> labels;
    scene.ui().buildLabelList(labels);
    int scores = 0;
    for (const Text3DItem& l : labels) {
        // The list also holds labels that are not scores, such as the hole's name, so scores are
        // picked out by their plus sign.
        if (l.text.empty() || l.text[0] != '+') continue;
        ++scores;
        EXPECT_LT(l.color.a, 1.0f);
        EXPECT_NEAR(l.outline.a, l.color.a, 1e-5f);  // the rim fades with the text
        EXPECT_GE(l.height, Hole::nameHeightFor(scaleOf(h).x));
    }
    EXPECT_EQ(scores, 3);

    // The height is copied now because these first scores live for about 42 frames and are gone
    // before the comparison: 18 frames have passed, and settling and the later wait add 26.
    const float small = found[0]->show->height;
    h.setLevel(20);
    settle();
    h.addExp(5);
    // Fifteen frames are 0.25 s, long enough for the new score to pass its wait but too short for
    // it to be removed.
    frames(15);
    // The old pointers refer to scores that no longer exist, so they are dropped before searching
    // again.
    found.clear();
    h.show->getComponentsInChildren(found);
    ASSERT_FALSE(found.empty());
    EXPECT_GT(found.back()->show->height, small);
}

TEST_F(HoleFixture, SwallowedHoleIsInactiveAtOnceAndVanishes) {
    setMode(1);
    Hole& h = make(2);
    h.setLevel(4);
    settle();
    // The return value is the level at the moment of being swallowed. The hole counts as inactive
    // from this call on, while its body is still visible and shrinking.
    EXPECT_EQ(h.beSwallow(), 4);
    EXPECT_FALSE(h.isActive());
    EXPECT_FLOAT_EQ(h.getReveiveTime(), 5.0f);
    frames(5);
    // Level 4 has size 6 in mode 1, so each of the ten steps takes off 0.6 and five of them leave
    // 3.
    expectVec(scaleOf(h), Vec3(3.0f));  // half way down from 6
    EXPECT_TRUE(h.gameObject().activeSelf());
    settle();
    EXPECT_FALSE(h.gameObject().activeSelf());
}

// Revival grows the hole back to the size its level has everywhere else in the mode (not to
// the bare level number) and gives it back its place only when the growth ends.
TEST_F(HoleFixture, RevivalGrowsBackToTheSizeOfItsLevel) {
    struct Case {
        int mode, modeLevel, level;
        float size;
    } cases[] = {
        {1, 1, 5, 7.0f}, {1, 1, 1, 3.0f}, {2, 1, 10, 12.0f}, {3, 1, 3, 2.0f}, {3, 8, 2, 3.0f},
    };
    // Sizes in modes 1 and 2 are the level plus 2, as in 5 + 2 = 7 and 10 + 2 = 12. In mode 3 an
    // ordinary level goes from size 1 at level 1 to 2 at level 3. None of the expected sizes
    // equals the bare level number, so a revival that used the number itself would fail each case.
    for (const auto& c : cases) {
        setMode(c.mode, c.modeLevel);
        Hole& h = make(1);
        h.setLevel(c.level);
        settle();
        h.beSwallow();
        settle();
        // The hole must really be hidden before it is revived, otherwise the checks below would
        // prove nothing about the revival.
        ASSERT_FALSE(h.gameObject().activeSelf());

        h.revive();
        EXPECT_TRUE(h.gameObject().activeSelf());
        EXPECT_TRUE(h.isStartRevive());
        frames(9);
        // Nine steps of growth are not enough: the hole is visible but must not take part in play
        // yet.
        EXPECT_FALSE(h.isActive());
        frames(2);
        EXPECT_TRUE(h.isActive()) << "level " << c.level;
        EXPECT_FALSE(h.isStartRevive());
        expectVec(scaleOf(h), Vec3(c.size));
    }
}

TEST_F(HoleFixture, ReviveDuringTheGrowthChangesNothing) {
    setMode(1);
    Hole& h = make(1);
    h.setLevel(5);
    settle();
    h.beSwallow();
    settle();
    h.revive();
    frames(5);
    const Vec3 halfway = scaleOf(h);
    // Here the scale is 3.5, half of 7. The 5 + 6 frames are enough for one run of ten steps but
    // not for a run restarted at this call, so the hole would still be inactive at the check
    // below.
    h.revive();  // a second call would restart the ten steps from here
    frames(6);
    EXPECT_TRUE(h.isActive());
    expectVec(scaleOf(h), Vec3(7.0f));
    EXPECT_LT(halfway.x, 7.0f);
}

TEST_F(HoleFixture, BoxArrowsStayInStepWithTheBoxes) {
    setMode(1);
    Hole& h = make();
    h.setSkin(5, 0);
    for (int i = 0; i < 3; ++i)
        h.addBoxGuide();
    // This is a copy of the list, kept so that later checks can tell which arrow moved to which
    // index.
    const std::vector<GameObject*> before = h.getBoxGuides();
    ASSERT_EQ(before.size(), 3u);
    for (GameObject* g : before) {
        EXPECT_EQ(g->parent(), h.show);
        EXPECT_EQ(g->transform().localScale, h.dirShow->transform().localScale);
        std::vector<MeshRenderer*> drawers;
        g->getComponentsInChildren(drawers);
        ASSERT_FALSE(drawers.empty());
        for (auto* d : drawers)
            EXPECT_EQ(d->material->color, (Color{0, 1, 0, 1}));
    }
    // The direction arrow keeps its own skin colour.
    auto* arrow = h.dirShow->getComponentInChildren<MeshRenderer>();
    EXPECT_EQ(arrow->material->color, GameConfig::getInstance().getSkinColor(5, 0));

    // Indices past the end and below zero are ignored and leave the list as it was.
    h.removeBoxGuide(5);
    h.removeBoxGuide(-1);
    EXPECT_EQ(h.getBoxGuides(), before);

    h.removeBoxGuide(1);
    ASSERT_EQ(h.getBoxGuides().size(), 2u);
    // Arrows are addressed by position, so removing the middle one moves the last from index 2 to
    // 1. An arrow left behind in the list would point at the wrong box from then on.
    EXPECT_EQ(h.getBoxGuides()[0], before[0]);
    EXPECT_EQ(h.getBoxGuides()[1], before[2]);
    // No frame has run since the removal, so the object is marked but not yet freed and can still
    // be asked.
    EXPECT_TRUE(before[1]->isDestroyed());

    h.setBoxGuide(1, {1, 0, 0}, true);
    // The 90 degrees about x lay the arrow flat and the second angle is its heading, where +x is
    // 90. It stands 1.2 from the centre in the direction given.
    expectVec(before[2]->transform().localEulerAngles, {90, 90, 0});
    expectVec(before[2]->transform().localPosition, {1.2f, 0, 0});
    h.setBoxGuide(1, {0, 0, -1}, true);
    // Straight back is both 180 and -180 degrees, so the sign is left open.
    EXPECT_NEAR(std::abs(before[2]->transform().localEulerAngles.y), 180.0f, 1e-3f);
    expectVec(before[2]->transform().localPosition, {0, 0, -1.2f});
    h.setBoxGuide(0, {1, 0, 0}, false);
    EXPECT_FALSE(before[0]->activeSelf());
    h.setBoxGuide(0, {1, 0, 0}, true);
    EXPECT_TRUE(before[0]->activeSelf());
}

TEST_F(HoleFixture, DirectionTurnsAndPlacesTheArrow) {
    Hole& h = make();
    const Vec3 d = normalizedOrZero({-1, 0, 1});
    h.setDir(d);
    EXPECT_EQ(h.getDir(), d);
    expectVec(h.dirShow->transform().localEulerAngles, {90, -45, 0});
    // Each component of the diagonal direction is the square root of 0.5, so the arrow stands
    // about 0.85 to the left and 0.85 ahead, which is still 1.2 from the centre.
    expectVec(h.dirShow->transform().localPosition,
              {-1.2f * std::sqrt(0.5f), 0, 1.2f * std::sqrt(0.5f)});
    // The arrow's picture lies on the ground pointing the same way.
    GameObject* mesh = h.dirShow->children().front().get();
    // Two points on the mesh's own z axis are taken to world space and subtracted, which cancels
    // the position. This catches a mesh that is turned inside its parent even when the parent's
    // angles are right.
    const Vec3 tip = mesh->transform().worldMatrix() * Vec4(0, 0, 0.5f, 1);
    const Vec3 tail = mesh->transform().worldMatrix() * Vec4(0, 0, -0.5f, 1);
    const Vec3 pointing = normalizedOrZero(tip - tail);
    expectVec(pointing, d, 1e-3f);
}

TEST_F(HoleFixture, SkinSetsPictureArrowRimAndLabelColour) {
    struct Case {
        int skinId, index;
        const char* path;
    } cases[] = {{1, 3, "Skin/cloth_03"},
                 {1, 10, "Skin/cloth_10"},
                 {2, 0, "Skin/cloth_11"},
                 {35, 0, "Skin/cloth_44"}};
    // Skin 1 has a picture for each index, up to cloth_10. In the later skins tried here the
    // picture number is the skin id plus 9: 2 gives 11 and 35 gives 44.
    for (const auto& c : cases) {
        Hole& h = make();
        h.setSkin(c.skinId, c.index);
        EXPECT_EQ(h.getSkinId(), c.skinId);
        EXPECT_EQ(h.getSkinIndex(), c.index);
        const Color color = GameConfig::getInstance().getSkinColor(c.skinId, c.index);
        ASSERT_NE(h.skin->material->texture, nullptr) << c.path;
        EXPECT_EQ(h.skin->material->texture->path, c.path);
        EXPECT_EQ(h.skin->material->texture->width, 128);
        EXPECT_EQ(h.nameTxt->color, color);
        EXPECT_EQ(h.rim->material->color, color);
        EXPECT_EQ(h.dirShow->getComponentInChildren<MeshRenderer>()->material->color, color);
    }
}

TEST_F(HoleFixture, MissingSkinPictureIsLoggedAndDrawnPlain) {
    Resources empty{"/nonexistent-assets"};
    scene.setResources(&empty);
    Hole& h = make();
    // The capture starts after the hole is made, so the message it finds must come from setSkin.
    LogCapture log;
    h.setSkin(4, 0);
    EXPECT_TRUE(log.contains("Skin/cloth_13"));
    EXPECT_EQ(h.skin->material->texture, nullptr);
    EXPECT_EQ(h.nameTxt->color, GameConfig::getInstance().getSkinColor(4, 0));
    // The local Resources is destroyed at the end of this test while the scene lives on, so the
    // scene must not keep pointing at it.
    scene.setResources(&res);
}

TEST_F(HoleFixture, CrownTurnsHalfATurnPerSecondOnlyWhenShown) {
    Hole& h = make();
    EXPECT_FALSE(h.crown->activeSelf());
    h.setCrownVisible(true);
    const Vec3 before = h.crown->transform().localEulerAngles;
    frames(2, 0.25f);
    // Two frames of 0.25 s are half a second, and at 180 degrees a second that is a quarter turn.
    expectVec(h.crown->transform().localEulerAngles, before + Vec3(0, 90, 0));
    h.setCrownVisible(false);
    frames(2, 0.25f);
    expectVec(h.crown->transform().localEulerAngles, before + Vec3(0, 90, 0));
}

TEST_F(HoleFixture, HeroIsFasterThanBots) {
    EXPECT_FLOAT_EQ(make(0).getSpeed(), 14.0f);
    EXPECT_FLOAT_EQ(make(1).getSpeed(), 13.5f);
}

// The collider's size sets how the match plays: a level-1 classic hole reaches 1.5, and the
// largest building (14 x 14) falls only into holes of level 18 and up, easily from level 20.
TEST_F(HoleFixture, ColliderReachMatchesTheBodyAndTheLargestBuilding) {
    setMode(1);
    Hole& h = make();
    auto reach = [&] {
        const Vec3 s = h.getBoxSize();
        // The reach is half the diagonal of the collider's base. The box is read again on each
        // call, so the value follows the hole as it grows.
        return std::sqrt((s.x / 2) * (s.x / 2) + (s.z / 2) * (s.z / 2));
    };
    EXPECT_NEAR(reach(), 1.5f, 1e-3f);
    // Half the diagonal of a 14 by 14 footprint, about 9.9; its square is 98.
    const float rb = std::sqrt(7.0f * 7.0f * 2.0f);
    // Reach test of the swallowing rule: whole-number rounding of r - rb and r² - rb² - d².
    auto takes = [&](float d) {
        const float r = reach();
        // Level 17 has size 19 and reach 9.5: the first difference, -0.4, rounds to 0 and passes,
        // but 90.25 - 98 rounds to -8 and fails. Level 18 has reach 10, and 100 - 98 = 2 passes at
        // distance 0, while 3 away 2 - 9 = -7 fails. Level 20 has reach 11: 121 - 98 - 16 = 7
        // passes at distance 4, and 5.5 away the result is -7.25.
        return roundToInt(r - rb) >= 0 && roundToInt(r * r - rb * rb - d * d) >= 0;
    };
    struct Case {
        int level;
        float d;
        bool taken;
    } cases[] = {{17, 0.0f, false},
                 {18, 0.0f, true},
                 {18, 3.0f, false},
                 {20, 4.0f, true},
                 {20, 5.5f, false}};
    for (const auto& c : cases) {
        h.setLevel(c.level);
        // The collider follows the scale, so without this wait the reach would belong to the
        // previous level.
        settle();
        EXPECT_EQ(takes(c.d), c.taken) << "level " << c.level << " at " << c.d;
    }
}
