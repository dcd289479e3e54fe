/*
 * Checks the HUD's own rules: clock text, progress figures, ranking rows, player markers, the
 * plane, time warnings and advert buttons. Most tests call show(), which activates the HUD and
 * runs its init for one mode without a match, then drive a setter and read the widgets back. Where
 * something plays out over time, the tests step the scene with fixed frame lengths, so the timings
 * repeat. The advert tests start a real match instead, because the payouts land in the match
 * logic, and they play the host: a tap goes through the UI, the recorder notes the request, and
 * answer() sends the result back.
 */
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Rounding.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Bar.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/Hole.h"
#include "game/actors/LabelSpread.h"
#include "game/data/GameConfig.h"
#include "game/data/TextCfg.h"
#include "game/hud/Guide.h"
#include "game/scene/GameScene.h"
#include "game/screens/AudioPlayer.h"
#include "game/sdk/JaveInterface.h"

using namespace engine;
using testing_support::HudFixture;
using testing_support::RecordingHost;
using testing_support::shown;

namespace {

// Uses an absolute tolerance because the expected positions and angles pass through sines, cosines
// and rotations, where exact equality would fail on rounding.
void expectVec(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// Leaves alpha out on purpose: the ranking rows change colour but keep their own transparency,
// which their test compares separately.
void expectRgb(Color actual, Color expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
}

// The teal of the hero's row, given as 75, 200, 184 out of 255; expectRgb ignores the alpha of 1.
const Color kHeroRow{75.0f / 255.0f, 200.0f / 255.0f, 184.0f / 255.0f, 1.0f};
const Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

struct Hud : HudFixture {};

// --- Clock ---

struct ClockCase {
    int mode;
    bool isReward;
    int time;
    const char* text;  // null: no clock label changes
};
// GoogleTest finds this by argument lookup and prints the case in words when a check fails,
// instead of dumping its bytes.
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << "mode " << c.mode << (c.isReward ? " reward" : "") << ", " << c.time << " s";
}
struct HudClock : Hud, ::testing::WithParamInterface<ClockCase> {};

}  // namespace

// Each label is first overwritten with a marker word, so the test catches both a wrong time on the
// right label and a stray write to another mode's label.
TEST_P(HudClock, MinutesAndTwoDigitSecondsOnTheModesOwnLabel) {
    const ClockCase& c = GetParam();
    show(c.mode, c.isReward);
    Text* labels[] = {hud().classicTime, hud().clearTime, hud().rewardTime};
    for (Text* t : labels)
        t->text = "unset";
    hud().setDownTime(c.time);
    // Mode 3 has a clock only in its reward form; for the ordinary level no label is expected to
    // change, hence the null.
    Text* own = c.mode == 1   ? hud().classicTime
                : c.mode == 2 ? hud().clearTime
                : c.isReward  ? hud().rewardTime
                              : nullptr;
    for (Text* t : labels)
        EXPECT_EQ(t->text, t == own && c.text ? c.text : "unset") << t->gameObject().name();
}

// The times cover whole minutes, the carry into minutes (75 s is 1 min 15 s) and the padding of
// single digits (9 s reads 0:09). The last two cases expect no write even at zero.
INSTANTIATE_TEST_SUITE_P(
    Modes, HudClock,
    ::testing::Values(ClockCase{1, false, 120, "2:00"}, ClockCase{1, false, 75, "1:15"},
                      ClockCase{1, false, 9, "0:09"}, ClockCase{2, false, 0, "0:00"},
                      ClockCase{2, false, 75, "1:15"}, ClockCase{3, true, 30, "0:30"},
                      ClockCase{3, true, 9, "0:09"}, ClockCase{3, false, 75, nullptr},
                      ClockCase{3, false, 0, nullptr}));

// Init runs for the classic mode alone, yet the captions of the other panels are checked too: they
// must be filled whichever mode is chosen.
TEST_F(Hud, CaptionsAndButtonLabelsComeFromTheTextTable) {
    const game::TextCfg& text = game::TextCfg::getInstance();
    show(1);
    EXPECT_EQ(hud().classicTimeTitle->text, text.gameUI_timeTitle);
    EXPECT_EQ(hud().clearTimeTitle->text, text.gameUI_timeTitle);
    EXPECT_EQ(hud().rewardTimeTitle->text, text.gameUI_timeTitle);
    EXPECT_EQ(hud().classicRankTitle->text, text.gameUI_rankTitle);
    EXPECT_EQ(hud().clearHighestScoreTitle->text, text.gameUI_highestScoreTitle);
    EXPECT_EQ(hud().levelHighestScoreTitle->text, text.gameUI_highestScoreTitle);
    EXPECT_EQ(hud().btnAddSpeed->find("Caption")->getComponent<Text>()->text, text.cover_btnSpeed);
    EXPECT_EQ(hud().btnMax->find("Caption")->getComponent<Text>()->text, text.cover_btnUpgrade);
}

