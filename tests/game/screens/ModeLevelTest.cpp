/*
 * Takes the player from the menu through the mode chooser to the level list and checks where each
 * press leads. The fixture writes the number of passed levels into the record first, because the
 * list derives its entries from it, then gets there by real taps. The tests cover the chooser's
 * closing animation, the state and place of the entries, starting a level, replaying a reward
 * level against an advert, and scrolling. Results are read from the active screens, the selected
 * mode and level, and whether the match logic has started.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Bar.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/screens/LevelItem.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/Mode.h"
#include "support/Screens.h"
#include "support/UiBoxes.h"

using testing_support::boxOf;
using testing_support::Rect;
using testing_support::screen;

using testing_support::FrontEndFixture;

namespace {

struct Chooser : FrontEndFixture {
    game::Mode& mode() { return *screen<game::Mode>(refs); }
    game::LevelSelect& list() { return *screen<game::LevelSelect>(refs); }

    // The menu's play button, then the chooser once it is up.
    void openChooser() {
        // An ASSERT that fails here returns from this helper alone and the calling test runs on,
        // so later failures may just follow from this one.
        ASSERT_TRUE(tap(*find("Cover/Bottom/BtnPlay")));
        settle();
        ASSERT_TRUE(shown(&mode()));
    }
    // Builds the path from the short name: "Level" becomes Mode/Panel/BtnLevel.
    engine::GameObject* card(const char* name) {
        return find(std::string("Mode/Panel/Btn") + name);
    }
    // The count goes into the record before any tap, since the list is filled from it on the way.
    // It is held as a float in the slot of the level mode, so 6 passed levels are stored as 6.0.
    void openList(int passed) {
        data.mData.mMaxScores[2] = static_cast<float>(passed);
        openChooser();
        ASSERT_TRUE(tap(*card("Level")));
        settle();
        ASSERT_TRUE(shown(&list()));
    }
    // The result follows the order of the items, so index 0 is level 1.
    std::vector<int> states() {
        std::vector<int> out;
        for (const game::LevelItem* item : list().items())
            out.push_back(item->getState());
        return out;
    }
};

// One press in the chooser and what it must lead to. Of the three flags exactly one is set in each
// row: a match, the list or the menu.
struct OutcomeCase {
    const char* button;
    int recordMode;  // afterwards
    bool matchStarts;
    bool listOpens;
    bool menuBack;
};

// GoogleTest finds this through the namespace of the type and prints the button's name in
// failures; without it the parameter would appear as raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.button;
}

struct ChooserOutcome : Chooser, ::testing::WithParamInterface<OutcomeCase> {};

}  // namespace

TEST_P(ChooserOutcome, EachButtonEndsInItsOwnScreenOnceThePanelHasGone) {
    const OutcomeCase& c = GetParam();
    // Mode 2 gives the Close row its meaning: closing must leave this 2 in place, while Classic
    // has to change it to 1.
    data.mData.mMode = 2;  // the mode played last
    openChooser();
    EXPECT_EQ(mode().getMode(), 2);
    EXPECT_TRUE(shown(find("Mode/Panel/BtnSurvival/Last")));
    EXPECT_FALSE(shown(find("Mode/Panel/BtnClassic/Last")));
    // Taken with the chooser already open, so a difference later can come just from the press and
    // what follows it.
    const std::string before = stored();
    engine::GameObject* button =
        std::string(c.button) == "Close" ? find("Mode/Panel/BtnClose") : card(c.button);
    ASSERT_TRUE(tap(*button));
    EXPECT_EQ(data.getSelectMode(), c.recordMode);  // written at once
    EXPECT_TRUE(shown(&mode()));                    // the panel plays its way out first
    // The mode is already written, but the match has to wait until the panel has gone.
    EXPECT_FALSE(logic().isInit());
    settle();
    EXPECT_FALSE(shown(&mode()));
    // Either flag counts as a started match, because the frames run by settle() may carry it on
    // from one to the other.
    EXPECT_EQ(logic().isInit() || logic().isUpdateEnable(), c.matchStarts);
    EXPECT_EQ(shown(&list()), c.listOpens);
    EXPECT_EQ(shown(&cover()), c.menuBack);
    EXPECT_EQ(stored(), before);  // a mode choice is not saved by itself
    if (c.matchStarts) {
        EXPECT_EQ(logic().getMode(), game::toGameMode(c.recordMode));
    }
}

// The button names also serve as test names, which works because they consist of letters alone;
// GoogleTest rejects names with spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ChooserOutcome,
                         ::testing::Values(OutcomeCase{"Classic", 1, true, false, false},
                                           OutcomeCase{"Survival", 2, true, false, false},
                                           OutcomeCase{"Level", 3, false, true, false},
                                           OutcomeCase{"Close", 2, false, false, true}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(Chooser, ASecondPressWhileThePanelLeavesIsIgnored) {
    openChooser();
    ASSERT_TRUE(tap(*card("Level")));
    // The length is read from the state the press has started, so the frame count below follows
    // the animation if its duration changes.
    const float length = mode().animator->findState(game::Mode::kDisappearState)->length();
    frames(3);
    // Presses while it leaves: neither restarts the way out nor changes where it goes.
    tap(*card("Classic"));
    tap(*find("Mode/Panel/BtnClose"));
    // Called directly, past the UI's hit test, so the refusal has to come from the chooser itself
    // and not from a button that can no longer be hit.
    mode().onBtnMode(2);
    // Still the 3 of the first press; Classic would have written 1, the direct call 2.
    EXPECT_EQ(data.getSelectMode(), 3);
    // It closes when the first press's animation ends, not later.
    const int framesLeft = static_cast<int>(length * 60.0f) - 3 + 2;
    frames(framesLeft);
    EXPECT_FALSE(shown(&mode()));
    EXPECT_TRUE(shown(&list()));
    EXPECT_FALSE(logic().isInit());
    EXPECT_FALSE(shown(&cover()));
    // Nothing more happens afterwards: the list stays, no match, the chooser stays closed.
    settle();
    EXPECT_TRUE(shown(&list()));
    EXPECT_FALSE(shown(&mode()));
    EXPECT_FALSE(logic().isInit() || logic().isUpdateEnable());
}

TEST_F(Chooser, OpeningAgainAfterAPressStartsFresh) {
    openChooser();
    ASSERT_TRUE(tap(*find("Mode/Panel/BtnClose")));
    settle();
    ASSERT_TRUE(shown(&cover()));
    openChooser();
    // Opening has to clear the closing mark; left set, it would make the chooser ignore the
    // Survival press below.
    EXPECT_FALSE(mode().isClosing());
    ASSERT_TRUE(tap(*card("Survival")));
    settle();
    EXPECT_TRUE(logic().isInit() || logic().isUpdateEnable());
}

TEST_F(Chooser, LevelModeThenClosingTheListReturnsToTheMenuWithModeThree) {
    openList(0);
    ASSERT_TRUE(tap(*find("LevelSelect/Header/BtnClose")));
    EXPECT_FALSE(shown(&list()));
    EXPECT_TRUE(shown(&cover()));
    // The choice of mode outlives the visit, even though no level was played.
    EXPECT_EQ(data.getSelectMode(), 3);
}

namespace {

// The states are 0 locked, 1 next to play, 2 passed, 3 next and a reward level, 4 passed and a
// reward level. Reward levels are those divisible by 4.
struct StatesCase {
    int passed;
    std::vector<int> states;  // levels 1 to 24
};

void PrintTo(const StatesCase& c, std::ostream* os) {
    *os << c.passed << " passed";
}

struct ListStates : Chooser, ::testing::WithParamInterface<StatesCase> {};

}  // namespace

TEST_P(ListStates, EntriesAreLockedNextOrPassedWithRewardLevelsMarked) {
    const StatesCase& c = GetParam();
    openList(c.passed);
    // All entries get one known set of sprites so that a background can be traced back to its
    // index. This must happen before init() runs again, since that call chooses the background
    // from the set.
    const auto sprites = markSprites();
    for (game::LevelItem* item : list().items())
        item->bgTextrues = sprites;
    list().init();
    ASSERT_EQ(states(), c.states);
    for (const game::LevelItem* item : list().items()) {
        const int level = item->getLevel();
        const bool reward = level % 4 == 0;
        const int state = item->getState();
        // A locked reward level shows background 3 although its state is 0: with 3 passed, level 8
        // takes sprite 3 while level 7 takes sprite 0.
        const int bg = state == 0 && reward ? 3 : state;
        EXPECT_EQ(item->bg->sprite, sprites[static_cast<size_t>(bg)]) << level;
        // A reward level hides its number, but the text is still set underneath.
        EXPECT_EQ(item->levelTxt->gameObject().activeSelf(), !reward) << level;
        EXPECT_EQ(item->levelTxt->text, std::to_string(level));
        ASSERT_NE(item->lockOverlay, nullptr);
        EXPECT_EQ(item->lockOverlay->activeSelf(), state == 0) << level;
    }
}

namespace {
// Builds the expected row by the same rules. The index counts from 0, so i == passed is level
// passed + 1, the next one. With 24 passed no index matches, and the row is 2, 2, 2, 4 repeated
// six times.
std::vector<int> statesFor(int passed) {
    std::vector<int> out;
    for (int i = 0; i < 24; ++i) {
        const bool reward = (i + 1) % 4 == 0;
        out.push_back(i == passed ? (reward ? 3 : 1) : i > passed ? 0 : (reward ? 4 : 2));
    }
    return out;
}
}  // namespace

// The counts sit on the edges of the rules: 3 passed makes reward level 4 the next one, 4 passed
// turns it into a passed reward and moves on to level 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListStates,
    ::testing::Values(
        StatesCase{0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        StatesCase{3, {2, 2, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        StatesCase{4, {2, 2, 2, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        StatesCase{24, statesFor(24)}));

TEST_F(Chooser, AllLevelsPassedLeavesNoNextEntry) {
    openList(24);
    for (int s : states())
        EXPECT_TRUE(s == 2 || s == 4);
    // With nothing left to play there is no next entry, so users of nextItem() must be ready for
    // null.
    EXPECT_EQ(list().nextItem(), nullptr);
}

TEST_F(Chooser, TheGridHasFourColumnsOfOneHundredSeventyUnits) {
    openList(0);
    ASSERT_EQ(list().items().size(), 24u);
    // 24 entries in 4 columns make 6 rows of 170 units, hence 1020. The width equals the view's,
    // which leaves nothing to scroll sideways.
    EXPECT_FLOAT_EQ(list().scrollView->contentSize.y, 1020.0f);  // 6 rows
    EXPECT_FLOAT_EQ(list().scrollView->contentSize.x, list().scrollView->viewportSize.x);
    const auto at = [&](int level) {
        return list().items()[static_cast<size_t>(level - 1)]->transform().localPosition;
    };
    // Positions are the middles of the cells, with y running downwards below zero. Level 8 is
    // column 3, row 1, counted from 0: x = 85 + 3 * 170 = 595, y = -85 - 170 = -255. Level 24 is
    // in row 5: -85 - 850 = -935.
    EXPECT_EQ(at(1), engine::Vec3(85, -85, 0));
    EXPECT_EQ(at(5), engine::Vec3(85, -255, 0));
    EXPECT_EQ(at(8), engine::Vec3(595, -255, 0));
    EXPECT_EQ(at(24), engine::Vec3(595, -935, 0));
    for (const game::LevelItem* item : list().items())
        EXPECT_EQ(&item->gameObject().parent()->transform(),
                  &list().scrollView->content->transform());
}

TEST_F(Chooser, EntriesShowTheBestClearOfTheirLevel) {
    // Set before the list opens, because the entries take their best result when the list is
    // filled. The value is a percentage, so 87.5 fills the bar to 0.875.
    data.setLevelMaxScore(2, 87.5f);
    openList(3);
    const game::LevelItem& two = *list().items()[1];
    EXPECT_EQ(two.maxScoreTxt->text, "87.5");
    EXPECT_FLOAT_EQ(two.scoreBar->fill(), 0.875f);
    EXPECT_EQ(list().items()[0]->maxScoreTxt->text, "0");
}

TEST_F(Chooser, ALockedEntryIgnoresClicksAndTheNextOneStartsTheLevel) {
    openList(6);
    const std::string before = stored();
    // The tap reports true even for a locked entry; what shows the refusal is that the list stays
    // and no match begins.
    EXPECT_TRUE(tap(*list().items()[9]));  // level 10: locked
    EXPECT_TRUE(shown(&list()));
    EXPECT_FALSE(logic().isInit());
    EXPECT_TRUE(tap(*list().items()[6]));  // level 7: next
    // No frame runs in between: the tap itself closes the list, records the level and starts the
    // match.
    EXPECT_FALSE(shown(&list()));
    EXPECT_EQ(data.getSelectLevel(), 7);
    EXPECT_TRUE(logic().isInit());
    EXPECT_EQ(logic().getLevel(), 7);
    EXPECT_EQ(stored(), before);  // the choice is not saved by itself
}

// Every locked entry, a reward level's too, carries the lock overlay, and its badge never meets
// the number's box (two digits fill it); a press on any of them is taken by the entry and
// ignored, the overlay over it included.
TEST_F(Chooser, LockedEntriesWearTheLockClearOfTheNumberAndIgnorePresses) {
    openList(6);
    // Counting the locked entries keeps the test honest: if none were locked, the checks in the
    // loop would be skipped and it would still pass.
    int locked = 0;
    for (game::LevelItem* item : list().items()) {
        const int level = item->getLevel();
        SCOPED_TRACE("level " + std::to_string(level));
        if (item->getState() != 0) {
            EXPECT_FALSE(item->lockOverlay->activeSelf());
            continue;
        }
        ++locked;
        ASSERT_TRUE(item->lockOverlay->activeInHierarchy());
        const engine::GameObject* badge = item->lockOverlay->find("Badge");
        ASSERT_NE(badge, nullptr);
        const Rect badgeBox = boxOf(*badge, badge->getComponent<engine::Image>()->size);
        const Rect tileBox = boxOf(item->gameObject(), item->bg->size);
        // The badge must lie wholly inside the tile, not merely touch it.
        EXPECT_TRUE(badgeBox.x0 >= tileBox.x0 && badgeBox.x1 <= tileBox.x1 &&
                    badgeBox.y0 >= tileBox.y0 && badgeBox.y1 <= tileBox.y1)
            << "the badge stays on its tile";
        const Rect numberBox = boxOf(item->levelTxt->gameObject(), item->levelTxt->size);
        EXPECT_FALSE(badgeBox.overlaps(numberBox));
    }
    // Six passed levels and the next one are open, which leaves 17 locked.
    EXPECT_EQ(locked, 24 - 7);
    // Level 8 is a locked reward level: its background is the next reward's, the lock is not.
    for (const int level : {8, 10}) {
        game::LevelItem& item = *list().items()[static_cast<size_t>(level - 1)];
        EXPECT_TRUE(tap(item)) << level;
        frame();
        EXPECT_TRUE(shown(&list())) << level;
        EXPECT_FALSE(logic().isInit()) << level;
    }
}

// Level 2 is an ordinary passed level, so it starts at once, without the advert that a passed
// reward level asks for.
TEST_F(Chooser, APassedLevelCanBePlayedAgain) {
    openList(6);
    EXPECT_TRUE(tap(*list().items()[1]));
    EXPECT_TRUE(logic().isInit());
    EXPECT_EQ(logic().getLevel(), 2);
}

TEST_F(Chooser, ReplayingAPassedRewardLevelNeedsAWatchedAdvert) {
    // The host has to be attached before the tap, as it receives the request for the advert.
    attachHost();
    openList(6);
    game::LevelItem& four = *list().items()[3];
    ASSERT_EQ(four.getState(), 4);
    EXPECT_TRUE(tap(four));
    EXPECT_EQ(host.rewardRequests, 1);
    EXPECT_TRUE(shown(&list()));  // waits for the advert
    // The answer "0" refuses the reward and also ends the pending request, which is why the "1"
    // after it starts nothing.
    answer("0");
    EXPECT_TRUE(shown(&list()));
    EXPECT_FALSE(logic().isInit());
    answer("1");  // a late answer with nothing pending grants nothing
    EXPECT_FALSE(logic().isInit());

    // A refusal does not block the entry: a new tap makes a new request, and this time "1" starts
    // the level.
    EXPECT_TRUE(tap(four));
    answer("1");
    EXPECT_FALSE(shown(&list()));
    EXPECT_TRUE(logic().isInit());
    EXPECT_EQ(logic().getLevel(), 4);
}

// Closing the list has to drop the pending request; otherwise the late reward would start a match
// over the menu.
TEST_F(Chooser, ARewardAnswerAfterTheListWasLeftStartsNothing) {
    attachHost();
    openList(6);
    EXPECT_TRUE(tap(*list().items()[3]));
    ASSERT_TRUE(tap(*find("LevelSelect/Header/BtnClose")));
    answer("1");
    EXPECT_FALSE(logic().isInit());
    EXPECT_TRUE(shown(&cover()));
}

TEST_F(Chooser, TheNextLevelIsInViewWhenTheListOpens) {
    openList(22);
    const engine::ScrollView& view = *list().scrollView;
    const float y = list().items()[22]->transform().localPosition.y;  // level 23
    // The view covers content y from -offset down to -offset minus its height. The tile of level
    // 23 reaches from -850 to -1020, 85 units either side of its middle at -935, and must overlap
    // that span.
    EXPECT_GE(y + 85.0f, -view.offset().y - view.viewportSize.y);
    EXPECT_LE(y - 85.0f, -view.offset().y);
    // The list has to have scrolled by itself, since it starts at offset 0 when level 1 is next.
    EXPECT_GT(view.offset().y, 0.0f);
    // And it takes a tap there.
    EXPECT_TRUE(tap(*list().items()[22]));
    EXPECT_TRUE(logic().isInit());
}

TEST_F(Chooser, TheMenuComesBackWholeAfterItsWayOut) {
    openChooser();
    // Moved off its place on purpose, so that the camera check at the end cannot pass merely
    // because nothing touched it.
    refs.camera->transform().localPosition = {5, 5, 5};  // as a match might leave it
    ASSERT_TRUE(tap(*find("Mode/Panel/BtnClose")));
    settle();
    ASSERT_TRUE(shown(&cover()));
    // The menu left faded out and scattered; coming back it plays its way in again.
    EXPECT_FLOAT_EQ(cover().gameObject().getComponent<engine::CanvasGroup>()->alpha, 1.0f);
    for (const char* part : {"Cover/Top", "Cover/Bottom", "Cover/Left", "Cover/Right"})
        EXPECT_EQ(find(part)->transform().localPosition, engine::Vec3(0.0f)) << part;
    EXPECT_EQ(find("Cover/Hole")->transform().localScale, engine::Vec3(1.0f));
    // And its camera is the menu's again, whatever a match left behind.
    EXPECT_EQ(refs.camera->transform().localPosition, engine::Vec3(0, 30, -30));
}

TEST_F(Chooser, TheListScrollsByTheWheelAndByAFlick) {
    openList(0);
    engine::ScrollView& view = *list().scrollView;
    ASSERT_FLOAT_EQ(view.offset().y, 0.0f);
    // Input arrives in screen pixels, so the middle of level 6's entry is converted from canvas
    // units first. That entry is in view while the list is at its top.
    const engine::Vec2 over = engine::Canvas::canvasToScreen(
        canvasPoint(list().items()[5]->gameObject()), scene.screenSize());
    // One notch of the wheel already reaches the end, and the offset has to stop there rather than
    // run past it.
    scene.input().wheelScrolled(over, {0, -1});
    frame();
    EXPECT_FLOAT_EQ(view.offset().y, view.maxOffset().y);  // 1020 in a 940 view: 80 to go
    scene.input().wheelScrolled(over, {0, 1});
    frame();
    EXPECT_FLOAT_EQ(view.offset().y, 0.0f);
    // A quick upward flick that ends short of the end still glides on to it.
    scene.input().fingerDown(0, over);
    frame();
    for (int i = 1; i <= 3; ++i) {
        // The finger moves 15 pixels a frame and lifts in the same frame as its last move, at 45
        // pixels, so no still frame comes between the movement and the release.
        scene.input().fingerMove(0, over + engine::Vec2(0, 15.0f * static_cast<float>(i)));
        if (i == 3) scene.input().fingerUp(0, over + engine::Vec2(0, 45.0f));
        frame();
    }
    const float released = view.offset().y;
    // The list must still be short of its end at release; otherwise reaching the end after
    // settle() would say nothing about the glide.
    EXPECT_LT(released, view.maxOffset().y);
    settle();
    EXPECT_FLOAT_EQ(view.offset().y, view.maxOffset().y);
    EXPECT_FALSE(logic().isInit());  // a drag is no tap on an entry
}
