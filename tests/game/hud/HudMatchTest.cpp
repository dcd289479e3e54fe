#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/Rounding.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/Hole.h"
#include "game/data/TextCfg.h"
#include "game/hud/Guide.h"

using namespace engine;
using testing_support::HudFixture;
using testing_support::shown;

namespace {

struct HudMatch : HudFixture {
    // What the ranking rows must read for players in this order.
    void expectRows(const std::vector<std::string>& names, const std::vector<int>& scores,
                    int heroPlace, const std::string& heroName, int heroScore, const char* when) {
        const auto& labels = hud().classicPlayerNames;
        const auto& bars = hud().classicPlayers;
        for (size_t r = 0; r < 3; ++r) {
            EXPECT_EQ(labels[r]->text,
                      std::to_string(r + 1) + "-" + std::to_string(scores[r]) + "T " + names[r])
                << when << ", row " << r + 1;
            const float fill = scores[0] == 0 ? 1.0f
                                              : static_cast<float>(scores[r]) * 100.0f /
                                                    static_cast<float>(scores[0]) / 100.0f;
            EXPECT_FLOAT_EQ(bars[r]->fill(), fill) << when << ", row " << r + 1;
            const Color bg = hud().classicPlayerBgs[r]->color;
            EXPECT_EQ(bg.g > 0.5f, static_cast<int>(r) + 1 == heroPlace)
                << when << ": the hero's row is the teal one";
        }
        EXPECT_EQ(shown(&bars[3]->gameObject()), heroPlace > 3) << when;
        EXPECT_EQ(labels[3]->text,
                  std::to_string(heroPlace) + "-" + std::to_string(heroScore) + "T " + heroName)
            << when;
    }
};

}  // namespace

// A whole seeded classic match on the real city, the hero on autopilot, read off the HUD at its
// start, after the one-minute warning and at its end.
TEST_F(HudMatch, ClassicMatchFromStartToEnd) {
    const game::TextCfg& text = game::TextCfg::getInstance();
    game::Tools::getInstance().setSeed(1);
    // The hero steers itself like a bot, as in the program's --autopilot.
    logic().setAutopilot(true);
    start(1);

    // Start: the classic panel only, the full clock, everyone at 0 with the hero first among
    // equals, full bars (the leader has nothing yet), a marker for every bot.
    EXPECT_TRUE(shown(&hud().gameObject()));
    EXPECT_TRUE(shown(hud().classicUI));
    EXPECT_FALSE(shown(hud().clearUI));
    EXPECT_FALSE(shown(hud().levelUI));
    EXPECT_FALSE(shown(hud().rewardUI));
    EXPECT_EQ(hud().classicTimeTitle->text, text.gameUI_timeTitle);
    EXPECT_EQ(hud().classicRankTitle->text, text.gameUI_rankTitle);
    EXPECT_EQ(hud().classicTime->text, "2:00");
    EXPECT_EQ(hud().classicRank->text, "1/10");
    const auto& holes = logic().getHoles();
    ASSERT_EQ(holes.size(), 10u);
    expectRows({holes[0]->getName(), holes[1]->getName(), holes[2]->getName()}, {0, 0, 0}, 1,
               holes[0]->getName(), 0, "start");
    ASSERT_EQ(hud().playerGuides().size(), 9u);
    for (size_t k = 0; k < 9; ++k)
        EXPECT_EQ(hud().playerGuides()[k]->playerName->text, holes[k + 1]->getName());
    EXPECT_TRUE(shown(hud().btnAddSpeed));
    EXPECT_TRUE(shown(hud().btnMax));
    EXPECT_FALSE(shown(hud().timeTip60));
    EXPECT_FALSE(shown(hud().tipSpeed));

    // Halfway: the frame that passes below 60 s shows the banner, and the banner goes by itself.
    int guard = 0;
    while (!shown(hud().timeTip60) && logic().isUpdateEnable() && guard++ < 10000)
        frame();
    ASSERT_TRUE(shown(hud().timeTip60))
        << "the match ended " << logic().getDownTime() << " s before the clock";
    EXPECT_LT(logic().getDownTime(), 60.0f);
    EXPECT_GT(logic().getDownTime(), 59.9f);
    EXPECT_EQ(hud().classicTime->text, "1:00");
    EXPECT_FALSE(shown(hud().timeTip30));
    // The rows follow the ranking of this very frame: totals, highest first, ties in roster order.
    std::vector<game::Hole*> ranked = logic().getHoles();
    std::stable_sort(ranked.begin(), ranked.end(), [](const game::Hole* a, const game::Hole* b) {
        return a->getAllExp() > b->getAllExp();
    });
    int place = 0;
    for (size_t i = 0; i < ranked.size(); ++i) {
        if (ranked[i]->getId() == 0) place = static_cast<int>(i) + 1;
    }
    EXPECT_GT(ranked[0]->getAllExp(), 0) << "somebody has scored in a minute";
    expectRows({ranked[0]->getName(), ranked[1]->getName(), ranked[2]->getName()},
               {ranked[0]->getAllExp(), ranked[1]->getAllExp(), ranked[2]->getAllExp()}, place,
               ranked[static_cast<size_t>(place - 1)]->getName(),
               ranked[static_cast<size_t>(place - 1)]->getAllExp(), "after one minute");
    EXPECT_EQ(hud().classicRank->text, std::to_string(place) + "/10");
    frames(150);
    EXPECT_FALSE(shown(hud().timeTip60)) << "the banner went by itself";
    EXPECT_EQ(hud().classicTime->text, "0:57");

    // The end. Run out by the clock: 0:00, the ranking as the match left it, and the last
    // number of the countdown. Ended early (the hero
    // swallowed, or as much mass swallowed as the city held): the roster is gone and the ranking
    // is emptied with it (rank 0 of 0), while the clock stays where it stopped.
    while (logic().isUpdateEnable() && guard++ < 20000)
        frame();
    ASSERT_FALSE(logic().isUpdateEnable());
    ASSERT_EQ(logic().lastResult().ranking.size(), 10u);
    if (logic().getDownTime() > 0.0f) {
        const int left = engine::roundToInt(logic().getDownTime());
        EXPECT_EQ(hud().classicTime->text, std::to_string(left / 60) + ":" +
                                               (left % 60 < 10 ? "0" : "") +
                                               std::to_string(left % 60));
        EXPECT_EQ(hud().classicRank->text, "0/0");
        expectRows({"", "", ""}, {0, 0, 0}, 0, "", 0, "end, ended early");
        EXPECT_FALSE(shown(&hud().gameObject())) << "the HUD gives way to the result screen";
        return;
    }
    EXPECT_EQ(hud().classicTime->text, "0:00");
    const auto& ranking = logic().lastResult().ranking;
    int heroPlace = 0;
    for (size_t i = 0; i < ranking.size(); ++i) {
        if (ranking[i].id == 0) heroPlace = static_cast<int>(i) + 1;
    }
    ASSERT_GT(heroPlace, 0);
    EXPECT_EQ(hud().classicRank->text, std::to_string(heroPlace) + "/10");
    const auto& hero = ranking[static_cast<size_t>(heroPlace - 1)];
    expectRows({ranking[0].name, ranking[1].name, ranking[2].name},
               {ranking[0].allExp, ranking[1].allExp, ranking[2].allExp}, heroPlace, hero.name,
               hero.allExp, "end, clock ran out");
    EXPECT_TRUE(shown(hud().timeTip10));
    EXPECT_TRUE(hud().timeTip10Text->text == "0" || hud().timeTip10Text->text == "1")
        << hud().timeTip10Text->text;
    // The HUD gives way to the result screen and stays as the match left it.
    EXPECT_FALSE(shown(&hud().gameObject()));
    frames(90);
    EXPECT_EQ(hud().classicTime->text, "0:00");
}