TEST_F(Hud, InitShowsOnlyTheModesPanelAndResetsTheRest) {
    struct Case {
        int mode;
        bool isReward;
        GameObject* panel;
    };
    show(1);
    const Case cases[] = {{1, false, hud().classicUI},
                          {2, false, hud().clearUI},
                          {3, false, hud().levelUI},
                          {3, true, hud().rewardUI}};
    GameObject* panels[] = {hud().classicUI, hud().clearUI, hud().levelUI, hud().rewardUI};
    // The same HUD goes through the four cases in turn, so a panel left on by the previous case
    // would be caught here.
    for (const Case& c : cases) {
        // Puts the HUD into the state a played match could leave: tips and a warning on, buttons
        // gone, an old reward count. Init has to undo each of these, so the checks below do not
        // depend on the scene's defaults.
        hud().tipSpeed->setActive(true);
        hud().tipScore->setActive(true);
        hud().btnAddSpeed->setActive(false);
        hud().btnMax->setActive(false);
        hud().showTimeTip(2);
        hud().rewardNum->text = "12";
        hud().init(game::toGameMode(c.mode), c.isReward);
        for (GameObject* p : panels)
            EXPECT_EQ(shown(p), p == c.panel) << c.mode << " " << p->name();
        EXPECT_FALSE(shown(hud().tipSpeed));
        EXPECT_FALSE(shown(hud().tipScore));
        EXPECT_FALSE(shown(hud().timeTip30));
        EXPECT_FALSE(shown(hud().rocker));
        EXPECT_TRUE(shown(hud().btnAddSpeed));
        EXPECT_TRUE(shown(hud().btnMax));
        if (c.isReward) {
            EXPECT_EQ(hud().rewardNum->text, "0");
        }
    }
}

// --- Best and current progress ---

struct BestCase {
    int mode, level;
    // Stored as a percentage, 0 to 100, while setScore takes a share from 0 to 1: a stored 87.5
    // reads 87.5%, and a share of 0.123456 reads 12.34%.
    float stored;
    const char* text;
};
void PrintTo(const BestCase& c, std::ostream* os) {
    *os << "mode " << c.mode << ", best " << c.stored;
}
struct HudBest : Hud, ::testing::WithParamInterface<BestCase> {};

// The best value must be in the record before show(), because init is what writes it to the label.
// The current score starts at 0% with an empty bar, whatever the best was.
TEST_P(HudBest, IsCutToHundredthsAndWrittenShortest) {
    const BestCase& c = GetParam();
    auto& data = game::GameData::getInstance();
    data.setSelectLevel(c.level);
    if (c.mode == 2) {
        data.setMaxScore(2, c.stored);
    } else {
        // Mode 3 keeps a best for each level, so the level selected above must match the one
        // written here; the clear mode keeps one for the whole mode.
        data.setLevelMaxScore(c.level, c.stored);
    }
    show(c.mode);
    Text* best = c.mode == 2 ? hud().clearMaxScore : hud().levelMaxScore;
    Text* score = c.mode == 2 ? hud().clearScore : hud().levelScore;
    Bar* bar = c.mode == 2 ? hud().clearScoreBar : hud().levelScoreBar;
    EXPECT_EQ(best->text, c.text);
    EXPECT_EQ(score->text, "0%");
    EXPECT_EQ(bar->fill(), 0.0f);
    hud().setScore(0.123456f);
    EXPECT_EQ(score->text, "12.34%");
    // Only the text is cut to hundredths; the bar takes the share at full precision.
    EXPECT_FLOAT_EQ(bar->fill(), 0.123456f);
}

