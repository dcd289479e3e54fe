// Pausing a match: Escape, focus loss, the advert cover; the freeze is exact, and leaving
// writes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Transform.h"
#include "game/actors/Hole.h"
#include "game/match/LevelBuild.h"
#include "game/match/PlantField.h"
#include "game/screens/ClassicOver.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/Loading.h"
#include "game/screens/QuitAsk.h"
#include "support/Screens.h"

using testing_support::PlayFixture;
using testing_support::screen;

namespace {

// Equality is memberwise, and exact for the floats, so a hole that shifts by one rounding step
// during a pause makes two snapshots differ.
struct HoleState {
    int id, level, allExp;
    float x, z;
    bool operator==(const HoleState&) const = default;
};

// Snapshots follow the order of getHoles(), so a reordering counts as a change as well; the height
// is left out and would not be noticed.
std::vector<HoleState> holeStates(const game::Logic& logic) {
    std::vector<HoleState> out;
    for (const game::Hole* h : logic.getHoles()) {
        const engine::Vec3 p = h->transform().worldPosition();
        out.push_back({h->getId(), h->getLevel(), h->getAllExp(), p.x, p.z});
    }
    return out;
}

// The plain values of one finished match, copied out so that they outlive the scene and the logic
// that made them. The ranking compares in order, so two holes swapping places is a difference even
// with equal totals.
struct Outcome {
    long frames = 0;
    int rank = 0;
    int curMass = 0;
    int buildings = 0;
    std::vector<std::pair<int, int>> ranking;  // id, total experience
    bool operator==(const Outcome&) const = default;
};

// One seeded classic match on the autopilot, from a fresh scene to its end; paused by the
// player for pauseFrames frames after pauseAt frames of play, when pauseFrames > 0.
Outcome playMatch(int pauseAt, int pauseFrames) {
    // The store, the settings, the record and the random seed outlive a scene, so each call puts
    // them back before it builds one. Without this the second match would start from what the
    // first left behind and the two outcomes could not be compared.
    engine::KeyValueStore::resetSharedInMemory();
    game::Settings::getInstance().reset();
    game::GameData::getInstance().reset();
    game::GameData::getInstance().initData();
    game::Tools::getInstance().setSeed(23);
    engine::Scene scene;
    scene.setScreenSize({engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
    game::GameSceneRefs refs = game::buildGameScene(scene);
    game::Logic& logic = *refs.logic;
    logic.setAutopilot(true);
    game::GameData::getInstance().setSelectMode(1);
    logic.init();
    const float dt = 1.0f / 60.0f;
    // The match is set up over many frames, and isUpdateEnable() turns true only when play begins.
    // The bound of 3000 frames keeps a build that never finishes from hanging the test.
    for (int n = 0; n < 3000 && !logic.isUpdateEnable(); ++n)
        scene.runFrame(dt);
    EXPECT_TRUE(logic.isUpdateEnable());
    int played = 0;
    // The cap is 12000 frames, 200 seconds of play against a match clock of 120, so only a match
    // that fails to end reaches it; the check after the loop tells the two exits apart.
    while (logic.isUpdateEnable() && played < 60 * 200) {
        // This holds once per match, as played moves past pauseAt before the loop comes round.
        // With pauseAt 1500 the frame of the request makes it 1501 and the ordinary frame below
        // 1502.
        if (pauseFrames > 0 && played == pauseAt) {
            screen<game::Pause>(refs)->open();
            scene.runFrame(dt);  // the frame of the request still runs whole
            EXPECT_TRUE(logic.isFrozen());
            const float clock = logic.getDownTime();
            const std::vector<HoleState> before = holeStates(logic);
            // With 400 frames, 58 of them last 0.3 s and 342 last 1/60 s, about 23 seconds in all.
            // Any of that leaking into the match would show in the clock or the positions.
            for (int i = 0; i < pauseFrames; ++i)
                scene.runFrame(i % 7 == 0 ? 0.3f : dt);  // long frames too: a stalled window
            EXPECT_TRUE(screen<game::Pause>(refs)->isOpen());
            // Compared without a tolerance: the clock must not be touched at all.
            EXPECT_EQ(logic.getDownTime(), clock);
            EXPECT_EQ(holeStates(logic), before);
            screen<game::Pause>(refs)->onBtnResume();
            scene.runFrame(dt);  // the frame of the resume is still a paused one
            EXPECT_FALSE(screen<game::Pause>(refs)->isOpen());
            EXPECT_FALSE(logic.isFrozen());
            ++played;  // the frame of the request played
        }
        scene.runFrame(dt);
        ++played;
    }
    EXPECT_FALSE(logic.isUpdateEnable()) << "the match did not end";
    const game::MatchResult& r = logic.lastResult();
    Outcome o{r.frames, r.rank, r.curMass, r.buildingsSwallowed, {}};
    for (const auto& h : r.ranking)
        o.ranking.emplace_back(h.id, h.allExp);
    game::Settings::getInstance().reset();
    return o;
}

}  // namespace

// The pause comes 1500 frames, or 25 seconds, into play. The two asserts on the straight run come
// first because two matches that never got going would also compare equal.
TEST(PauseExact, APausedMatchEndsExactlyAsOneNeverPaused) {
    const Outcome straight = playMatch(0, 0);
    ASSERT_GT(straight.frames, 0);
    ASSERT_EQ(straight.ranking.size(), 10u);
    const Outcome paused = playMatch(1500, 400);
    EXPECT_EQ(paused, straight);
}

namespace {
// Each helper queues the key and runs the frame that handles it, so a test can look at the overlay
// straight after the call.
struct PauseTest : PlayFixture {
    void back() {
        scene.input().backPressed();
        frame();
    }
    void enter() {
        scene.input().submitPressed();
        frame();
    }
};
}  // namespace

TEST_F(PauseTest, EscapePausesTheMatchAndEscapeOrEnterOnTheOverlayResumes) {
    start(1);
    frames(30);
    back();
    EXPECT_TRUE(pause().isOpen());
    EXPECT_TRUE(logic().isFrozen());
    const float clock = logic().getDownTime();
    frames(120);
    EXPECT_EQ(logic().getDownTime(), clock);
    EXPECT_TRUE(refs.gameUI->gameObject().activeSelf()) << "the HUD stays under the overlay";
    back();
    EXPECT_FALSE(pause().isOpen());
    // The overlay closes in the frame of the key press, but that frame still counts as paused, so
    // the freeze is checked one frame later.
    frame();
    EXPECT_FALSE(logic().isFrozen());
    frames(60);
    EXPECT_LT(logic().getDownTime(), clock);

    back();
    ASSERT_TRUE(pause().isOpen());
    // The overlay was opened afresh just above, so this shows Enter resuming by itself, with no
    // help from the Escape tested before.
    enter();
    EXPECT_FALSE(pause().isOpen());
}

TEST_F(PauseTest, EscapeClosesTheSettingsOverTheOverlayFirst) {
    start(1);
    back();
    ASSERT_TRUE(pause().isOpen());
    pressLabel(pause().settingsText);
    ASSERT_TRUE(settings().isOpen());
    // One Escape closes only the topmost panel; if it reached the overlay too, the match would
    // resume behind the player's back.
    back();
    EXPECT_FALSE(settings().isOpen());
    EXPECT_TRUE(pause().isOpen());
    EXPECT_TRUE(logic().isFrozen());
    enter();  // Enter does nothing to the settings, and resumes from the overlay
    EXPECT_FALSE(pause().isOpen());
}

TEST_F(PauseTest, EscapeWhileTheMapIsBuiltDoesNothing) {
    game::GameData::getInstance().setSelectMode(1);
    logic().init();
    frame();
    // Between init() and the start of play isInit() is already true while isUpdateEnable() is
    // still false; this is the stretch the test aims at.
    ASSERT_TRUE(logic().isInit());
    back();
    EXPECT_FALSE(pause().isOpen());
    for (int n = 0; n < 3000 && !logic().isUpdateEnable(); ++n)
        frame();
    // Some frames of real play, so that an Escape remembered from the build would have had time to
    // take effect.
    frames(10);
    EXPECT_FALSE(logic().isFrozen());
}

TEST_F(PauseTest, EscapeOnTheMenuStillAsksBeforeQuitting) {
    back();
    EXPECT_FALSE(pause().isOpen());
    game::QuitAsk* ask = nullptr;
    for (engine::Component* c : scene.components()) {
        if (auto* q = dynamic_cast<game::QuitAsk*>(c)) ask = q;
    }
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(ask->gameObject().activeInHierarchy());
}

TEST_F(PauseTest, LosingFocusPausesAMatch) {
    start(2);
    // The overlay is up after the first frame, and the freeze is checked after a second one.
    scene.input().focusLost();
    frame();
    EXPECT_TRUE(pause().isOpen());
    frame();
    EXPECT_TRUE(logic().isFrozen());
    // Losing it again while paused changes nothing.
    scene.input().focusLost();
    frames(2);
    EXPECT_TRUE(pause().isOpen());
    // One press is enough although the focus was lost twice: the losses do not add up to several
    // pauses.
    pressLabel(pause().resumeText);
    frames(2);
    EXPECT_FALSE(logic().isFrozen());
}

// Unlike Escape, a focus loss during the build is kept. The overlay opens at once, the build goes
// on beneath it, and only play is held.
TEST_F(PauseTest, FocusLostWhileTheMapIsBuiltHoldsTheMatchFromItsFirstFrame) {
    game::GameData::getInstance().setSelectMode(1);
    logic().init();
    frame();
    ASSERT_TRUE(logic().isInit());
    scene.input().focusLost();
    frame();
    EXPECT_TRUE(pause().isOpen());
    for (int n = 0; n < 3000 && !logic().isUpdateEnable(); ++n)
        frame();
    ASSERT_TRUE(logic().isUpdateEnable());
    // Two seconds' worth of frames after play was enabled, yet the clock must still read its full
    // 120 seconds.
    frames(120);
    EXPECT_TRUE(logic().isFrozen());
    EXPECT_FLOAT_EQ(logic().getDownTime(), 120.0f);
}

TEST_F(PauseTest, FocusLostOnTheMenuPausesNothing) {
    scene.input().focusLost();
    frames(2);
    EXPECT_FALSE(pause().isOpen());
    EXPECT_TRUE(screen<game::Cover>(refs)->gameObject().activeInHierarchy());
}

TEST_F(PauseTest, LeavingWritesNothingAndTheNextMatchStartsClean) {
    start(1);
    logic().setAutopilot(true);
    // Four seconds on the autopilot, so that the match has moved on from its starting state before
    // it is left.
    frames(240);
    ASSERT_TRUE(logic().isUpdateEnable());
    // The raw stored text is taken while the match runs. As an optional, it also covers a record
    // that was never written: absent before must be absent after.
    const std::optional<std::string> before =
        engine::KeyValueStore::shared().get(game::GameData::kDataKey);
    // Makes the later check for no children mean something, since it shows there were objects to
    // remove.
    const std::size_t objectsInMatch = logic().gameObject().children().size();
    ASSERT_GT(objectsInMatch, 0u);
    const int played = logic().matchesPlayed();
    back();
    pressLabel(pause().leaveText);
    frame();
    EXPECT_FALSE(pause().isOpen());
    EXPECT_FALSE(logic().isUpdateEnable());
    EXPECT_FALSE(logic().isInit());
    EXPECT_FALSE(logic().isFrozen());
    EXPECT_EQ(logic().matchesPlayed(), played);
    EXPECT_FALSE(refs.gameUI->gameObject().activeSelf());
    EXPECT_FALSE(screen<game::ClassicOver>(refs)->gameObject().activeSelf()) << "no results";
    EXPECT_TRUE(screen<game::Cover>(refs)->gameObject().activeInHierarchy());
    EXPECT_EQ(engine::KeyValueStore::shared().get(game::GameData::kDataKey), before);
    EXPECT_TRUE(logic().gameObject().children().empty());
    EXPECT_TRUE(logic().getHoles().empty());

    // The same Logic plays again, so leftovers would show here as a clock below 120 or more than
    // 10 holes.
    start(1);
    EXPECT_FLOAT_EQ(logic().getDownTime(), 120.0f);
    EXPECT_EQ(logic().getHoles().size(), 10u);
    EXPECT_FALSE(pause().isOpen());
    EXPECT_FALSE(logic().isFrozen());
    frames(60);
    EXPECT_LT(logic().getDownTime(), 120.0f);
}

// A level left from the overlay returns to the level list, as a finished one does.
TEST_F(PauseTest, LeavingALevelReturnsToTheLevelList) {
    for (const int level : {1, 4}) {
        SCOPED_TRACE(level);
        start(3, level);
        back();
        ASSERT_TRUE(pause().isOpen());
        pressLabel(pause().leaveText);
        frame();
        EXPECT_FALSE(logic().isUpdateEnable());
        EXPECT_TRUE(screen<game::LevelSelect>(refs)->gameObject().activeInHierarchy());
        EXPECT_FALSE(screen<game::Cover>(refs)->gameObject().activeInHierarchy());
        // Hidden by hand so that the second pass proves leaving level 4 opens the list, rather
        // than finding it still open from level 1.
        screen<game::LevelSelect>(refs)->gameObject().setActive(false);
    }
}

TEST_F(PauseTest, LeavingWhileTheMapIsBuiltWritesNothing) {
    game::GameData::getInstance().setSelectMode(1);
    logic().init();
    frame();
    // Escape is ignored during the build, so losing focus is the way to get the overlay up here.
    scene.input().focusLost();
    frame();
    ASSERT_TRUE(pause().isOpen());
    const auto before = engine::KeyValueStore::shared().get(game::GameData::kDataKey);
    pressLabel(pause().leaveText);
    frame();
    EXPECT_FALSE(logic().isInit());
    EXPECT_FALSE(screen<game::Loading>(refs)->gameObject().activeSelf());
    EXPECT_TRUE(screen<game::Cover>(refs)->gameObject().activeInHierarchy());
    EXPECT_EQ(engine::KeyValueStore::shared().get(game::GameData::kDataKey), before);
}

TEST_F(PauseTest, AnAdvertOverTheGameFreezesTheMatchWithNoOverlay) {
    start(1);
    pause().setCovered(true);
    frame();
    EXPECT_TRUE(logic().isFrozen());
    EXPECT_FALSE(pause().isOpen());
    const float clock = logic().getDownTime();
    const auto holes = holeStates(logic());
    // Five seconds of frames, with the overlay closed throughout: the cover alone must hold the
    // match.
    frames(300);
    EXPECT_EQ(logic().getDownTime(), clock);
    EXPECT_EQ(holeStates(logic()), holes);
    // The player's pause and the advert both hold it: resuming under the advert keeps it still.
    back();
    pressLabel(pause().resumeText);
    frames(2);
    EXPECT_TRUE(logic().isFrozen());
    // The player's pause is already gone, so the cover is the last hold; lifting it lets the clock
    // move again.
    pause().setCovered(false);
    frame();
    EXPECT_FALSE(logic().isFrozen());
    frames(60);
    EXPECT_LT(logic().getDownTime(), clock);
}

TEST_F(PauseTest, AMatchEndedWhilePausedClosesTheOverlay) {
    start(1);
    back();
    frame();
    ASSERT_TRUE(logic().isFrozen());
    // Called directly because a frozen clock cannot run out by itself. The end of the match must
    // clear the freeze as well as the overlay, or the results would appear under a paused game.
    logic().onGameOver();
    frame();
    EXPECT_FALSE(logic().isFrozen());
    EXPECT_FALSE(pause().isOpen());
    EXPECT_TRUE(screen<game::ClassicOver>(refs)->gameObject().activeSelf());
}

TEST_F(PauseTest, ThePlantFieldStandsStillWhilePausedAndStillDraws) {
    // Gathers the yaw of the entries with id 4 and isExit set, over all draw kinds. The draw lists
    // give the order, so comparing two results compares them entry by entry.
    auto spins = [&] {
        std::vector<float> out;
        for (int k = 0; k < game::PlantField::kDrawKinds; ++k) {
            for (const game::LevelBuild* p : logic().drawList(k)) {
                if (p->id == 4 && p->isExit) out.push_back(p->rotation.y);
            }
        }
        return out;
    };
    // The first level with spinning plants.
    for (int level = 1; level <= 8; ++level) {
        start(3, level);
        // Leaves the loop with this level's match still running, for the rest of the test to
        // pause. A level without such plants is abandoned and given a frame before the next one
        // starts.
        if (!spins().empty()) break;
        logic().abandon();
        frame();
    }
    // Without this an empty list would equal itself below and the test would pass having checked
    // nothing.
    ASSERT_FALSE(spins().empty()) << "no level has spinning plants";
    frames(10);
    back();
    frame();
    ASSERT_TRUE(logic().isFrozen());
    const std::vector<float> before = spins();
    const float clock = logic().getDownTime();
    frames(60);
    EXPECT_EQ(spins(), before);
    EXPECT_EQ(logic().getDownTime(), clock);
    EXPECT_GT(scene.graphics().size(), 0u) << "the plants are still drawn under the overlay";
}
