/*
 * Drives the skin collection screen by taps on named buttons and tiles, then compares what is on
 * screen, what the record in memory holds and what has reached storage. A test usually changes
 * data.mData first and then calls open(), because finished tasks are turned into unlocks while the
 * screen opens. Taking stored() before an action and comparing it afterwards shows whether that
 * action saved. Advert tests call attachHost() before the request and feed the result back through
 * answer(), so the wait between the two can be examined.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "FrontEndFixture.h"
#include "engine/Audio.h"
#include "engine/Format.h"
#include "engine/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/actors/Effect.h"
#include "game/data/GameConfig.h"
#include "game/data/TextCfg.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/SkinGetTip.h"
#include "game/screens/SkinItem.h"
#include "game/screens/UIManager.h"
#include "support/Screens.h"

using testing_support::FrontEndFixture;
using testing_support::screen;

namespace {

struct Skins : FrontEndFixture {
    game::Skin& skin() { return *screen<game::Skin>(refs); }
    // Skin ids start at 1 and the list at 0, so tile(25) is getSkins()[24]. An id of 0 or above
    // the list's size is not caught here.
    game::SkinItem& tile(int id) { return *skin().getSkins()[static_cast<size_t>(id - 1)]; }

    // The collection from the menu's button, settled.
    void open() {
        ASSERT_TRUE(tap(*find("Cover/Right/BtnSkin")));
        settle();
        ASSERT_TRUE(shown(&skin()));
    }
    // A tile tapped where it is on screen, scrolled into view first as a player would.
    void tapTile(int id) {
        engine::ScrollView& view = *skin().scrollView;
        const float y = tile(id).transform().localPosition.y;
        // Tile positions are centres and y falls towards lower rows, so the band runs from 58
        // above to 58 below: a tile at -300 asks for -242 down to -358.
        view.scrollToShow(y + 58.0f, y - 58.0f);
        ASSERT_TRUE(tap(tile(id))) << "tile " << id;
    }
    // Locked tiles are darkened by their colour, not their alpha, so one channel is enough to tell
    // 1.0 from 0.3.
    static float shade(const game::SkinItem& t) { return t.show->color.r; }
};

}  // namespace

TEST_F(Skins, FreshRecordShowsOnlyTheDefaultSkinOwnedAndSelected) {
    open();
    ASSERT_EQ(skin().getSkins().size(), 35u);
    const auto sprites = markSprites();
    for (game::SkinItem* t : skin().getSkins())
        t->bgTexture = sprites;
    // The tiles already chose their backgrounds when the screen opened; init() has to run again
    // for them to pick from the marked sprites.
    skin().init();
    for (int id = 1; id <= 35; ++id) {
        const game::SkinItem& t = tile(id);
        // The selected skin uses background 1. Locked ones go by id: 2 to 12 use 2, 13 to 24 use
        // 3, and 25 to 35 use 4, so ids 12 and 13 sit on either side of a change.
        const int bg = id == 1 ? 1 : id <= 12 ? 2 : id <= 24 ? 3 : 4;
        EXPECT_EQ(t.bg->sprite, sprites[static_cast<size_t>(bg)]) << id;
        EXPECT_EQ(t.getIsUnlock(), id == 1) << id;
        EXPECT_EQ(shown(t.selectTip), id == 1) << id;
        EXPECT_FLOAT_EQ(shade(t), id == 1 ? 1.0f : 0.3f) << id;
        EXPECT_FLOAT_EQ(t.show->color.a, 1.0f);
        EXPECT_EQ(t.show->sprite->path, game::GameConfig::getInstance().getSkinFileName(id, 0));
    }
    EXPECT_EQ(skin().getSelectId(), 1);
    EXPECT_TRUE(shown(skin().haveNode));
    EXPECT_FALSE(shown(skin().taskNode));
}

TEST_F(Skins, TilesFillFiveColumnsOfTheViewWidth) {
    open();
    const float a = skin().scrollView->viewportSize.x / 5.0f;
    EXPECT_EQ(tile(1).transform().localPosition, engine::Vec3(a / 2, -a / 2, 0));
    // Tile 7 is index 6, which is column 1 of row 1, so it lies one tile width right of and one
    // below the first.
    EXPECT_EQ(tile(7).transform().localPosition, engine::Vec3(a / 2 + a, -a / 2 - a, 0));
    // Index 34 is column 4 of row 6: 35 tiles fill seven rows of five with no gap at the end.
    EXPECT_EQ(tile(35).transform().localPosition, engine::Vec3(a / 2 + 4 * a, -a / 2 - 6 * a, 0));
}

namespace {

// One record and what the screen must make of it for a single skin.
struct TaskCase {
    const char* name;
    // Runs on the record in memory before the screen opens; nothing is saved by it.
    std::function<void(game::MyData&)> record;
    int skinId;
    bool unlocked;
    const char* progress;  // the detail panel's count, empty where it shows a best score
    // Expected fill from 0 to 1; not looked at when progress is empty.
    float bar;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TaskCase. Without it a failure would print the parameter's raw bytes.
void PrintTo(const TaskCase& c, std::ostream* os) {
    *os << c.name;
}

struct SkinTasks : Skins, ::testing::WithParamInterface<TaskCase> {};

}  // namespace

TEST_P(SkinTasks, FinishedTasksUnlockQuietlyWhenTheScreenOpens) {
    const TaskCase& c = GetParam();
    c.record(data.mData);
    // Taken after the record was changed in memory, so a save made while opening would show up as
    // a difference.
    const std::string before = stored();
    open();
    EXPECT_EQ(data.getIsSkinUnlock(c.skinId), c.unlocked);
    EXPECT_EQ(tile(c.skinId).getIsUnlock(), c.unlocked);
    EXPECT_FALSE(shown(screen<game::SkinGetTip>(refs)));  // no popup
    EXPECT_EQ(stored(), before);           // and no save
    // This tap has to follow the storage check, since tapping an owned tile selects it and saves.
    tapTile(c.skinId);
    // getSelectId() is the tile being looked at and moves to locked skins too, unlike
    // data.getSelectSkinId(), which is the skin in use.
    EXPECT_EQ(skin().getSelectId(), c.skinId);
    EXPECT_EQ(shown(skin().haveNode), c.unlocked);
    EXPECT_EQ(shown(skin().taskNode), !c.unlocked);
    if (std::string(c.progress).empty()) {
        EXPECT_FALSE(shown(skin().taskBar));
        EXPECT_TRUE(skin().taskMaxScore->gameObject().activeSelf());
    } else {
        EXPECT_EQ(skin().taskProgress->text, c.progress);
        EXPECT_FLOAT_EQ(skin().taskBar->fill(), c.bar);
        // activeSelf() reads the object's own switch, so the result holds for unlocked skins too,
        // where taskNode is hidden.
        EXPECT_TRUE(skin().taskBar->gameObject().activeSelf());
        EXPECT_FALSE(skin().taskMaxScore->gameObject().activeSelf());
    }
}

// Limits are tried from both sides: 49.9 against 50 for skin 7, 19 against 20 for skin 12. The bar
// is count over goal, so 1/10 gives 0.1 and 19/20 gives 0.95, but it stops at 1.0 for 12/10 while
// the text keeps the real count.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinTasks,
    ::testing::Values(
        TaskCase{"OneClassicWinUnlocksSkinTwo", [](game::MyData& d) { d.mClassicWinCount = 1; }, 2,
                 true, "1/1", 1.0f},
        TaskCase{"OneClassicWinIsATenthOfSkinThree",
                 [](game::MyData& d) { d.mClassicWinCount = 1; }, 3, false, "1/10", 0.1f},
        TaskCase{"TwelveWinsShowTwelveOfTenFull", [](game::MyData& d) { d.mClassicWinCount = 12; },
                 3, true, "12/10", 1.0f},
        TaskCase{"BestClearJustUnderFiftyKeepsSkinSevenLocked",
                 [](game::MyData& d) { d.mMaxScores[1] = 49.9f; }, 7, false, "", 0.0f},
        TaskCase{"BestClearOfFiftyUnlocksSkinSeven",
                 [](game::MyData& d) { d.mMaxScores[1] = 50.0f; }, 7, true, "", 0.0f},
        TaskCase{"TwentyLevelsUnlockSkinTwelve", [](game::MyData& d) { d.mMaxScores[2] = 20; }, 12,
                 true, "20/20", 1.0f},
        TaskCase{"NineteenLevelsDoNot", [](game::MyData& d) { d.mMaxScores[2] = 19; }, 12, false,
                 "19/20", 0.95f},
        TaskCase{"OneClearMatchUnlocksSkinSix", [](game::MyData& d) { d.mClearCount = 1; }, 6, true,
                 "1/1", 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Skins, PercentageTasksDescribeTheGoalAndTheBestSoFar) {
    const auto& text = game::TextCfg::getInstance();
    data.mData.mMaxScores[1] = 49.9f;
    open();
    tapTile(8);
    EXPECT_EQ(skin().taskDesc->text, engine::format(text.skin_taskDesc3, 70));
    // The best score is cut, not rounded: 49.9 is shown as 49, so the text never claims a goal of
    // 50 that is still locked.
    EXPECT_EQ(skin().taskMaxScore->text, engine::format(text.skin_taskCurDesc1, 49));
    tapTile(4);
    EXPECT_EQ(skin().taskDesc->text, engine::format(text.skin_taskDesc1, 30));
}

// A count such as "0/1" goes with its bar: after a counted task, a percentage task shows only
// its best score where the count stood.
TEST_F(Skins, ACountedTasksProgressLeavesWithItsBar) {
    open();
    for (const int other : {7, 8}) {
        SCOPED_TRACE(other);
        // Going back to the counted task in both rounds puts the count on screen again, so skin 8
        // is tested against a visible count just as skin 7 is.
        tapTile(2);
        ASSERT_TRUE(skin().taskProgress->gameObject().activeInHierarchy());
        EXPECT_EQ(skin().taskProgress->text, "0/1");
        tapTile(other);
        EXPECT_FALSE(skin().taskProgress->gameObject().activeInHierarchy());
        EXPECT_TRUE(skin().taskMaxScore->gameObject().activeInHierarchy());
    }
}

TEST_F(Skins, TheUnlockReachesStorageWithTheNextSave) {
    data.mData.mClassicWinCount = 1;
    open();
    // Opening has unlocked skin 2 in memory, yet the stored list is still too short to hold its
    // entry.
    EXPECT_FALSE(storedRecord().mIsSkinUnlocks.size() >= 2);
    // No init() follows this time, so the background checks below pass only if the tap itself
    // redraws both the old and the new selection.
    const auto sprites = markSprites();
    for (game::SkinItem* t : skin().getSkins())
        t->bgTexture = sprites;
    tapTile(2);  // owned now: selecting it saves
    const game::MyData read = storedRecord();
    EXPECT_EQ(read.mSkinId, 2);
    ASSERT_GE(read.mIsSkinUnlocks.size(), 2u);
    // The list starts at 0, so entry 1 belongs to skin 2; the size is asserted first because
    // reading past the end would be undefined.
    EXPECT_TRUE(read.mIsSkinUnlocks[1]);
    EXPECT_TRUE(shown(tile(2).selectTip));
    EXPECT_FALSE(shown(tile(1).selectTip));
    // Background 0 is for a skin that is owned but not selected, 1 for the selected one.
    EXPECT_EQ(tile(1).bg->sprite, sprites[0]);
    EXPECT_EQ(tile(2).bg->sprite, sprites[1]);
}

TEST_F(Skins, ClickingTheSelectedSkinChangesNothingAndSavesNothing) {
    open();
    data.mData.mClearCount = 3;  // an in-memory change a save would show
    const std::string before = stored();
    tapTile(1);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(data.getSelectSkinId(), 1);
    EXPECT_TRUE(shown(tile(1).selectTip));
}

namespace {

// A diamond balance and whether it covers the price of 366.
struct BuyCase {
    int balance;
    bool bought;
};

void PrintTo(const BuyCase& c, std::ostream* os) {
    *os << c.balance << " diamonds";
}

struct SkinBuy : Skins, ::testing::WithParamInterface<BuyCase> {};

}  // namespace

TEST_P(SkinBuy, SkinTwentyFiveCostsThreeHundredSixtySix) {
    const BuyCase& c = GetParam();
    data.mData.mDiamond = c.balance;
    open();
    tapTile(25);
    EXPECT_TRUE(shown(skin().taskCoinNode));
    EXPECT_EQ(skin().taskCoinNum->text, "366");
    EXPECT_EQ(skin().taskCoinDesc->text,
              engine::format(game::TextCfg::getInstance().skin_costDesc, 366));
    // Taken after the tile was tapped, so the comparison covers the buy button alone.
    const std::string before = stored();
    ASSERT_TRUE(tap(*find("Skin/Detail/TaskCoin/BtnBuy")));
    if (c.bought) {
        // The price comes off exactly once: 366 leaves 0 and 1500 leaves 1134. The same figure
        // must then appear in storage and in the counter on screen.
        EXPECT_EQ(data.getDiamond(), c.balance - 366);
        const game::MyData read = storedRecord();
        EXPECT_EQ(read.mDiamond, c.balance - 366);
        EXPECT_EQ(read.mSkinId, 25);
        ASSERT_GE(read.mIsSkinUnlocks.size(), 25u);
        EXPECT_TRUE(read.mIsSkinUnlocks[24]);
        EXPECT_TRUE(tile(25).getIsUnlock());
        EXPECT_TRUE(shown(tile(25).selectTip));
        EXPECT_TRUE(shown(skin().haveNode));
        EXPECT_TRUE(shown(screen<game::SkinGetTip>(refs)));
        EXPECT_FALSE(shown(screen<game::DiamondStore>(refs)));
        EXPECT_EQ(refs.uiMgr->diamondTexts.back()->text, std::to_string(c.balance - 366));
    } else {
        // One diamond short changes neither balance nor storage, and the store opens where the
        // new-skin popup would have been.
        EXPECT_EQ(data.getDiamond(), c.balance);
        EXPECT_EQ(stored(), before);
        EXPECT_FALSE(data.getIsSkinUnlock(25));
        EXPECT_TRUE(shown(screen<game::DiamondStore>(refs)));
        EXPECT_FALSE(shown(screen<game::SkinGetTip>(refs)));
    }
}

// The exact price, one below it and well above it: a balance equal to the price must be enough.
INSTANTIATE_TEST_SUITE_P(Cases, SkinBuy,
                         ::testing::Values(BuyCase{366, true}, BuyCase{365, false},
                                           BuyCase{1500, true}));

TEST_F(Skins, TheNewSkinPopupShowsForThreeSeconds) {
    data.mData.mDiamond = 400;
    open();
    tapTile(25);
    ASSERT_TRUE(tap(*find("Skin/Detail/TaskCoin/BtnBuy")));
    game::SkinGetTip& tip = *screen<game::SkinGetTip>(refs);
    ASSERT_TRUE(shown(&tip));
    EXPECT_EQ(tip.skin->sprite->path, game::GameConfig::getInstance().getSkinFileName(25, 0));
    EXPECT_EQ(tip.desc->text, game::TextCfg::getInstance().skinGet_desc);
    EXPECT_EQ(tip.animator->currentState(), "ani_UI_skinTips_appare");
    frames(170);  // 2.83 s
    EXPECT_TRUE(shown(&tip));
    // 170 + 12 = 182 frames, about 3.03 s at 60 frames a second, which is just past the three
    // seconds.
    frames(12);
    EXPECT_FALSE(shown(&tip));
}

TEST_F(Skins, ALockedAdvertSkinAsksForTheAdvertAtOnce) {
    attachHost();
    open();
    tapTile(15);
    // Tapping the locked tile already sends the request; the button in the detail panel is needed
    // only to ask again.
    EXPECT_EQ(host.rewardRequests, 1);
    EXPECT_TRUE(shown(skin().taskAdNode));
    const std::string before = stored();
    // Counted before both answers, so the check at the end covers the refused and the watched
    // advert together.
    const int sounds = refs.audioPlayer->gold1->playCount();
    answer("0");  // not watched to the end
    EXPECT_FALSE(data.getIsSkinUnlock(15));
    EXPECT_EQ(stored(), before);
    EXPECT_FALSE(shown(screen<game::SkinGetTip>(refs)));

    ASSERT_TRUE(tap(*find("Skin/Detail/TaskAd/BtnAd")));
    EXPECT_EQ(host.rewardRequests, 2);
    answer("1");
    EXPECT_TRUE(data.getIsSkinUnlock(15));
    EXPECT_EQ(storedRecord().mSkinId, 15);
    EXPECT_TRUE(shown(screen<game::SkinGetTip>(refs)));
    EXPECT_EQ(refs.audioPlayer->gold1->playCount(), sounds);  // a skin is no diamond reward
}

TEST_F(Skins, TheAdvertRewardGoesToTheSkinItWasAskedFor) {
    attachHost();
    open();
    tapTile(15);
    // The skin an advert was asked for is kept apart from the selection, which lets the selection
    // move on while the answer is awaited.
    ASSERT_EQ(skin().getAdSkinId(), 15);
    // While it plays, the player looks at other tiles: a diamond skin and a task skin.
    tapTile(30);
    tapTile(3);
    EXPECT_EQ(skin().getSelectId(), 3);
    answer("1");
    EXPECT_TRUE(data.getIsSkinUnlock(15));
    EXPECT_FALSE(data.getIsSkinUnlock(30));
    EXPECT_FALSE(data.getIsSkinUnlock(3));
    // The reward also puts skin 15 in use, although the player was looking at skin 3 when the
    // answer came.
    EXPECT_EQ(data.getSelectSkinId(), 15);
    EXPECT_TRUE(shown(tile(15).selectTip));
    // 0 means no skin is waiting for an advert, so a later answer cannot unlock skin 15's
    // successor by mistake.
    EXPECT_EQ(skin().getAdSkinId(), 0);
}

TEST_F(Skins, ADiamondSkinIsNeverGivenForAnAdvert) {
    attachHost();
    open();
    tapTile(30);
    // Calls the handler directly with a diamond skin selected, so the refusal has to come from the
    // handler and not from a hidden button.
    skin().onBtnUnlockSkinByAd();  // whoever calls it
    EXPECT_EQ(host.rewardRequests, 0);
    scene.host().setHost(nullptr);  // without a host every advert counts as watched
    skin().onBtnUnlockSkinByAd();
    EXPECT_FALSE(data.getIsSkinUnlock(30));
}

TEST_F(Skins, FreeDiamondsPayTheVideoRewardWithSoundAndFlyingDiamonds) {
    attachHost();
    data.mData.mDiamond = 20;
    open();
    const int sounds = refs.audioPlayer->gold1->playCount();
    ASSERT_TRUE(tap(*find("Skin/BtnAd")));
    // Only the code 1 pays; 2 leaves the balance and the sound count as they were.
    answer("2");
    EXPECT_EQ(data.getDiamond(), 20);
    EXPECT_EQ(refs.audioPlayer->gold1->playCount(), sounds);
    ASSERT_TRUE(tap(*find("Skin/BtnAd")));
    answer("1");
    // The reward is 1000 on top of the 20 already held, and it is saved at once.
    EXPECT_EQ(data.getDiamond(), 1020);
    EXPECT_EQ(storedRecord().mDiamond, 1020);
    EXPECT_EQ(refs.audioPlayer->gold1->playCount(), sounds + 1);
    EXPECT_EQ(refs.effect->getFlys().size(), 30u);
    EXPECT_EQ(refs.uiMgr->diamondTexts.back()->text, "1020");
}

TEST_F(Skins, ClosingShowsTheMenuWithTheNewSkin) {
    data.mData.mClassicWinCount = 1;
    open();
    tapTile(2);
    ASSERT_TRUE(tap(*find("Skin/Header/BtnClose")));
    EXPECT_FALSE(shown(&skin()));
    EXPECT_TRUE(shown(&cover()));
    // Skin 2 was selected by the tap, so the menu must take both its picture and its button colour
    // from that skin.
    EXPECT_EQ(cover().hole->sprite->path, game::GameConfig::getInstance().getSkinFileName(2, 0));
    EXPECT_EQ(cover().btnMode->color, game::GameConfig::getInstance().getSkinColor(2, 0));
}