// The values tell cutting from rounding: 87.539 gives 87.53, not 87.54, and 12.999 gives 12.99,
// not 13. Trailing zeros go as well, so 87.5 stays 87.5% and 100 has no decimals.
INSTANTIATE_TEST_SUITE_P(
    Cases, HudBest,
    ::testing::Values(BestCase{2, 1, 87.539f, "87.53%"}, BestCase{2, 1, 87.5f, "87.5%"},
                      BestCase{2, 1, 0.0f, "0%"}, BestCase{2, 1, 100.0f, "100%"},
                      BestCase{3, 5, 87.539f, "87.53%"}, BestCase{3, 5, 0.0f, "0%"},
                      BestCase{3, 6, 12.999f, "12.99%"}));

// The colour reaches the knob's image during init, but the fill picks it up from that image later,
// so a frame must run before the fill is checked.
TEST_F(Hud, ClearBarTakesTheHeroSkinColour) {
    auto& data = game::GameData::getInstance();
    data.setSelectSkinId(1);
    data.setSelectSkinIndex(4);
    show(2);
    const Color skin = game::GameConfig::getInstance().getSkinColor(1, 4);
    expectRgb(hud().clearScoreBarHander->color, skin, "fill image");
    hud().setScore(0.5f);
    frame();
    // The fill follows its image in colour, and the image rides on the end of the fill.
    expectRgb(hud().clearScoreBar->fillColor, skin, "fill");
    EXPECT_NEAR(hud().clearScoreBarHander->transform().localPosition.x, 0.0f, 1e-3f);
}

TEST_F(Hud, ClearBarKeepsItsOwnColourForTheManyColouredStartingSkin) {
    // A fresh record: skin 1 with no variant chosen yet (the menu draws one when it is built,
    // so it is put back here).
    ASSERT_EQ(game::GameData::getInstance().getSelectSkinId(), 1);
    game::GameData::getInstance().setSelectSkinIndex(0);
    show(1);
    // Read while the HUD is in classic mode, before this test's first clear-mode init, so it can
    // serve as the colour to which variant 0 must return.
    const Color scene = hud().clearScoreBarHander->color;
    // Variant 0 means no colour has been chosen. Init must treat that as a normal case and log
    // nothing.
    LogCapture log;
    hud().init(game::GameMode::Clear, false);
    EXPECT_EQ(hud().clearScoreBarHander->color, scene);
    EXPECT_TRUE(log.lines().empty());
    // After a coloured skin, back to the many-coloured one: the scene's colour again.
    game::GameData::getInstance().setSelectSkinIndex(7);
    hud().init(game::GameMode::Clear, false);
    expectRgb(hud().clearScoreBarHander->color, game::GameConfig::getInstance().getSkinColor(1, 7),
              "variant 7");
    // Leaving the image alone is not enough here, since it now carries variant 7's colour: init
    // has to put the scene's colour back.
    game::GameData::getInstance().setSelectSkinIndex(0);
    hud().init(game::GameMode::Clear, false);
    EXPECT_EQ(hud().clearScoreBarHander->color, scene);
}

// --- Ranking ---

struct RowsCase {
    const char* name;
    // Four entries: the first three places in order, then the hero's own score. The names follow
    // the same layout, so a hero among the first three appears twice.
    std::vector<int> scores;
    std::vector<std::string> names;
    // Counted from 1, unlike heroRow below, which is an index from 0.
    int userRank;
    std::vector<std::string> labels;  // rows 1 to 4 (row 4 only when shown)
    std::vector<float> fills;
    int heroRow;  // 0..2, or -1 when the hero is not among the first three
};
void PrintTo(const RowsCase& c, std::ostream* os) {
    *os << c.name;
}
struct HudRows : Hud, ::testing::WithParamInterface<std::tuple<int, RowsCase>> {};

