/*
 * Runs matches through the fixture with frames of chosen length and checks what depends on the
 * match clock: the time text, the low-time warnings, the plane drops, the score buff and the end
 * of the match. A test writes its map before building the scene, then starts a match and runs
 * frames until the clock may tick. Steps of 0.25 s are exact in binary and allow equality checks,
 * while steps of 0.1 s drift and are kept off the thresholds.
 */
#include "LogicFixture.h"
#include "engine/Audio.h"
#include "engine/Format.h"
#include "engine/Rounding.h"
#include "engine/ui/Text.h"
#include "game/screens/AudioPlayer.h"

using testing_support::LogicFixture;
using namespace engine;

namespace {
// A null object counts as hidden, so a false result does not prove that the object exists.
bool shown(GameObject* o) {
    return o && o->activeSelf();
}
}  // namespace

TEST_F(LogicFixture, ClockShowsMinutesAndSecondsAndWarnsWhenCrossing) {
    writeMap(houses(1));
    build();
    startMatch(2);
    runUntilStarted();
    EXPECT_EQ(refs.gameUI->clearTime->text, "2:00");
    // 59.9 s of 0.1 s frames: the warning comes in the frame that passes below 60.
    for (int i = 0; i < 599; ++i)
        frame(0.1f);
    EXPECT_FALSE(shown(refs.gameUI->timeTip60));
    // The 600th frame lands at about 60, where float error decides the side; the next one is
    // clearly below.
    frame(0.1f);
    frame(0.1f);
    EXPECT_TRUE(shown(refs.gameUI->timeTip60));
    EXPECT_EQ(refs.gameUI->clearTime->text, "1:00");  // 59.8 rounds to 60
    // 902 frames in all leave about 29.8 s, just past the next threshold.
    for (int i = 0; i < 301; ++i)
        frame(0.1f);
    EXPECT_TRUE(shown(refs.gameUI->timeTip30));
    EXPECT_FALSE(shown(refs.gameUI->timeTip60));
    for (int i = 0; i < 2000 && logic().getDownTime() > 9.5f; ++i)
        frame(0.1f);
    EXPECT_TRUE(shown(refs.gameUI->timeTip10));
    EXPECT_EQ(
        refs.gameUI->timeTip10Text->text,
        engine::toDecimal(static_cast<std::int64_t>(engine::roundToInt(logic().getDownTime()))));
}

TEST_F(LogicFixture, AFrameLandingExactlyOnSixtySkipsThatWarning) {
    writeMap(houses(1));
    build();
    startMatch(2);
    runUntilStarted();
    frame(0.25f);  // 119.75: exact in binary, like every step below
    // 240 frames in all end on 60 itself, so no single frame goes from above 60 to below it.
    for (int i = 0; i < 2000 && logic().getDownTime() > 60.0f; ++i)
        frame(0.25f);
    EXPECT_FLOAT_EQ(logic().getDownTime(), 60.0f);
    frame(0.25f);
    EXPECT_FALSE(shown(refs.gameUI->timeTip60));
}

TEST_F(LogicFixture, PlaneFliesAtFiftyAndHundredSecondsAndTheClockEndsTheMatch) {
    writeMap(houses(3));
    build();
    startMatch(2);
    runUntilStarted();
    auto* planeSound = refs.audioPlayer->plane;
    float t = 0;
    std::vector<float> drops;
    int plays = planeSound->playCount();
    // The clock should stop this after 480 frames; the guard only keeps a failure from hanging.
    for (int guard = 0; guard < 5000 && logic().isUpdateEnable(); ++guard) {
        frame(0.25f);
        t += 0.25f;
        if (planeSound->playCount() != plays) {
            plays = planeSound->playCount();
            drops.push_back(t);
            EXPECT_TRUE(refs.gameUI->isShowPlane());
        }
    }
    EXPECT_EQ(drops, (std::vector<float>{50.0f, 100.0f}));
    EXPECT_FLOAT_EQ(t, 120.0f);
    EXPECT_FLOAT_EQ(logic().getDownTime(), 0.0f);
    EXPECT_EQ(refs.gameUI->clearTime->text, "0:00");
    // Nothing runs after the end: no clock, no drop, and every building is gone.
    for (int i = 0; i < 400; ++i)
        frame(0.25f);
    EXPECT_EQ(planeSound->playCount(), plays);
    EXPECT_EQ(logic().matchesPlayed(), 1);
    EXPECT_TRUE(logic().staticCell(0, 0).empty());
    EXPECT_EQ(logic().getAllMass(), 0);
    // The result keeps 3 houses of mass 3 although the live total is cleared.
    EXPECT_EQ(logic().lastResult().allMass, 9);
}

TEST_F(LogicFixture, RewardLevelEndsBeforeItsFirstDropAndNeverShowsThirtySecondWarning) {
    writeMap(houses(1));
    build();
    startMatch(3, 8);
    runUntilStarted();
    // Sampled after every frame, since a warning could come and go before the end. The clock
    // starts at 30, so it never crosses that value from above.
    bool saw30 = false;
    for (int guard = 0; guard < 5000 && logic().isUpdateEnable(); ++guard) {
        frame(0.1f);
        saw30 = saw30 || shown(refs.gameUI->timeTip30);
    }
    EXPECT_FALSE(saw30);
    EXPECT_EQ(refs.audioPlayer->plane->playCount(), 0);
}

TEST_F(LogicFixture, BuffsCountDownAndHideTheirBadge) {
    writeMap(houses(1));
    build();
    startMatch(2);
    runUntilStarted();
    logic().setScoreBuff(2.0f);
    logic().setScoreBuff(1.0f);  // adds up
    refs.gameUI->setTipScoreVisible(true);
    frame(0.5f / 2);
    frame(0.25f);
    EXPECT_EQ(refs.gameUI->tipScoreTime->text, "2s");  // 2.5 rounds to even
    // Ten more frames use up the remaining 2.5 s exactly.
    for (int i = 0; i < 10; ++i)
        frame(0.25f);
    EXPECT_FALSE(shown(refs.gameUI->tipScore));
}

TEST_F(LogicFixture, FreshInitResetsTheClockAndMasses) {
    writeMap(houses(4));
    build();
    startMatch(2);
    runUntilStarted();
    for (int i = 0; i < 300; ++i)
        frame(0.25f);
    logic().onGameOver();
    frame();
    startMatch(2);
    EXPECT_FLOAT_EQ(logic().getDownTime(), 120.0f);
    EXPECT_FLOAT_EQ(logic().getBoxTime(), 0.0f);
    // Mass is counted as houses are built, so it is 0 right after init. The later 12, not 24,
    // shows that the first match left nothing behind.
    EXPECT_EQ(logic().getAllMass(), 0);
    runUntilStarted();
    EXPECT_EQ(logic().getAllMass(), 12);
}
