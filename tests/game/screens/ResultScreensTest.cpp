/*
 * Opens the classic, clear and level result screens directly, feeds them ranks, scores, names and
 * skins through their setters, and checks what they show. Closing one hands over to the shared
 * diamond gift, whose amount is worked out from the rank or the share cleared. Two tests check the
 * cutting of percentages and the place texts without any screen. The others cover the outcome line
 * in both languages, the new-best mark, the trophy, and how the advert banner sits with the other
 * elements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "PanelFixture.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"
#include "game/data/Palette.h"
#include "game/data/Settings.h"
#include "game/data/TextCfg.h"
#include "game/data/TextCfg_EN.h"
#include "game/data/Texts.h"
#include "game/screens/ClassicOver.h"
#include "game/screens/ClearOver.h"
#include "game/screens/DiamondGift.h"
#include "game/screens/FpsLabel.h"
#include "game/screens/LevelOver.h"
#include "game/screens/ResultMath.h"
#include "game/sdk/NativeAd.h"
#include "support/Screens.h"
#include "support/UiBoxes.h"

using screens_testing::PanelFixture;
using testing_support::screen;

namespace {

// The screens are looked up in the refs on each call and dereferenced unchecked, so they must all
// exist in the built scene.
struct Results : PanelFixture {
    game::ClassicOver& classic() { return *screen<game::ClassicOver>(refs); }
    game::ClearOver& clear() { return *screen<game::ClearOver>(refs); }
    game::LevelOver& level() { return *screen<game::LevelOver>(refs); }
    game::DiamondGift& gift() { return *screen<game::DiamondGift>(refs); }

    // Opens a screen the way the match controller does, then lets a frame run.
    template <typename Screen>
    Screen& open(Screen& s) {
        // The screen is returned so that a setter can be chained to the opening; running frames is
        // left to the caller.
        s.gameObject().setActive(true);
        return s;
    }
    // Presses the screen's close button through the UI.
    bool close(engine::Component& screen) {
        // The frame comes before the tap, so the hit test meets the screen after it has been
        // updated at least once since opening.
        frame();
        return tap(part(screen, "Content/BtnClose"));
    }
    // The expected sprite, found by the file name of the skin. Tests compare pointers, which
    // relies on the resources giving out the same sprite for the same name.
    const engine::Sprite* skin(int id, int index) {
        return scene.resources().sprite(game::GameConfig::getInstance().getSkinFileName(id, index));
    }
};

// Ten ranks, each with the amount it pays.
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

// The score as the match hands it over, and the text the player should read.
struct PercentCase {
    float score;
    const char* text;
};
struct PercentShown : Results, ::testing::WithParamInterface<PercentCase> {};

}  // namespace

// Both ranked screens pay the same table, and the gift opens with the amount.
TEST_P(GiftByRank, ClosingOpensTheGiftWorthTheRank) {
    const RankCase& c = GetParam();
    // The table is checked on its own first, so a wrong amount can be told apart from a screen
    // that passes on the wrong rank.
    EXPECT_EQ(game::giftForRank(c.rank), c.diamonds);

    open(classic()).setRank(c.rank);
    EXPECT_EQ(classic().userRank->text, std::to_string(c.rank));
    ASSERT_TRUE(close(classic()));
    EXPECT_FALSE(shown(&classic()));
    EXPECT_TRUE(shown(&gift()));
    EXPECT_EQ(gift().getReward(), c.diamonds);
    EXPECT_EQ(gift().diamondText->text, "+" + std::to_string(c.diamonds));

    // Both screens open the same gift object. It is put away here so that seeing it again must
    // come from closing the level screen.
    gift().gameObject().setActive(false);
    open(level()).setRank(c.rank);
    EXPECT_EQ(level().userRank->text, std::to_string(c.rank));
    ASSERT_TRUE(close(level()));
    EXPECT_FALSE(shown(&level()));
    EXPECT_TRUE(shown(&gift()));
    EXPECT_EQ(gift().getReward(), c.diamonds);
}

// The amounts equal 100 * 0.9^(rank - 1) rounded up: rank 4 gives 72.9 and pays 73, rank 8 gives
// 47.8 and pays 48.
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

// Four diamonds per percent: 12.34 gives 49.36 and pays 50, and 0.01 gives 0.04 and still pays 1.
// An exact product such as 25 * 4 = 100 gains nothing from the rounding.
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
    // The text and the bar part ways on purpose: 99.999 reads "99.99%" while the bar is filled to
    // 0.99999.
    EXPECT_FLOAT_EQ(clear().card.scoreBar->fill(), c.score / 100.0f);
    EXPECT_FLOAT_EQ(level().card.scoreBar->fill(), c.score / 100.0f);
}

// The rows cover the cut (33.339 shows 33.33), the dropped trailing zeros (12.5, not 12.50) and a
// share too small to show: 0.004 reads "0%".
INSTANTIATE_TEST_SUITE_P(
    Scores, PercentShown,
    ::testing::Values(PercentCase{99.999f, "99.99%"}, PercentCase{50.0f, "50%"},
                      PercentCase{12.5f, "12.5%"}, PercentCase{45.67f, "45.67%"},
                      PercentCase{0.0f, "0%"}, PercentCase{100.0f, "100%"},
                      PercentCase{0.004f, "0%"}, PercentCase{33.339f, "33.33%"},
                      // Already cut by the match and held as 0.529999971 or 2.0999999: cutting
                      // the float again would show a hundredth less.
                      PercentCase{0.53f, "0.53%"}, PercentCase{2.1f, "2.1%"}));

// Runs through all 10001 shares from 0.00 to 100.00 and demands the identical float back, so a
// value that was cut once can be cut again without loss. Multiplying by 100 and dropping the
// fraction could fail this, since 2.1 is held slightly below its true value and may come out as
// 2.09.
TEST(ResultMath, EveryShareCutToHundredthsReadsBackTheSame) {
    for (int k = 0; k <= 10000; ++k) {
        const float t = static_cast<float>(k) / 100.0f;
        ASSERT_EQ(game::cutToHundredths(t), t) << k;
    }
}

TEST_F(Results, CaptionsComeFromTheTextTableWhenFirstShown) {
    const auto& text = game::TextCfg::getInstance();
    // All three screens are opened before any caption is read, because the captions are filled in
    // when a screen is first shown.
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
    // The three close buttons share a single entry of the text table.
    for (engine::Text* t : {classic().card.btnCloseText, clear().card.btnCloseText, level().card.btnCloseText})
        EXPECT_EQ(t->text, text.result_btnClose);
}

TEST_F(Results, PodiumShowsExactlyTheThreePlacesGiven) {
    open(classic());
    classic().setUserSkin(1, 7);
    // Three parallel lists, matched by position: name, skin id, skin index. Ann wears skin 1 at
    // index 3. Bo's index of 9 makes no difference to the picture: skin 2 is expected at index 0.
    classic().setPlayers({"Ann", "Bo", "Cyd"}, {1, 2, 35}, {3, 9, 0});
    const std::array<const char*, 3> names{"Ann", "Bo", "Cyd"};
    const std::array<const engine::Sprite*, 3> skins{skin(1, 3), skin(2, 0), skin(35, 0)};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(classic().playerNames[i]->text, names[i]);
        // Without this check a missing sprite on both sides would compare equal as null and pass.
        ASSERT_NE(skins[i], nullptr);
        EXPECT_EQ(classic().playerSkins[i]->sprite, skins[i]);
    }
    // The player's own picture was set before the podium and must survive setPlayers().
    EXPECT_EQ(classic().card.userSkin->sprite, skin(1, 7));

    // The next result replaces all three; nothing of the last one stays.
    classic().setPlayers({"Dee", "Eli", "Fay"}, {4, 5, 6}, {0, 0, 0});
    EXPECT_EQ(classic().playerNames[2]->text, "Fay");
    EXPECT_EQ(classic().playerSkins[2]->sprite, skin(6, 0));
    EXPECT_EQ(classic().playerSkins[0]->sprite, skin(4, 0));
}

TEST_F(Results, HeroNameAndSkinAndTheBarInTheSelectedSkinsColour) {
    // The selected skin goes into the record before the screen opens, and the same skin 1, index 4
    // is then passed to setUserSkin(), so the picture and the bar's colour have to agree.
    data.mData.mSkinId = 1;
    data.mData.mSkinIndex = 4;
    open(clear()).init();
    clear().setUserName("Quillon");
    clear().setUserSkin(1, 4);
    clear().setScore(40.0f);
    // The colours are read after a frame, once the screen has had a chance to update.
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
    // Opening the screen and showing the advert may already have left calls behind. Clearing them
    // here, and starting the log capture after setVisible(true), leaves just what the close button
    // causes.
    host.calls.clear();
    engine::LogCapture log;
    ASSERT_TRUE(tap(part(classic(), "Content/BtnClose")));
    // The order matters: the result screen hides the advert first, then the gift shows it. The
    // other way round the gift would end up without it. Both lines come from the one tap, with no
    // frame between.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"NativeAd.setVisible(): visible = false",
                                                     "NativeAd.setVisible(): visible = true"}));
    EXPECT_TRUE(refs.nativeAd->show->gameObject().activeSelf());
    // The whole list is compared, so a second request to the host would fail as well.
    EXPECT_EQ(host.calls,
              (std::vector<screens_testing::AdvertHost::Call>{{"playAds_reward", {1, 0}}}));
}

// The overlay takes every tap that misses the screen's own buttons.
TEST_F(Results, NothingBehindAResultScreenCanBePressed) {
    open(level()).setRank(3);
    frame();
    for (const engine::Vec2 p : {engine::Vec2{20, 20}, engine::Vec2{700, 1260},
                                 engine::Vec2{360, 640}, engine::Vec2{600, 300}}) {
        // A hit is required even where there is no button: it is the screen's own object taking
        // the point that keeps the press from reaching something behind. The null button shows
        // that the press has no effect either.
        const engine::UiHit hit = scene.ui().hitTest(p);
        ASSERT_TRUE(hit) << p.x << "," << p.y;
        EXPECT_TRUE(hit.object->isDescendantOf(level().gameObject())) << p.x << "," << p.y;
        EXPECT_EQ(hit.button, nullptr);
    }
    // click() reports false because no button ran, and the stray press must not close the result.
    EXPECT_FALSE(scene.ui().click({20, 20}));
    EXPECT_TRUE(shown(&level()));
}

namespace {

// A result as the screens' setters receive it, and the line each language shows for it.
struct OutcomeCase {
    // Classic rows use the rank, Clear rows the score, Level rows both; a field that a mode does
    // not use is 0.
    game::GameMode mode;
    int rank;
    float score;
    const char* zh;
    const char* en;
};
// Failures name the case by its English line instead of printing its bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.en;
}
struct Outcome : Results, ::testing::WithParamInterface<OutcomeCase> {
    // Hands the case to its screen through the setters the match uses; the screen's subtitle.
    engine::Text* show(const OutcomeCase& c) {
        // Each branch returns the subtitle of the screen it opened, so one test body can serve all
        // three modes.
        switch (c.mode) {
            case game::GameMode::Classic:
                open(classic()).setRank(c.rank);
                return classic().card.subtitle;
            case game::GameMode::Clear:
                open(clear()).init();
                clear().setScore(c.score);
                return clear().card.subtitle;
            case game::GameMode::Level:
                // The level screen needs both values: rank 1 decides that the level is cleared,
                // and for a lower place the line quotes the share.
                open(level()).setScore(c.score);
                level().setRank(c.rank);
                return level().card.subtitle;
        }
        // Reached just for a mode outside the three above; the null is then caught by the test's
        // ASSERT_NE.
        return nullptr;
    }
};

}  // namespace

// Under the table's own title, the line says what happened, in the language in use; it follows
// a change of language while the screen is up.
TEST_P(Outcome, TheLineUnderTheTitleSaysWhatHappened) {
    const OutcomeCase& c = GetParam();
    engine::Text* line = show(c);
    ASSERT_NE(line, nullptr);
    // The language has not been touched yet, so the Chinese line is the starting one.
    EXPECT_EQ(line->text, c.zh);
    game::Settings::getInstance().setLanguage(game::Language::English);
    // The setters are not called again before the next check, so the screen has to rebuild the
    // line from the result it was given earlier.
    game::applyTexts(scene);
    EXPECT_EQ(line->text, c.en);
    // A result shown in English is told in English from the start.
    EXPECT_EQ(show(c)->text, c.en);
}

// The rows sit on the turning points. First place has a wording of its own, without a number. A
// share of 99.999 is cut to 99.99 and does not count as the whole city, while exactly 100 does. On
// the level screen rank 1 passes with 62.5, and rank 3 fails whatever the share.
INSTANTIATE_TEST_SUITE_P(
    Results, Outcome,
    ::testing::Values(
        OutcomeCase{game::GameMode::Classic, 1, 0, "恭喜你获得第一名！", "You came first!"},
        OutcomeCase{game::GameMode::Classic, 2, 0, "你获得了第2名", "You came 2nd"},
        OutcomeCase{game::GameMode::Classic, 3, 0, "你获得了第3名", "You came 3rd"},
        OutcomeCase{game::GameMode::Classic, 4, 0, "你获得了第4名", "You came 4th"},
        OutcomeCase{game::GameMode::Classic, 10, 0, "你获得了第10名", "You came 10th"},
        OutcomeCase{game::GameMode::Clear, 0, 45.67f, "时间到！你清理了45.67%",
                    "Time's up! You cleared 45.67%"},
        OutcomeCase{game::GameMode::Clear, 0, 99.999f, "时间到！你清理了99.99%",
                    "Time's up! You cleared 99.99%"},
        OutcomeCase{game::GameMode::Clear, 0, 100.0f, "你吞下了整座城市！",
                    "You swallowed the whole city!"},
        OutcomeCase{game::GameMode::Level, 1, 62.5f, "恭喜过关！", "Level cleared!"},
        OutcomeCase{game::GameMode::Level, 3, 40.0f, "只有第一名才能过关，你清理了40%",
                    "Only first place passes: you cleared 40%"}));

// The ending follows the last digit (21st, 22nd, 123rd), except that numbers ending in 11, 12 or
// 13 take "th", which 111 shows for three digits. Rank 1 gives "You came 1st" here; the separate
// wording for a win is not placeText()'s concern.
TEST(ResultMath, EnglishPlacesTakeTheirOrdinalEnding) {
    const game::TextCfg& en = game::TextCfg_EN::getInstance();
    for (const auto& [rank, text] :
         std::vector<std::pair<int, std::string>>{{1, "You came 1st"},
                                                  {2, "You came 2nd"},
                                                  {3, "You came 3rd"},
                                                  {4, "You came 4th"},
                                                  {11, "You came 11th"},
                                                  {12, "You came 12th"},
                                                  {13, "You came 13th"},
                                                  {21, "You came 21st"},
                                                  {22, "You came 22nd"},
                                                  {111, "You came 111th"},
                                                  {123, "You came 123rd"}}) {
        EXPECT_EQ(game::placeText(en, rank), text) << rank;
        // The Chinese text takes the bare number, so one check covers all the ranks.
        EXPECT_EQ(game::placeText(game::TextCfg::getInstance(), rank),
                  "你获得了第" + std::to_string(rank) + "名");
    }
}

// The mark is for a share better than the record's; the same share again is no new best, so a
// first play that swallowed nothing (0 over the record's initial 0) shows none, while a first play
// that swallowed anything beat the record and shows it.
TEST_F(Results, NewBestOnlyWhenTheShareBeatsTheRecord) {
    struct Case {
        // Empty means that no earlier best was given, and then no mark is shown whatever the
        // score; this differs from an earlier best of 0, which 0.01 beats.
        std::optional<float> before;
        float score;
        bool mark;
    };
    // Three rows circle a best of 40: 39.99 and 40 show nothing, 40.01 does. Cases with and
    // without the mark alternate on the same two screens, so a mark left over from the case before
    // would be noticed.
    for (const Case& c :
         {Case{std::nullopt, 50.0f, false}, Case{0.0f, 0.0f, false}, Case{0.0f, 0.01f, true},
          Case{40.0f, 40.0f, false}, Case{40.0f, 39.99f, false}, Case{40.0f, 40.01f, true},
          Case{99.99f, 100.0f, true}, Case{100.0f, 100.0f, false}}) {
        // In the trace -1 stands for a missing best, since real shares start at 0.
        SCOPED_TRACE(testing::Message() << (c.before ? *c.before : -1.0f) << " -> " << c.score);
        // The earlier best goes in before the score, so that the score has something to be
        // compared with when it arrives.
        open(clear()).card.setPreviousBest(c.before);
        clear().setScore(c.score);
        open(level()).card.setPreviousBest(c.before);
        level().setScore(c.score);
        level().setRank(2);
        for (game::ResultCard* card : {&clear().card, &level().card}) {
            ASSERT_NE(card->bestMark, nullptr);
            EXPECT_EQ(card->bestMark->activeInHierarchy(), c.mark);
            // The caption is checked in the cases without a mark too; it is filled in even while
            // hidden.
            EXPECT_EQ(card->bestText->text, game::TextCfg::getInstance().result_newBest);
        }
    }
    // The classic screen keeps places, not a best share: it has no mark at all.
    EXPECT_EQ(classic().card.bestMark, nullptr);
}

// The trophy takes the colour of the place on the podium; from fourth on a plain badge stands
// in its place.
TEST_F(Results, TheTrophyIsGoldSilverBronzeThenAPlainBadge) {
    struct Case {
        int rank;
        // Counted from 0, so rank 1 takes colour 0.
        std::optional<std::size_t> tint;  // index of the podium colour; none: the badge
    };
    // Rank 2 comes back at the end, after the badge of rank 10, to show that the trophy returns in
    // the right colour on a screen that has just shown the badge.
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, std::nullopt},
                          Case{10, std::nullopt}, Case{2, 1}}) {
        SCOPED_TRACE(c.rank);
        open(classic()).setRank(c.rank);
        open(level()).setRank(c.rank);
        for (game::ResultCard* card : {&classic().card, &level().card}) {
            ASSERT_NE(card->trophy, nullptr);
            ASSERT_NE(card->badge, nullptr);
            // Exactly one of the two is visible: the trophy up to third place, the badge from
            // fourth on.
            EXPECT_EQ(card->trophy->gameObject().activeInHierarchy(), c.tint.has_value());
            EXPECT_EQ(card->badge->activeInHierarchy(), !c.tint.has_value());
            if (c.tint) {
                EXPECT_EQ(card->trophy->color, game::kit::kPodiumTints[*c.tint]);
            }
        }
    }
}

namespace {

// A canvas box in the pixels of a screen of that size.
testing_support::Rect onScreen(const testing_support::Rect& r, engine::Vec2 screen) {
    // Two opposite corners are converted and then sorted by min and max. The result therefore
    // keeps x0 <= x1 and y0 <= y1 even if the conversion turns an axis round, which the overlap
    // and edge checks below depend on.
    const engine::Vec2 a = engine::Canvas::canvasToScreen({r.x0, r.y0}, screen);
    const engine::Vec2 b = engine::Canvas::canvasToScreen({r.x1, r.y1}, screen);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

// With a demo advert host the placeholder stands under every result and the gift; the F3 label
// in its corner and the buttons of those screens stay clear of it, at every window shape.
TEST_F(Results, TheAdvertBannerMeetsNeitherTheFrameRateLabelNorAButton) {
    using testing_support::boxOf;
    using testing_support::Rect;
    ASSERT_NE(refs.nativeAd, nullptr);
    game::FpsLabel* fpsLabel = nullptr;
    // The label is found by its type among all components of the scene.
    for (engine::Component* c : scene.components()) {
        if (auto* f = dynamic_cast<game::FpsLabel*>(c)) fpsLabel = f;
    }
    ASSERT_NE(fpsLabel, nullptr);
    fpsLabel->setVisible(true);
    engine::GameObject* fpsBg = fpsLabel->panel->find("Bg");
    ASSERT_NE(fpsBg, nullptr);
    engine::Image* banner = refs.nativeAd->show;
    // A 9:16 portrait window, a landscape one, and one taller and narrower than 9:16, so the
    // canvas is fitted in different ways.
    for (const engine::Vec2 size :
         {engine::Vec2{540, 960}, engine::Vec2{1280, 720}, engine::Vec2{600, 1400}}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        scene.setScreenSize(size);
        struct Shown {
            engine::Component* screen;
            // Null for the gift, whose button is taken from its btnGet member instead of a path.
            const char* button;
        };
        for (const Shown& s :
             {Shown{&classic(), "Content/BtnClose"}, Shown{&clear(), "Content/BtnClose"},
              Shown{&level(), "Content/BtnClose"}, Shown{&gift(), nullptr}}) {
            SCOPED_TRACE(s.screen->gameObject().name());
            s.screen->gameObject().setActive(true);
            // The gift is opened by hand here, so it has to be told its amount as well.
            if (s.screen == &gift()) gift().setDiamond(10);
            refs.nativeAd->setVisible(true);
            // 240 frames at 1/60 s are 4 seconds. Boxes measured earlier could belong to a button
            // that is still growing or moving.
            frames(240);  // entrances played, the gift's button grown in
            // Both must really be on show, otherwise the comparison of their boxes would prove
            // nothing.
            ASSERT_TRUE(banner->gameObject().activeInHierarchy());
            ASSERT_TRUE(fpsBg->activeInHierarchy());
            const Rect ad = onScreen(boxOf(banner->gameObject(), banner->size), size);
            const Rect fps =
                onScreen(boxOf(*fpsBg, fpsBg->getComponent<engine::Image>()->size), size);
            EXPECT_FALSE(ad.overlaps(fps))
                << "banner " << ad.y0 << ".." << ad.y1 << ", label " << fps.y0 << ".." << fps.y1;
            // Two boxes also fail to overlap when one lies outside the window, so both are
            // required to be fully inside it.
            for (const Rect& r : {ad, fps}) {
                EXPECT_GE(r.x0, 0.0f);
                EXPECT_GE(r.y0, 0.0f);
                EXPECT_LE(r.x1, size.x);
                EXPECT_LE(r.y1, size.y);
            }
            engine::GameObject* button = s.button ? &part(*s.screen, s.button) : gift().btnGet;
            ASSERT_NE(button, nullptr);
            const auto* face = button->getComponent<engine::Image>();
            ASSERT_NE(face, nullptr);
            // The button's area is that of its image, converted to pixels like the banner's so
            // that the two can be compared.
            EXPECT_FALSE(ad.overlaps(onScreen(boxOf(*button, face->size), size))) << button->name();
            // Put away so that the next screen is measured alone.
            s.screen->gameObject().setActive(false);
        }
    }
}