// Modes 2 and 3 both expect their rows on the level panel's widgets; only mode 1 uses the classic
// ones. The unused set is marked beforehand to show that it stays untouched.
TEST_P(HudRows, PlacesScoresNamesBarsAndTheHeroRow) {
    const auto& [mode, c] = GetParam();
    show(mode);
    const bool classic = mode == 1;
    const auto& bars = classic ? hud().classicPlayers : hud().levelPlayers;
    const auto& labels = classic ? hud().classicPlayerNames : hud().levelPlayerNames;
    const auto& bgs = classic ? hud().classicPlayerBgs : hud().levelPlayerBgs;
    const auto& other = classic ? hud().levelPlayerNames : hud().classicPlayerNames;
    ASSERT_EQ(bars.size(), 4u);
    ASSERT_EQ(labels.size(), 4u);
    ASSERT_EQ(bgs.size(), 3u);
    for (Text* t : other)
        t->text = "unset";
    // Taken before setPlayer recolours the rows, so each row's original transparency can be
    // compared afterwards.
    std::vector<float> alphas;
    for (Image* bg : bgs)
        alphas.push_back(bg->color.a);
    const Color row4Bg = bars[3]->gameObject().getComponent<Image>()->color;

    hud().setPlayer(c.scores, c.names, c.userRank);
    // The fourth row exists for a hero outside the first three; at rank 3 or better it is hidden,
    // though its bar is still filled and checked below.
    EXPECT_EQ(shown(&bars[3]->gameObject()), c.userRank > 3);
    for (size_t r = 0; r < 4; ++r) {
        // A case may list only three labels, as LeaderScoresZero does; row 4's text then goes
        // unchecked.
        if (r < c.labels.size()) {
            EXPECT_EQ(labels[r]->text, c.labels[r]) << "row " << r + 1;
        }
        EXPECT_FLOAT_EQ(bars[r]->fill(), c.fills[r]) << "row " << r + 1;
    }
    for (size_t r = 0; r < 3; ++r) {
        expectRgb(bgs[r]->color, static_cast<int>(r) == c.heroRow ? kHeroRow : kBlack,
                  "row background");
        EXPECT_EQ(bgs[r]->color.a, alphas[r]) << "alpha kept, row " << r + 1;
    }
    const Color after = bars[3]->gameObject().getComponent<Image>()->color;
    EXPECT_EQ(after, row4Bg) << "row 4's background is not touched";
    for (Text* t : other)
        EXPECT_EQ(t->text, "unset") << "the other panel's rows";
}

// Combine runs each of the three rankings in each of the three modes, nine tests in all. A bar is
// the row's score over the leader's: 350 of 500 fills 0.7, and 40 of 900 about 0.044. With a
// leader at 0 there is nothing to divide by, and the bars are expected full.
INSTANTIATE_TEST_SUITE_P(
    Panels, HudRows,
    ::testing::Combine(
        ::testing::Values(1, 2, 3),
        ::testing::Values(RowsCase{"HeroSecond",
                                   {500, 350, 200, 350},
                                   {"Bob", "Alice", "Cid", "Alice"},
                                   2,
                                   {"1-500T Bob", "2-350T Alice", "3-200T Cid", "2-350T Alice"},
                                   {1.0f, 0.7f, 0.4f, 0.7f},
                                   1},
                          RowsCase{"HeroSeventh",
                                   {900, 450, 300, 40},
                                   {"Bob", "Ann", "Cid", "Me"},
                                   7,
                                   {"1-900T Bob", "2-450T Ann", "3-300T Cid", "7-40T Me"},
                                   {1.0f, 0.5f, 1.0f / 3.0f, 40.0f / 900.0f},
                                   -1},
                          RowsCase{"LeaderScoresZero",
                                   {0, 0, 0, 0},
                                   {"Me", "Bob", "Ann", "Me"},
                                   1,
                                   {"1-0T Me", "2-0T Bob", "3-0T Ann"},
                                   {1.0f, 1.0f, 1.0f, 1.0f},
                                   0})),
    [](const auto& info) {
        // Yields names such as HeroSecond_Mode1. GoogleTest needs them unique and free of spaces,
        // so the case names are single words.
        return std::string(std::get<1>(info.param).name) + "_Mode" +
               std::to_string(std::get<0>(info.param));
    });

// --- Markers ---

