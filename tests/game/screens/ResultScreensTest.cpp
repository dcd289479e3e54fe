#include <gtest/gtest.h>

#include <array>
#include <string>

#include "PanelFixture.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"
#include "game/data/TextCfg.h"
#include "game/screens/ClassicOver.h"
#include "game/screens/ClearOver.h"
#include "game/screens/DiamondGift.h"
#include "game/screens/LevelOver.h"
#include "game/screens/ResultMath.h"
#include "game/sdk/NativeAd.h"
#include "support/Screens.h"

using screens_testing::PanelFixture;
using testing_support::screen;

namespace {

struct Results : PanelFixture {
    game::ClassicOver& classic() { return *screen<game::ClassicOver>(refs); }
    game::ClearOver& clear() { return *screen<game::ClearOver>(refs); }
    game::LevelOver& level() { return *screen<game::LevelOver>(refs); }
    game::DiamondGift& gift() { return *screen<game::DiamondGift>(refs); }

    // Opens a screen the way the match controller does, then lets a frame run.
    template <typename Screen>
    Screen& open(Screen& s) {
        s.gameObject().setActive(true);
        return s;
    }
    // Presses the screen's close button through the UI.
    bool close(engine::Component& screen) {
        frame();
        return tap(part(screen, "Content/BtnClose"));
    }
    const engine::Sprite* skin(int id, int index) {
        return scene.resources().sprite(game::GameConfig::getInstance().getSkinFileName(id, index));
    }
};

struct RankCase {
    int rank;
    int diamonds;
};
struct GiftByRank : Results, ::testing::WithParamInterface<RankCase> {};

struct ScoreCase {
    float score;
    int diamonds;
};
struct GiftByScore : Results, ::testing::WithParamInterface<ScoreCase> {};

struct PercentCase {
    float score;
    const char* text;
};
struct PercentShown : Results, ::testing::WithParamInterface<PercentCase> {};

}  // namespace

// Both ranked screens pay the same table, and the gift opens with the amount.
TEST_P(GiftByRank, ClosingOpensTheGiftWorthTheRank) {
    const RankCase& c = GetParam();
    EXPECT_EQ(game::giftForRank(c.rank), c.diamonds);

    open(classic()).setRank(c.rank);
    EXPECT_EQ(classic().userRank->text, std::to_string(c.rank));
    ASSERT_TRUE(close(classic()));
    EXPECT_FALSE(shown(&classic()));
    EXPECT_TRUE(shown(&gift()));
    EXPECT_EQ(gift().getReward(), c.diamonds);
    EXPECT_EQ(gift().diamondText->text, "+" + std::to_string(c.diamonds));

    gift().gameObject().setActive(false);
    open(level()).setRank(c.rank);
    EXPECT_EQ(level().userRank->text, std::to_string(c.rank));
    ASSERT_TRUE(close(level()));
    EXPECT_FALSE(shown(&level()));
    EXPECT_TRUE(shown(&gift()));
    EXPECT_EQ(gift().getReward(), c.diamonds);
}

INSTANTIATE_TEST_SUITE_P(Ranks, GiftByRank,
                         ::testing::Values(RankCase{1, 100}, RankCase{2, 90}, RankCase{3, 81},
                                           RankCase{4, 73}, RankCase{5, 66}, RankCase{6, 60},
                                           RankCase{7, 54}, RankCase{8, 48}, RankCase{9, 44},
                                           RankCase{10, 39}));

TEST_P(GiftByScore, ClosingOpensTheGiftWorthFourPerPercentRoundedUp) {
    const ScoreCase& c = GetParam();
    open(clear()).init();
    clear().setScore(c.score);
    EXPECT_FLOAT_EQ(clear().getScore(), c.score);
    ASSERT_TRUE(close(clear()));
    EXPECT_FALSE(shown(&clear()));
    EXPECT_TRUE(shown(&gift())) << "even a gift of nothing opens";
    EXPECT_EQ(gift().getReward(), c.diamonds);
    EXPECT_EQ(gift().diamondText->text, "+" + std::to_string(c.diamonds));
}

INSTANTIATE_TEST_SUITE_P(Scores, GiftByScore,
                         ::testing::Values(ScoreCase{0.0f, 0}, ScoreCase{0.01f, 1},
                                           ScoreCase{12.34f, 50}, ScoreCase{25.0f, 100},
                                           ScoreCase{100.0f, 400}));