// The clear mode's hero alone, driving across the blocks to a corner: the city outlasts the
// clock, so the match runs out of time. The clock reads 0:00, the countdown shows its last
// number, the progress is the share the hero took, and the HUD is put away.
TEST_F(HudMatch, ClearMatchRunsOutTheClock) {
    game::Tools::getInstance().setSeed(5);
    start(2);
    EXPECT_EQ(hud().clearTime->text, "2:00");
    EXPECT_EQ(hud().clearScore->text, "0%");
    logic().setHeroDir(engine::normalizedOrZero({1, 0, 1}));
    int guard = 0;
    while (logic().isUpdateEnable() && guard++ < 20000)
        frame(1.0f / 30.0f);
    ASSERT_FALSE(logic().isUpdateEnable());
    EXPECT_EQ(logic().getDownTime(), 0.0f);
    EXPECT_GT(logic().getRemineMass(), 0);
    EXPECT_EQ(hud().clearTime->text, "0:00");
    EXPECT_TRUE(shown(hud().timeTip10));
    EXPECT_TRUE(hud().timeTip10Text->text == "0" || hud().timeTip10Text->text == "1")
        << hud().timeTip10Text->text;
    const auto& end = logic().lastResult();  // the masses as the match left them
    ASSERT_GT(end.allMass, 0);
    EXPECT_GT(end.curMass, 0) << "the hero took what stood on its way";
    const float share = static_cast<float>(end.curMass) / static_cast<float>(end.allMass);
    EXPECT_FLOAT_EQ(hud().clearScoreBar->fill(), share);
    EXPECT_FALSE(shown(&hud().gameObject())) << "the HUD gives way to the result screen";
    frames(90);
    EXPECT_EQ(hud().clearTime->text, "0:00");
}