TEST_F(Hud, MarkersLieOnTheCircleAndPointOutward) {
    show(1);
    // The first two arguments pick the skin and its variant, which give the marker its colour.
    // They are not a player number: setPlayerGuide counts markers from 1 in the order they were
    // added, so player 1 is Ann.
    hud().addPlayerGuide(2, 1, "Ann");
    hud().addPlayerGuide(1, 3, "Ben");
    const auto& guides = hud().playerGuides();
    ASSERT_EQ(guides.size(), 2u);
    const auto& config = game::GameConfig::getInstance();
    const game::Guide& ben = *guides[1];
    EXPECT_EQ(ben.gameObject().parent(), &hud().gameObject());
    EXPECT_EQ(ben.playerName->text, "Ben");
    expectRgb(ben.playerName->color, config.getSkinColor(1, 3), "name");
    expectRgb(ben.image->color, config.getSkinColor(1, 3), "picture");
    expectRgb(guides[0]->image->color, config.getSkinColor(2, 1), "first marker's picture");

    GameObject& first = guides[0]->gameObject();
    GameObject& second = guides[1]->gameObject();
    EXPECT_FALSE(first.activeSelf());  // hidden until placed
    // The circle has radius 350 around (0, -200), with the angle measured clockwise from straight
    // up: x is 350 sin a and y is 350 cos a - 200. Angle 0 gives (0, 150) and angle 90 gives (350,
    // -200). The turn is the negated angle because positive z rotation runs anticlockwise.
    hud().setPlayerGuide(1, 0.0f, true);
    hud().setPlayerGuide(2, 90.0f, true);
    EXPECT_TRUE(first.activeSelf());
    expectVec(first.transform().localPosition, {0, 150, 0}, "angle 0: straight up");
    expectVec(first.transform().localEulerAngles, {0, 0, 0}, "angle 0: unturned");
    expectVec(second.transform().localPosition, {350, -200, 0}, "angle 90: to the right");
    expectVec(second.transform().localEulerAngles, {0, 0, -90}, "angle 90: turned clockwise");

    // The name's backing stays upright on the turned marker (the label draws upright anyway).
    frame();
    ASSERT_NE(guides[1]->nameBg, nullptr);
    // The marker is turned by -90 and its backing by +90 within it, so the two cancel out on
    // screen.
    expectVec(guides[1]->nameBg->transform().localEulerAngles, {0, 0, 90}, "backing turned back");

    hud().setPlayerGuide(1, 0.0f, false);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
    {
        LogCapture log;
        // Two markers exist, so number 3 has none; the call must report this and leave the others
        // alone.
        hud().setPlayerGuide(3, 10.0f, true);
        EXPECT_TRUE(log.contains("no marker for player 3"));
    }

    // The next match starts with no markers.
    hud().init(game::GameMode::Classic, false);
    EXPECT_TRUE(hud().playerGuides().empty());
    EXPECT_TRUE(first.isDestroyed());
    EXPECT_TRUE(second.isDestroyed());
}

// A long name is cut to the marker's backing with an ellipsis, its rim follows it, and the
// marker stays exactly where the rule puts it on its circle, turned as the rule turns it.
TEST_F(Hud, LongMarkerNamesAreCutAndTheMarkersStayOnTheirCircle) {
    show(1);
    hud().addPlayerGuide(1, 3, "Bartholomew the Third");
    hud().addPlayerGuide(2, 1, "\xE5\xB0\x8F\xE6\x98\x8E");  // two CJK characters: fits
    const game::Guide& longName = *hud().playerGuides()[0];
    const std::string shown = longName.playerName->text;
    EXPECT_LT(shown.size(), std::string("Bartholomew the Third").size());
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: the cut removes the end of the name.
    EXPECT_EQ(shown.rfind("Bart", 0), 0u) << shown;
    // The ellipsis is one character but three bytes in UTF-8, hence the last three bytes are
    // compared.
    EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6") << "ends in an ellipsis";
    EXPECT_LE(game::labelWidth(shown, longName.playerName->fontSize), longName.nameBg->size.x);
    EXPECT_EQ(hud().playerGuides()[1]->playerName->text, "\xE5\xB0\x8F\xE6\x98\x8E");
    // The rim is four further copies of the text, so each must receive the shortened name; a copy
    // still holding the full one would stick out past it.
    ASSERT_EQ(longName.nameRim.size(), 4u);
    for (const engine::Text* rim : longName.nameRim) {
        EXPECT_EQ(rim->text, shown);
        EXPECT_LT(rim->fontSize, 24.0f) << "smaller than the HUD's text";
    }
    // Includes a negative angle, a fraction and the half turn. At -135 the marker stands near
    // (-247.5, -447.5), turned by +135; at 180 it stands at (0, -550), and its turn must read back
    // as -180, not wrapped to +180.
    for (const float angle : {0.0f, 37.5f, 90.0f, -135.0f, 180.0f}) {
        SCOPED_TRACE(angle);
        hud().setPlayerGuide(1, angle, true);
        const float a = angle * engine::kPi / 180.0f;
        expectVec(longName.gameObject().transform().localPosition,
                  {350.0f * std::sin(a), 350.0f * std::cos(a) - 200.0f, 0.0f}, "on the circle");
        expectVec(longName.gameObject().transform().localEulerAngles, {0, 0, -angle}, "turned");
    }
}

