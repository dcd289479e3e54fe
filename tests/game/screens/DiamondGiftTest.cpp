#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/Fly.h"
#include "game/data/TextCfg.h"
#include "game/screens/ClearOver.h"
#include "game/screens/DiamondGift.h"
#include "game/screens/UIManager.h"
#include "game/sdk/NativeAd.h"
#include "support/Screens.h"

using screens_testing::PanelFixture;
using testing_support::screen;

namespace {

struct Gift : PanelFixture {
    game::DiamondGift& gift() { return *screen<game::DiamondGift>(refs); }
    engine::GameObject& button() { return *gift().btnGet; }
    engine::Text* counter = nullptr;

    void SetUp() override {
        PanelFixture::SetUp();
        // A diamond counter of our own, to see what the gift tells the counters.
        counter = &scene.createObject("Counter", refs.canvas)->addComponent<engine::Text>();
        refs.uiMgr->diamondTexts.push_back(counter);
    }
    // Opens the gift the way a result screen does.
    void open(int diamonds) {
        gift().gameObject().setActive(true);
        gift().setDiamond(diamonds);
    }
    // Runs the countdown out and lets the button grow to full size.
    void runCountdown() {
        for (int i = 0; i < 400 && gift().isUpdate(); ++i)
            frame();
        ASSERT_FALSE(gift().isUpdate());
    }
};

struct ReturnCase {
    int mode;
    bool toLevelList;
};
struct GiftReturn : Gift, ::testing::WithParamInterface<ReturnCase> {};

}  // namespace

// Three seconds shown rounded, halves to the even second; the button stays out of reach until
// the count is over, then grows in and takes the press.
TEST_F(Gift, CountsDownThenLetsTheButtonGrowIn) {
    const auto& text = game::TextCfg::getInstance();
    open(81);
    EXPECT_EQ(gift().title->text, text.gift_title);
    EXPECT_EQ(gift().btnGetText->text, text.gift_btnGet);
    EXPECT_EQ(gift().diamondText->text, "+81");
    EXPECT_EQ(gift().downTime->text, "3");
    EXPECT_TRUE(gift().downTime->gameObject().activeSelf());
    EXPECT_FALSE(button().activeSelf());
    EXPECT_EQ(button().transform().localScale, engine::Vec3(0.0f));

    // Quarter seconds are exact in floats: 2.5 shows 2, 1.5 shows 2, 0.5 shows 0.
    const std::vector<const char*> labels{"3", "2", "2", "2", "2", "2",
                                          "1", "1", "1", "0", "0", "0"};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        frame(0.25f);
        SCOPED_TRACE(i);
        EXPECT_EQ(gift().downTime->text, labels[i]);
        EXPECT_FALSE(button().activeSelf());
        EXPECT_FALSE(tap(button())) << "the hidden button cannot be pressed";
        EXPECT_TRUE(shown(&gift()));
    }
    EXPECT_FLOAT_EQ(gift().getUpdateTime(), 0.0f);

    // Over: the number goes, the button grows by three times the frame time.
    frame(0.1f);
    EXPECT_FALSE(gift().downTime->gameObject().activeSelf());
    EXPECT_TRUE(button().activeSelf());
    EXPECT_FLOAT_EQ(button().transform().localScale.x, 0.3f);
    EXPECT_TRUE(gift().isUpdate());
    frames(2, 0.1f);
    EXPECT_FLOAT_EQ(button().transform().localScale.y, 0.9f);
    EXPECT_TRUE(tap(button())) << "pressable while it grows";
    open(81);
    frames(12, 0.25f);
    frames(3, 0.1f);
    EXPECT_FLOAT_EQ(button().transform().localScale.z, 0.9f);
    frame(0.1f);
    EXPECT_EQ(button().transform().localScale, engine::Vec3(1.0f)) << "exactly full size";
    EXPECT_FALSE(gift().isUpdate());
    frame(0.1f);
    EXPECT_EQ(button().transform().localScale, engine::Vec3(1.0f));

    EXPECT_TRUE(tap(button()));
    EXPECT_FALSE(shown(&gift()));
    EXPECT_EQ(data.getDiamond(), 162) << "both openings were collected";
}

TEST_F(Gift, OpeningAsksForAnInterstitialAndShowsThePlaceholder) {
    open(10);
    EXPECT_EQ(host.calls,
              (std::vector<screens_testing::AdvertHost::Call>{{"playAds_reward", {1, 0}}}));
    EXPECT_TRUE(refs.nativeAd->show->gameObject().activeSelf());
    runCountdown();
    ASSERT_TRUE(tap(button()));
    EXPECT_FALSE(refs.nativeAd->show->gameObject().activeSelf());
    EXPECT_EQ(host.calls.size(), 1u) << "no reward is asked for";
}

