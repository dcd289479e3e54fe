/*
 * Plays the flying diamonds, the floating score, the tip and the diamond marker frame by frame in
 * a real scene and checks their paths, timing and removal. The fixture reseeds the shared Tools
 * generator before each test, so the random spread and delays can be predicted with a second
 * generator of the same seed. The effects remove themselves, so the loops run a frame, ask alive()
 * whether the object still exists, and only then read its parts. Expected frame counts are the
 * durations times sixty, with a little room for float rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text3D.h"
#include "game/actors/AddDiamond.h"
#include "game/actors/AddScore.h"
#include "game/actors/Effect.h"
#include "game/actors/Fly.h"
#include "game/actors/GameTip.h"
#include "game/data/Tools.h"
#include "game/scene/EffectTemplates.h"
#include "game/scene/HoleTemplate.h"

using namespace engine;
using game::Effect;
using game::Fly;
using game::Tools;

namespace {
constexpr float kDt = 1.0f / 60.0f;

struct EffectsFixture : ::testing::Test {
    Resources res{"."};
    Scene scene;
    // The effect is given a pointer to this template, so it has to stay in place while diamonds
    // are being made.
    const ObjectTemplate flyTpl = game::flyDiamondTemplate();
    Effect* effect = nullptr;

    void SetUp() override {
        scene.setResources(&res);
        effect = &scene.createObject("Effect")->addComponent<Effect>();
        effect->flyTemplate = &flyTpl;
        // Tests that predict draws build Random(42), so this seed and theirs must change together.
        Tools::getInstance().setSeed(42);
    }
    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i)
            scene.runFrame(dt);
    }
    // Objects marked destroyed can still sit in the child list until the frame ends, so they are
    // not counted.
    static std::size_t liveChildren(const GameObject& o) {
        std::size_t n = 0;
        for (const auto& c : o.children())
            n += c->isDestroyed() ? 0 : 1;
        return n;
    }
    // Whether o is still a child of the root; never touches o itself, which may be freed.
    bool alive(const GameObject* o) {
        for (const auto& c : scene.root().children()) {
            if (c.get() == o) return !c->isDestroyed();
        }
        return false;
    }
};

void expectVec(const Vec3& got, const Vec3& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}
}  // namespace

TEST_F(EffectsFixture, NoDiamondsMeansNoObjectsAndNoDraws) {
    effect->playFlyDiamond({0, 0, 0}, {-310, 590, 0}, 0);
    EXPECT_TRUE(effect->getFlys().empty());
    EXPECT_EQ(liveChildren(effect->gameObject()), 0u);
    // A single draw made for zero diamonds would shift the shared sequence, and its next number
    // would no longer match the first one of a fresh generator.
    Random fresh(42);
    EXPECT_EQ(Tools::getInstance().random(0, 1000000), fresh.range(0, 1000000));
}

TEST_F(EffectsFixture, DiamondsStartSpreadAroundTheStartAndWaitHidden) {
    const Vec3 start{20, -100, 7};
    effect->playFlyDiamond(start, {-310, 590, 0}, 12);
    ASSERT_EQ(effect->getFlys().size(), 12u);
    Random expected(42);  // the same three draws per diamond: x spread, y spread, delay
    for (const Fly* f : effect->getFlys()) {
        const float a = static_cast<float>(expected.range(-150, 150));
        const float b = static_cast<float>(expected.range(0, 100));
        // The draw is divided by 200, so a delay is at most half a second; a draw of 50 gives 0.25
        // s. The three draws are separate statements because their order must match the order used
        // when the diamonds were made.
        const float delay = static_cast<float>(expected.range(0, 100)) / 200.0f;
        EXPECT_EQ(f->transform().localPosition, Vec3(start.x + a, start.y + b, 0));  // z unused
        EXPECT_GE(a, -150.0f);
        EXPECT_LT(a, 150.0f);
        EXPECT_FLOAT_EQ(f->time, delay);
        EXPECT_EQ(f->destPos, Vec3(-310, 590, 0));
        EXPECT_FALSE(f->gameObject().activeSelf());
        EXPECT_EQ(f->gameObject().parent(), &effect->gameObject());
    }
}

TEST_F(EffectsFixture, DiamondsFlyStraightAtATousandUnitsASecondAfterTheirDelay) {
    effect->playFlyDiamond({0, 0, 0}, {-310, 590, 0}, 2);
    Fly* now = effect->getFlys()[0];
    Fly* later = effect->getFlys()[1];
    // The random delays and positions are overwritten so that the distances below come out in
    // whole numbers.
    now->time = 0.0f;
    later->time = 0.05f;
    now->transform().localPosition = {0, 0, 0};
    later->transform().localPosition = {0, 0, 0};
    const Vec3 dest{600, 800, 0};  // 1000 away
    now->destPos = later->destPos = dest;

    frames(1, 0.1f);  // 100 units
    EXPECT_TRUE(now->gameObject().activeSelf());
    // At 1000 units a second, 0.1 s covers 100 units; the direction to (600, 800) is (0.6, 0.8),
    // which gives (60, 80).
    expectVec(now->transform().localPosition, {60, 80, 0});
    EXPECT_FALSE(later->gameObject().activeSelf());
    EXPECT_EQ(later->transform().localPosition, Vec3(0.0f));
    // The frame in which the delay runs out is still spent waiting.
    frames(1, 0.1f);
    // The delay of 0.05 s ran out during the first frame, but the 0.05 s left over was not flown.
    // This diamond therefore has one step behind it, while the other has two and stands at (120,
    // 160).
    EXPECT_TRUE(later->gameObject().activeSelf());
    expectVec(later->transform().localPosition, {60, 80, 0});
    expectVec(now->transform().localPosition, {120, 160, 0});
}

TEST_F(EffectsFixture, DiamondWithinOneStepIsRemovedWithoutLanding) {
    effect->playFlyDiamond({0, 0, 0}, {0, 0, 0}, 3);
    for (Fly* f : effect->getFlys())
        f->time = 0.0f;
    // Five units from its target, this diamond is closer than one step of 1000 / 60 = 16.7. It is
    // the middle one of three, so its removal happens while the list still has entries on both
    // sides.
    Fly* near = effect->getFlys()[1];
    near->transform().localPosition = {5, 0, 0};
    near->destPos = {0, 0, 0};
    effect->getFlys()[0]->destPos = effect->getFlys()[2]->destPos = {5000, 0, 0};

    scene.runFrame(kDt);  // a step of 16.7
    ASSERT_EQ(effect->getFlys().size(), 2u);
    // The removed diamond may already be freed, so it is compared by address and never read.
    EXPECT_NE(effect->getFlys()[0], near);
    EXPECT_NE(effect->getFlys()[1], near);
    EXPECT_EQ(liveChildren(effect->gameObject()), 2u);

    // Everything arrives in the end and the list empties.
    frames(400);
    // 5000 units take 300 frames, and the random start spread of up to 150 adds about nine, so 400
    // frames are enough. The raw child count is checked here to show that the objects have really
    // left the list.
    EXPECT_TRUE(effect->getFlys().empty());
    EXPECT_EQ(effect->gameObject().children().size(), 0u);
}

TEST_F(EffectsFixture, FloatingScoreWaitsRisesFadesAndGoes) {
    const ObjectTemplate tpl = game::addScoreTemplate();
    GameObject* o = scene.instantiate(&tpl);
    auto* score = o->getComponent<game::AddScore>();
    score->setScore(12);
    Text3D* label = score->show;
    EXPECT_EQ(label->text, "+12");
    EXPECT_FALSE(label->gameObject().activeSelf());
    const float y0 = label->transform().localPosition.y;

    int frame = 0, visible = 0;
    // Starting at full alpha means that the first visible frame must already have faded a little.
    float lastY = y0, lastAlpha = 1.0f;
    while (frame < 120 && alive(o)) {
        scene.runFrame(kDt);
        ++frame;
        if (!alive(o)) break;  // freed at the end of the frame that destroyed it
        if (frame == 11) {
            EXPECT_FALSE(label->gameObject().activeSelf());  // 0.18 s
        }
        if (!label->gameObject().activeSelf()) continue;
        ++visible;
        lastY = label->transform().localPosition.y;
        EXPECT_LT(label->color.a, lastAlpha);
        lastAlpha = label->color.a;
    }
    // The wait of 0.2 s takes 12 frames and the fade of 0.5 s takes 30, which makes 42. The frame
    // that removes the object leaves the loop before it is counted as visible.
    EXPECT_FALSE(alive(o));
    EXPECT_NEAR(frame, 42, 1);    // 0.7 s
    EXPECT_NEAR(visible, 29, 1);  // about 0.5 s, the last frame included
    // A rise of 5 in 30 frames is about 0.17 a frame and the fade about 0.03 a frame, so both
    // tolerances allow less than two frames of difference.
    EXPECT_NEAR(lastY - y0, 5.0f, 0.3f);
    EXPECT_NEAR(lastAlpha, 0.0f, 0.06f);
}

TEST_F(EffectsFixture, TipRisesToTwoHundredThenFadesForASecond) {
    const ObjectTemplate tpl = game::gameTipTemplate();
    struct Case {
        float startY;
        int riseFrames;  // frames that move it
    } cases[] = {{0.0f, 30}, {250.0f, 0}, {200.0f, 0}};
    // From 0 the tip needs 30 frames to reach 200, about 6.7 units each, and then 60 frames to
    // fade. Starting at or above 200 it skips the rise and must not be pulled down to 200, so it
    // lives for the 60 frames alone.
    for (const auto& c : cases) {
        GameObject* o = scene.instantiate(&tpl);
        auto* tip = o->getComponent<game::GameTip>();
        tip->setText("Swallowed Bob +30");
        tip->setColor({1, 0.5f, 0, 1});
        EXPECT_EQ(tip->show->text, "Swallowed Bob +30");
        EXPECT_EQ(tip->show->color, (Color{1, 0.5f, 0, 1}));
        tip->show->transform().localPosition.y = c.startY;
        int frames = 0, rising = 0;
        float y = c.startY;
        while (alive(o) && frames < 300) {
            scene.runFrame(kDt);
            ++frames;
            if (!alive(o)) break;
            const float now = tip->show->transform().localPosition.y;
            // Frames are counted as rising by comparing heights, so a tip that is already fading
            // adds nothing.
            if (now != y) ++rising;
            y = now;
        }
        EXPECT_FALSE(alive(o));
        EXPECT_NEAR(rising, c.riseFrames, 1) << "from " << c.startY;
        EXPECT_NEAR(frames, c.riseFrames + 60, 2) << "from " << c.startY;
        if (c.startY >= 200.0f) {
            EXPECT_EQ(y, c.startY);
        }
    }
}

TEST_F(EffectsFixture, DiamondMarkerRisesTwoUnitsAndGoes) {
    const ObjectTemplate tpl = game::addDiamondTemplate();
    GameObject* o = scene.instantiate(&tpl);
    auto* marker = o->getComponent<game::AddDiamond>();
    int frames = 0;
    float y = 0.0f;
    while (alive(o) && frames < 200) {
        scene.runFrame(kDt);
        ++frames;
        if (!alive(o)) break;
        y = marker->show->transform().localPosition.y;
        // The frame that would reach 2 removes the marker, so a height of 2 is never seen.
        EXPECT_LT(y, 2.0f);
    }
    EXPECT_NEAR(frames, 40, 1);  // 2 / 3 s
    // The last height read is one step short of the end: 2 - 3 / 60 = 1.95.
    EXPECT_NEAR(y, 2.0f - 3.0f * kDt, 0.06f);
}

TEST_F(EffectsFixture, TemplatesRegisterUnderTheirNames) {
    game::registerEffectTemplates(res);
    game::registerHoleTemplates(res);
    for (const char* name : {"FlyDiamond", "GameTip", "AddDiamond", "Hole", "AddScore"}) {
        EXPECT_NE(res.findTemplate(name), nullptr) << name;
    }
    EXPECT_NE(scene.instantiate("FlyDiamond")->getComponent<Fly>(), nullptr);
}