// Cut, never rounded up; the shortest form; the bar takes the value as it came.
TEST_P(PercentShown, OnBothPercentScreensWithTheBarAtTheUncutValue) {
    const PercentCase& c = GetParam();
    open(clear()).setScore(c.score);
    open(level()).setScore(c.score);
    EXPECT_EQ(clear().card.scoreText->text, c.text);
    EXPECT_EQ(level().card.scoreText->text, c.text);
    EXPECT_FLOAT_EQ(clear().card.scoreBar->fill(), c.score / 100.0f);
    EXPECT_FLOAT_EQ(level().card.scoreBar->fill(), c.score / 100.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, PercentShown,
    ::testing::Values(PercentCase{99.999f, "99.99%"}, PercentCase{50.0f, "50%"},
                      PercentCase{12.5f, "12.5%"}, PercentCase{45.67f, "45.67%"},
                      PercentCase{0.0f, "0%"}, PercentCase{100.0f, "100%"},
                      PercentCase{0.004f, "0%"}, PercentCase{33.339f, "33.33%"},
                      // Already cut by the match and held as 0.529999971 or 2.0999999: cutting
                      // the float again would show a hundredth less.
                      PercentCase{0.53f, "0.53%"}, PercentCase{2.1f, "2.1%"}));

TEST(ResultMath, EveryShareCutToHundredthsReadsBackTheSame) {
    for (int k = 0; k <= 10000; ++k) {
        const float t = static_cast<float>(k) / 100.0f;
        ASSERT_EQ(game::cutToHundredths(t), t) << k;
    }
}

TEST_F(Results, CaptionsComeFromTheTextTableWhenFirstShown) {
    const auto& text = game::TextCfg::getInstance();
    open(classic());
    open(clear());
    open(level());
    EXPECT_EQ(classic().card.title->text, text.classicOver_title);
    EXPECT_EQ(classic().rankTitle->text, text.classicOver_rankTitle);
    EXPECT_EQ(clear().card.title->text, text.clearOver_title);
    EXPECT_EQ(clear().desc->text, text.clearOver_desc);
    EXPECT_EQ(level().card.title->text, text.levelOver_title);
    EXPECT_EQ(level().rankTitle->text, text.levelOver_rankTitle);
    EXPECT_EQ(level().desc->text, text.levelOver_desc);
    for (engine::Text* t : {classic().card.btnCloseText, clear().card.btnCloseText, level().card.btnCloseText})
        EXPECT_EQ(t->text, text.result_btnClose);
}

TEST_F(Results, PodiumShowsExactlyTheThreePlacesGiven) {
    open(classic());
    classic().setUserSkin(1, 7);
    classic().setPlayers({"Ann", "Bo", "Cyd"}, {1, 2, 35}, {3, 9, 0});
    const std::array<const char*, 3> names{"Ann", "Bo", "Cyd"};
    const std::array<const engine::Sprite*, 3> skins{skin(1, 3), skin(2, 0), skin(35, 0)};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(classic().playerNames[i]->text, names[i]);
        ASSERT_NE(skins[i], nullptr);
        EXPECT_EQ(classic().playerSkins[i]->sprite, skins[i]);
    }
    EXPECT_EQ(classic().card.userSkin->sprite, skin(1, 7));

    // The next result replaces all three; nothing of the last one stays.
    classic().setPlayers({"Dee", "Eli", "Fay"}, {4, 5, 6}, {0, 0, 0});
    EXPECT_EQ(classic().playerNames[2]->text, "Fay");
    EXPECT_EQ(classic().playerSkins[2]->sprite, skin(6, 0));
    EXPECT_EQ(classic().playerSkins[0]->sprite, skin(4, 0));
}

TEST_F(Results, HeroNameAndSkinAndTheBarInTheSelectedSkinsColour) {
    data.mData.mSkinId = 1;
    data.mData.mSkinIndex = 4;
    open(clear()).init();
    clear().setUserName("Quillon");
    clear().setUserSkin(1, 4);
    clear().setScore(40.0f);
    frame();
    const engine::Color c = game::GameConfig::getInstance().getSkinColor(1, 4);
    EXPECT_EQ(clear().scoreBarHander->color, c);
    EXPECT_FLOAT_EQ(clear().card.scoreBar->fillColor.r, c.r);
    EXPECT_FLOAT_EQ(clear().card.scoreBar->fillColor.g, c.g);
    EXPECT_EQ(clear().card.userName->text, "Quillon");
    EXPECT_EQ(clear().card.userSkin->sprite, skin(1, 4));

    open(level()).setUserName("Nia");
    level().setUserSkin(20, 0);
    EXPECT_EQ(level().card.userName->text, "Nia");
    EXPECT_EQ(level().card.userSkin->sprite, skin(20, 0));
}

// The placeholder advert goes on close and comes back with the gift, which also asks the host
// for an interstitial.
TEST_F(Results, CloseHandsTheAdvertsToTheGift) {
    open(classic()).setRank(2);
    refs.nativeAd->setVisible(true);  // the controller shows it with the result
    frame();
    host.calls.clear();
    engine::LogCapture log;
    ASSERT_TRUE(tap(part(classic(), "Content/BtnClose")));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"NativeAd.setVisible(): visible = false",
                                                     "NativeAd.setVisible(): visible = true"}));
    EXPECT_TRUE(refs.nativeAd->show->gameObject().activeSelf());
    EXPECT_EQ(host.calls,
              (std::vector<screens_testing::AdvertHost::Call>{{"playAds_reward", {1, 0}}}));
}

// The overlay takes every tap that misses the screen's own buttons.
TEST_F(Results, NothingBehindAResultScreenCanBePressed) {
    open(level()).setRank(3);
    frame();
    for (const engine::Vec2 p : {engine::Vec2{20, 20}, engine::Vec2{700, 1260},
                                 engine::Vec2{360, 640}, engine::Vec2{600, 300}}) {
        const engine::UiHit hit = scene.ui().hitTest(p);
        ASSERT_TRUE(hit) << p.x << "," << p.y;
        EXPECT_TRUE(hit.object->isDescendantOf(level().gameObject())) << p.x << "," << p.y;
        EXPECT_EQ(hit.button, nullptr);
    }
    EXPECT_FALSE(scene.ui().click({20, 20}));
    EXPECT_TRUE(shown(&level()));
}