// --- Plane ---

TEST_F(Hud, PlaneCrossesFromTheRightAndStopsPastTheLeftEdge) {
    show(1);
    EXPECT_FALSE(hud().isShowPlane());
    auto x = [&] { return hud().plane->transform().localPosition.x; };
    hud().showPlane();
    EXPECT_TRUE(hud().isShowPlane());
    EXPECT_EQ(x(), 1400.0f);
    // 2000 units a second: 250 a frame of 1/8 s.
    for (int i = 1; i <= 11; ++i) {
        frame(0.125f);
        EXPECT_EQ(x(), 1400.0f - 250.0f * static_cast<float>(i));
        EXPECT_TRUE(hud().isShowPlane()) << i;
    }
    frame(0.125f);
    EXPECT_EQ(x(), -1600.0f);
    EXPECT_FALSE(hud().isShowPlane());
    frames(4, 0.125f);
    EXPECT_EQ(x(), -1600.0f) << "an ended crossing leaves the plane where it is";

    // A new drop during a crossing starts it over from the right.
    hud().showPlane();
    // Five frames cover 1250 units, leaving the plane at 150, in mid-crossing, when the second
    // call sends it back to 1400.
    frames(5, 0.125f);
    EXPECT_EQ(x(), 150.0f);
    hud().showPlane();
    EXPECT_EQ(x(), 1400.0f);
    frame(0.125f);
    EXPECT_EQ(x(), 1150.0f);
    EXPECT_TRUE(hud().isShowPlane());
}

// --- Warnings ---

TEST_F(Hud, EachWarningTypeShowsOnlyItsOwn) {
    show(1);
    // Types 0, 4 and -1 match no warning and must hide whichever one is up; the closing 2 shows
    // that a warning still comes back after them.
    for (int type : {1, 2, 3, 0, 4, -1, 2}) {
        hud().showTimeTip(type);
        EXPECT_EQ(shown(hud().timeTip60), type == 1) << type;
        EXPECT_EQ(shown(hud().timeTip30), type == 2) << type;
        EXPECT_EQ(shown(hud().timeTip10), type == 3) << type;
    }
    // Type 2 was shown last, so the countdown is hidden at this point; its number must be written
    // all the same.
    hud().setDownTimeTip(7);
    EXPECT_EQ(hud().timeTip10Text->text, "7");
}

TEST_F(Hud, BannerPlaysItsAnimationAndHidesItselfEachTimeItIsShown) {
    show(1);
    GameObject& tip = *hud().timeTip60;
    auto* group = tip.getComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_NE(tip.getComponent<Animator>(), nullptr);
    // The second round proves that showing the banner again restarts its animation from the faded,
    // shifted pose instead of keeping the finished one.
    for (int round = 0; round < 2; ++round) {
        hud().showTimeTip(1);
        frame();
        EXPECT_LT(group->alpha, 0.5f) << "fades in, round " << round;
        EXPECT_GT(tip.transform().localPosition.x, 300.0f)
            << "slides in from the right, round " << round;
        frames(30);  // half a second
        EXPECT_EQ(group->alpha, 1.0f);
        EXPECT_NEAR(tip.transform().localPosition.x, 0.0f, 1e-3f);
        EXPECT_TRUE(tip.activeSelf());
        frames(120);  // 2.5 s in all
        EXPECT_FALSE(tip.activeSelf()) << "hid itself, round " << round;
        EXPECT_FALSE(shown(hud().timeTip30));
    }
}

