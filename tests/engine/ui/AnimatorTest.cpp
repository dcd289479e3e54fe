/*
 * Plays named groups of tweens on a small popup and checks the values frame by frame. play()
 * applies the start values of undelayed tweens at once, runFor() then advances the scene, and when
 * the longest tween is done the animator clears its current state and calls onEnd, which the
 * fixture records in a list. The tests also cover what disturbs a run: an unknown name, a restart,
 * a handler that starts the next state, an inactive object and a missing target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using engine::Ease;
using engine::Tween;
using engine::TweenProperty;
using engine::Vec3;

namespace {

// The fixture has the same name as the engine's component, so the component has to be written as
// engine::Animator throughout.
class Animator : public uitest::UiFixture {
  protected:
    engine::GameObject* root = nullptr;
    engine::GameObject* icon = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<std::string> ended;

    Animator() {
        root = panel("Popup", {0, 0}, {400, 400});
        icon = panel("Icon", {0, 0}, {50, 50}, scene.createObject("Body", root));
        animator = &root->addComponent<engine::Animator>();
        animator->onEnd = [this](const std::string& s) { ended.push_back(s); };
        // An empty path means the animator's own object, and "Body/Icon" is looked up below it.
        // The state lasts as long as its latest tween: the icon waits 0.2 s and moves for 0.4 s,
        // which makes 0.6 s.
        animator->addState(
            "appear",
            {Tween{"", TweenProperty::LocalScale, Vec3(0.0f), Vec3(1.0f), 0.5f, 0.0f, Ease::Linear},
             Tween{"Body/Icon", TweenProperty::LocalPosition, Vec3(0, -100, 0), Vec3(0, 100, 0),
                   0.4f, 0.2f, Ease::OutBack},
             Tween{"", TweenProperty::Alpha, Vec3(0.0f), Vec3(1.0f), 0.25f, 0.0f, Ease::Linear}});
    }

    void runFor(float seconds, float dt = 0.1f) {
        // Adding up dt leaves rounding errors, and a sum just short of the target would cost one
        // frame too many. The small margin keeps runFor(0.3f) at three frames.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            scene.runFrame(dt);
    }
};

TEST_F(Animator, PlaysToTheFinalValuesAndRaisesTheEndEventOnce) {
    EXPECT_TRUE(animator->play("appear"));
    // The start values apply at once, so nothing flashes at its old value for a frame.
    EXPECT_FLOAT_EQ(root->transform().localScale.x, 0.0f);
    EXPECT_FLOAT_EQ(root->getComponent<engine::Image>()->color.a, 0.0f);
    EXPECT_FLOAT_EQ(icon->transform().localPosition.y, 0.0f);  // delayed: untouched so far

    runFor(0.3f);
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_EQ(animator->currentState(), "appear");
    // After 0.3 s the scale is 0.3 / 0.5 = 0.6 of the way and the 0.25 s fade is already over. The
    // icon is only 0.1 s into its own 0.4 s, so just its bounds are checked.
    EXPECT_NEAR(root->transform().localScale.x, 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(root->getComponent<engine::Image>()->color.a, 1.0f);
    EXPECT_LT(icon->transform().localPosition.y, 100.0f);
    EXPECT_GT(icon->transform().localPosition.y, -100.0f);
    EXPECT_TRUE(ended.empty());

    runFor(0.3f);  // t = 0.6: past the 0.6 s length
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_EQ(animator->currentState(), "");
    EXPECT_FLOAT_EQ(root->transform().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(icon->transform().localPosition.y, 100.0f);  // exact, despite the overshoot
    ASSERT_EQ(ended, std::vector<std::string>{"appear"});

    runFor(1.0f);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(Animator, UnknownStateLogsAndChangesNothing) {
    animator->play("appear");
    runFor(0.2f);
    // The scale is part of the way up here; the refused play() must neither reset it nor stop the
    // run, which still ends normally below.
    const float scale = root->transform().localScale.x;
    engine::LogCapture logs;
    EXPECT_FALSE(animator->play("ani_nope"));
    EXPECT_TRUE(logs.contains("no state named 'ani_nope'"));
    EXPECT_EQ(animator->currentState(), "appear");
    EXPECT_FLOAT_EQ(root->transform().localScale.x, scale);
    runFor(1.0f);
    EXPECT_EQ(ended, std::vector<std::string>{"appear"});
}

TEST_F(Animator, EndHandlerCanChainTheNextStateAndRestartDropsTheOldEvent) {
    animator->addState("disappear", {Tween{"", TweenProperty::LocalScale, Vec3(1.0f), Vec3(0.0f),
                                           0.2f, 0.0f, Ease::InQuad}});
    // The handler calls play() from inside the end event, so the state it starts must survive the
    // clean-up of the one that just ended.
    animator->onEnd = [this](const std::string& s) {
        ended.push_back(s);
        if (s == "appear") animator->play("disappear");
    };
    animator->play("appear");
    runFor(0.2f);
    // The first run would have ended 0.4 s from now. The 1.5 s below hold the new 0.6 s run and
    // the 0.2 s "disappear" after it, so a leftover event would show as a second "appear".
    animator->play("appear");  // restarted: the first run never ends
    runFor(1.5f);
    EXPECT_EQ(ended, (std::vector<std::string>{"appear", "disappear"}));
    EXPECT_FLOAT_EQ(root->transform().localScale.x, 0.0f);
}

TEST_F(Animator, AlphaGoesToTheCanvasGroupWhenThereIsOne) {
    auto& group = root->addComponent<engine::CanvasGroup>();
    root->getComponent<engine::Image>()->color.a = 0.7f;
    animator->addState("fade", {Tween{"", TweenProperty::Alpha, Vec3(0.0f), Vec3(0.0f), 0.5f, 0.0f,
                                      Ease::Linear, true}});  // from the current value
    // Set after addState() but before play(): the tween takes its start value when it is played.
    // From 0.8 down to 0, half of the 0.5 s gives 0.4.
    group.alpha = 0.8f;
    animator->play("fade");
    runFor(0.25f, 0.05f);
    EXPECT_NEAR(group.alpha, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(root->getComponent<engine::Image>()->color.a, 0.7f);

    // Without a group, the Image and the Text of the target fade.
    auto* label = scene.createObject("Label", root);
    // The parent still has its CanvasGroup, but only a group on the target itself takes the alpha,
    // so this label's own colour fades.
    label->addComponent<engine::Text>().color.a = 1.0f;
    animator->addState("label", {Tween{"Label", TweenProperty::Alpha, Vec3(1.0f), Vec3(0.25f), 0.1f,
                                       0.0f, Ease::Linear}});
    animator->play("label");
    runFor(0.2f);
    EXPECT_FLOAT_EQ(label->getComponent<engine::Text>()->color.a, 0.25f);
}

TEST_F(Animator, InactiveObjectDoesNotAdvanceAndMissingTargetIsLogged) {
    animator->play("appear");
    root->setActive(false);
    runFor(2.0f);
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_TRUE(ended.empty());
    root->setActive(true);
    // None of the 2 s spent inactive counted, and the whole 0.6 s is played now.
    runFor(0.6f);
    EXPECT_EQ(ended.size(), 1u);

    engine::LogCapture logs;
    animator->addState("broken", {Tween{"Nowhere", TweenProperty::LocalScale, Vec3(0.0f),
                                        Vec3(2.0f), 0.1f, 0.0f, Ease::Linear},
                                  Tween{"", TweenProperty::LocalEuler, Vec3(0.0f), Vec3(0, 0, 90),
                                        0.1f, 0.0f, Ease::Linear}});
    // A missing target costs only its own tween: play() still succeeds and the rotation in the
    // same state runs to its end.
    EXPECT_TRUE(animator->play("broken"));
    EXPECT_TRUE(logs.contains("no object at 'Nowhere'"));
    runFor(0.2f);
    EXPECT_FLOAT_EQ(root->transform().localEulerAngles.z, 90.0f);
    EXPECT_EQ(ended.back(), "broken");
}

TEST(AnimatorEase, CurvesStartAtZeroAndEndAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic,
                   Ease::OutBack}) {
        EXPECT_NEAR(engine::applyEase(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(engine::applyEase(e, 1.0f), 1.0f, 1e-5f);
        EXPECT_NEAR(engine::applyEase(e, 2.0f), 1.0f, 1e-5f);  // clamped
    }
    EXPECT_FLOAT_EQ(engine::applyEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(engine::applyEase(Ease::InQuad, 0.5f), 0.25f);
    // The curve rises above 1 before it settles, so the clamping checked above must apply to the
    // time put in and not to the value that comes out.
    EXPECT_GT(engine::applyEase(Ease::OutBack, 0.7f), 1.0f);
}

}  // namespace