// A new amount while the button is up starts over from the count.
TEST_F(Gift, ANewAmountRestartsTheCountdown) {
    open(5);
    runCountdown();
    gift().setDiamond(7);
    EXPECT_EQ(gift().getReward(), 7);
    EXPECT_EQ(gift().downTime->text, "3");
    EXPECT_FALSE(button().activeSelf());
    EXPECT_EQ(button().transform().localScale, engine::Vec3(0.0f));
    EXPECT_TRUE(gift().isUpdate());
}

// The collection pays, saves everything the match and the panels changed, tells the counters,
// flies the diamonds with the coin sound and turns the city's light back on.
TEST_F(Gift, CollectingPaysSavesAndCelebrates) {
    data.mData.mDiamond = 500;
    data.mData.mClearCount = 4;  // as a finished match leaves it, not yet stored
    refs.levelLight->setActive(true);
    refs.classicLight->setActive(false);
    open(81);
    runCountdown();
    const int sounds = gold1();
    ASSERT_TRUE(tap(button()));

    EXPECT_EQ(data.getDiamond(), 581);
    EXPECT_EQ(counter->text, "581");
    const game::MyData s = stored();
    EXPECT_EQ(s.mDiamond, 581);
    EXPECT_EQ(s.mClearCount, 4);
    EXPECT_EQ(gold1(), sounds + 1);
    EXPECT_EQ(flying(), 30u);
    EXPECT_TRUE(refs.classicLight->activeSelf());
    EXPECT_FALSE(refs.levelLight->activeSelf());
    EXPECT_FALSE(shown(&gift()));
    // The diamonds head for the menu's counter, from around the middle.
    for (const game::Fly* f : refs.effect->getFlys())
        EXPECT_EQ(f->destPos, engine::Vec3(-310, 590, 0));
    frames(120);
    EXPECT_EQ(flying(), 0u) << "every diamond arrived";
}

TEST_F(Gift, AGiftOfNothingStillRunsTheWholeCollection) {
    data.mData.mDiamond = 12;
    data.mData.mSignInCount = 3;  // changed since the last save
    open(0);
    EXPECT_EQ(gift().diamondText->text, "+0");
    EXPECT_EQ(gift().downTime->text, "3");
    EXPECT_FALSE(tap(button()));
    runCountdown();
    const int sounds = gold1();
    ASSERT_TRUE(tap(button()));
    EXPECT_EQ(data.getDiamond(), 12);
    EXPECT_EQ(stored().mSignInCount, 3) << "the record was saved";
    EXPECT_EQ(gold1(), sounds + 1);
    EXPECT_EQ(flying(), 30u);
    EXPECT_TRUE(shown(screen<game::Cover>(refs)));
}

TEST_P(GiftReturn, CollectingReturnsToTheScreenOfTheMode) {
    const ReturnCase& c = GetParam();
    data.mData.mMode = c.mode;
    screen<game::Cover>(refs)->gameObject().setActive(false);
    open(40);
    runCountdown();
    ASSERT_TRUE(tap(button()));
    EXPECT_EQ(shown(screen<game::LevelSelect>(refs)), c.toLevelList);
    EXPECT_EQ(shown(screen<game::Cover>(refs)), !c.toLevelList);
    EXPECT_EQ(stored().mMode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, GiftReturn,
                         ::testing::Values(ReturnCase{1, false}, ReturnCase{2, false},
                                           ReturnCase{3, true}));

// The whole road from a result to the menu, through the buttons a player presses.
TEST_F(Gift, FromAClearResultToTheMenu) {
    data.mData.mMode = 2;
    screen<game::Cover>(refs)->gameObject().setActive(false);
    game::ClearOver& over = *screen<game::ClearOver>(refs);
    over.gameObject().setActive(true);
    over.init();
    over.setUserName(data.getUserName());
    over.setUserSkin(1, 1);
    over.setScore(12.34f);
    frames(30);
    ASSERT_TRUE(tap(part(over, "Content/BtnClose")));
    EXPECT_FALSE(shown(&over));
    ASSERT_TRUE(shown(&gift()));
    frames(30);
    EXPECT_FALSE(tap(button()));
    frames(200);
    ASSERT_TRUE(tap(button()));
    EXPECT_EQ(stored().mDiamond, 50);
    EXPECT_TRUE(shown(screen<game::Cover>(refs)));
    EXPECT_FALSE(shown(&gift()));
}