TEST_F(Hud, CountdownPulsesWithEveryNumberAndHidesOnceTheClockStops) {
    show(1);
    GameObject& tip = *hud().timeTip10;
    // The controller shows it every frame under ten seconds with the rounded seconds left.
    float left = 9.99f;
    // Shows the warning before writing the number and running the frame. The first call writes 10,
    // since 9.99 rounds up.
    auto controllerFrame = [&] {
        hud().showTimeTip(3);
        hud().setDownTimeTip(engine::roundToInt(left));
        frame(0.05f);
        left -= 0.05f;
    };
    std::string seen;
    for (int i = 0; i < 100; ++i) {  // five seconds
        controllerFrame();
        ASSERT_TRUE(tip.activeSelf()) << "frame " << i;
        // Calling showTimeTip each frame must not restart the pulse; the enlarged scale is checked
        // only on frames where the number changes, the very first included.
        if (hud().timeTip10Text->text != seen) {
            seen = hud().timeTip10Text->text;
            EXPECT_GT(tip.transform().localScale.x, 1.2f) << "pops in with " << seen;
        }
    }
    // The last of the hundred frames has 9.99 - 99 × 0.05 = 5.04 seconds left. The number turned
    // to 5 at 5.49, ten frames before the loop ended.
    EXPECT_EQ(seen, "5");
    // The clock stops (the match ended) half a second after the last number came: that number
    // fades and the warning goes.
    frames(5, 0.1f);
    EXPECT_TRUE(tip.activeSelf());
    frames(3, 0.1f);
    EXPECT_FALSE(tip.activeSelf());
}

// --- Advert buttons ---

struct HudAdverts : Hud {
    RecordingHost host;
    void SetUp() override {
        // The base set-up comes first because it builds the scene and fills refs, both of which
        // the lines below use.
        Hud::SetUp();
        // Until the game scene builds the advert bridge itself, the test adds it.
        if (!refs.jave) game::buildSdk(scene, refs, false);
        scene.host().setHost(&host);
    }
    // Plays the host's side: the result code arrives as a message addressed by object and method
    // name, and one frame then runs before the caller checks the outcome.
    void answer(const char* code) {
        scene.host().sendMessage(game::kAdBridgeObjectName, game::JaveInterface::kCallbackMethod,
                                 code);
        frame();
    }
    // A running total, so tests compare it with the count taken before the tap.
    int buttonSounds() { return refs.audioPlayer->button->playCount(); }
};

TEST_F(HudAdverts, TopSpeedPaysOutOncePerMatchAndOnlyForAWatchedAdvert) {
    start(1);
    GameObject& button = *hud().btnAddSpeed;
    ASSERT_TRUE(shown(&button));
    const int sounds = buttonSounds();
    EXPECT_TRUE(tap(button));
    // Comparing the whole list shows that one tap makes exactly one request, with nothing asked of
    // the host before it.
    EXPECT_EQ(host.calls, std::vector<std::string>{game::JaveInterface::kRewardMethod});
    EXPECT_EQ(buttonSounds(), sounds + 1);
    answer("0");
    EXPECT_FALSE(logic().isMaxSpeed());
    EXPECT_TRUE(shown(&button)) << "an advert not watched to the end leaves the button";

    EXPECT_TRUE(tap(button));
    answer("1");
    EXPECT_TRUE(logic().isMaxSpeed());
    EXPECT_FALSE(shown(&button));
    EXPECT_TRUE(shown(hud().btnMax));
    // Gone for the rest of the match: a tap there asks for nothing.
    EXPECT_FALSE(tap(button));
    EXPECT_EQ(host.calls.size(), 2u);

    // The first match is closed before another starts, so the button's return and the cleared
    // speed flag come from the new match's set-up.
    logic().onGameOver();
    start(1);
    EXPECT_TRUE(shown(&button)) << "back for the next match";
    EXPECT_FALSE(logic().isMaxSpeed());
}

TEST_F(HudAdverts, LevelJumpPaysOutOncePerMatchAndOnlyForAWatchedAdvert) {
    start(1);
    GameObject& button = *hud().btnMax;
    game::Hole& hero = *logic().getHoles()[0];
    const int level = hero.getLevel();
    // The payout raises the hero to level 20, so a hero already there would make the checks below
    // prove nothing.
    ASSERT_LT(level, 20);
    EXPECT_TRUE(tap(button));
    // A code other than the paying "1"; together with the "0" in the speed test it shows that a
    // non-zero answer is not enough.
    answer("2");
    EXPECT_EQ(hero.getLevel(), level);
    EXPECT_TRUE(shown(&button));
    EXPECT_TRUE(tap(button));
    answer("1");
    EXPECT_EQ(hero.getLevel(), 20);
    EXPECT_FALSE(shown(&button));
    // The two offers are independent: taking the level jump leaves the speed button up and grants
    // no speed.
    EXPECT_TRUE(shown(hud().btnAddSpeed));
    EXPECT_FALSE(logic().isMaxSpeed());
    EXPECT_FALSE(tap(button));
    EXPECT_EQ(host.calls.size(), 2u);
}
