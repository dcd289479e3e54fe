// The end of a match: the results per mode, what they write into the record and the store,
// which screen takes over, and the controller left idle.
#include <optional>
#include <string>
#include <vector>

#include "LogicFixture.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/Hole.h"
#include "game/data/TextCfg.h"
#include "game/match/MatchResult.h"
#include "game/screens/ClassicOver.h"
#include "game/screens/ClearOver.h"
#include "game/screens/Cover.h"
#include "game/screens/DiamondGift.h"
#include "game/screens/FrontEndStage.h"
#include "game/screens/LevelOver.h"
#include "game/screens/ResultMath.h"
#include "game/sdk/NativeAd.h"
#include "game/sdk/SdkManager.h"
#include "support/Screens.h"

using testing_support::LogicFixture;
using testing_support::screen;
using namespace engine;
using game::GameData;
using game::Hole;

namespace {

bool shown(const Component* c) {
    return c && c->gameObject().activeSelf();
}

template <class T>
T* findComponent(Scene& scene) {
    for (Component* c : scene.components()) {
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

struct MatchEnd : LogicFixture {
    game::ClassicOver* classic = nullptr;
    game::ClearOver* clear = nullptr;
    game::LevelOver* level = nullptr;
    game::DiamondGift* gift = nullptr;

    // With an advert host, so that the native placeholder exists and its showing is seen.
    void buildWithScreens(bool advertHost = true) {
        build(advertHost);
        classic = screen<game::ClassicOver>(refs);
        clear = screen<game::ClearOver>(refs);
        level = screen<game::LevelOver>(refs);
        gift = screen<game::DiamondGift>(refs);
    }
    GameData& data() { return GameData::getInstance(); }
    const std::vector<Hole*>& holes() { return logic().getHoles(); }
    // Levels per roster id; a hole of level L has 5 L (L - 1) experience in total.
    void setLevels(const std::vector<int>& levels) {
        for (size_t i = 0; i < levels.size() && i < holes().size(); ++i)
            holes()[i]->setLevel(levels[i]);
    }
    bool adShown() { return refs.nativeAd && refs.nativeAd->show->gameObject().activeSelf(); }
    std::vector<const Component*> shownScreens() {
        std::vector<const Component*> out;
        for (const Component* c :
             {static_cast<const Component*>(classic), static_cast<const Component*>(clear),
              static_cast<const Component*>(level), static_cast<const Component*>(gift)}) {
            if (shown(c)) out.push_back(c);
        }
        return out;
    }
    // The controller is idle and owns nothing of the match any more.
    void expectIdleAndEmpty() {
        EXPECT_FALSE(logic().isUpdateEnable());
        EXPECT_FALSE(logic().isInit());
        EXPECT_TRUE(holes().empty());
        EXPECT_TRUE(logic().getBoxs().empty());
        EXPECT_TRUE(logic().getFences().empty());
        EXPECT_TRUE(logic().runBuilds().empty());
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_TRUE(logic().staticCell(i, j).empty());
        for (int k = 0; k < 8; ++k)
            EXPECT_TRUE(logic().drawList(k).empty());
    }
    // Steers the hero for n frames of dt.
    void drive(Vec3 dir, int n, float dt = 1.0f / 30.0f) {
        logic().setHeroDir(normalizedOrZero(dir));
        for (int i = 0; i < n && logic().isUpdateEnable(); ++i)
            frame(dt);
    }
};

}  // namespace

TEST(MatchResult, PercentagesAreCutToHundredthsNotRounded) {
    struct Case {
        int part, whole;
        float percent;
    };
    for (const Case c : {Case{1234, 5000, 24.68f}, Case{2, 3, 66.66f}, Case{1, 3, 33.33f},
                         Case{1, 7, 14.28f}, Case{2947, 3494, 84.34f}, Case{5, 5, 100.0f},
                         Case{0, 5, 0.0f}, Case{0, 0, 0.0f}, Case{3, 0, 0.0f}}) {
        EXPECT_FLOAT_EQ(game::cutPercent(c.part, c.whole), c.percent)
            << c.part << " of " << c.whole;
    }
}

// Classic: the rank is the hero's place by total experience; the stored mode-1 value keeps
// the largest rank ever passed in, and a first place counts a win.
TEST_F(MatchEnd, ClassicRankWinsAndStoredValue) {
    struct Case {
        const char* what;
        std::vector<int> levels;  // by roster id, hero first
        float storedBefore;
        int rank;
        int wins;
        float storedAfter;
    };
    const std::vector<Case> cases = {
        {"hero first of ten", {6, 2, 3, 2, 2, 2, 2, 5, 2, 2}, 0.0f, 1, 1, 1.0f},
        {"ninth after once tenth", {2, 5, 5, 5, 5, 5, 5, 5, 5, 1}, 10.0f, 9, 0, 10.0f},
        {"third", {4, 5, 1, 1, 1, 1, 6, 1, 1, 1}, 2.0f, 3, 0, 3.0f},
    };
    writeMap(houses(12));
    buildWithScreens();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data().mData = game::MyData{};
        data().setMaxScore(1, c.storedBefore);
        startMatch(1);
        runUntilStarted();
        setLevels(c.levels);
        std::vector<std::pair<int, int>> skins;  // by roster id, as the holes wear them
        for (const Hole* h : holes())
            skins.emplace_back(h->getSkinId(), h->getSkinIndex());
        logic().onGameOver();

        const game::MatchResult& r = logic().lastResult();
        EXPECT_EQ(r.mode, 1);
        EXPECT_EQ(r.rank, c.rank);
        EXPECT_FALSE(r.previousBest) << "the classic mode keeps places, not a best";
        ASSERT_NE(classic->card.subtitle, nullptr);
        EXPECT_EQ(classic->card.subtitle->text,
                  c.rank == 1 ? game::TextCfg::getInstance().result_firstPlace
                              : game::placeText(game::TextCfg::getInstance(), c.rank));
        EXPECT_EQ(data().getClassicWinCount(), c.wins);
        EXPECT_FLOAT_EQ(data().getMaxScore(1), c.storedAfter);
        ASSERT_EQ(r.ranking.size(), 10u);
        EXPECT_EQ(r.ranking[static_cast<size_t>(c.rank - 1)].id, 0);
        for (size_t i = 1; i < r.ranking.size(); ++i)
            EXPECT_GE(r.ranking[i - 1].allExp, r.ranking[i].allExp);
        for (const auto& h : r.ranking) {
            EXPECT_EQ(std::make_pair(h.skinId, h.skinIndex), skins[static_cast<size_t>(h.id)]);
        }
        const auto& top = r.ranking[0];
        EXPECT_EQ(top.allExp, 5 * top.level * (top.level - 1));
        EXPECT_EQ(r.allMass, 36);

        EXPECT_FALSE(shown(refs.gameUI)) << "the HUD gives way";
        EXPECT_EQ(shownScreens(), (std::vector<const Component*>{classic}));
        // The screen shows the result record: the rank and the first three of the ranking.
        EXPECT_EQ(classic->getRank(), c.rank);
        ASSERT_NE(classic->userRank, nullptr);
        EXPECT_EQ(classic->userRank->text, std::to_string(c.rank));
        for (size_t i = 0; i < 3; ++i) {
            ASSERT_NE(classic->playerNames[i], nullptr);
            EXPECT_EQ(classic->playerNames[i]->text, r.ranking[i].name);
        }
        EXPECT_TRUE(adShown());
        expectIdleAndEmpty();
        // The record carries the gift the close button opens.
        EXPECT_EQ(r.gift, game::giftForRank(c.rank));
        classic->onBtnClose();
        EXPECT_FALSE(shown(classic));
        ASSERT_TRUE(shown(gift));
        EXPECT_EQ(gift->getReward(), r.gift);
        gift->gameObject().setActive(false);
    }
}

// Without an advert host no placeholder is built: the results and the gift open and close with
// nothing standing under them.
TEST_F(MatchEnd, WithoutAnAdvertHostNoPlaceholderStandsUnderResultsAndGift) {
    writeMap(houses(1));
    buildWithScreens(false);
    EXPECT_EQ(refs.nativeAd, nullptr);
    EXPECT_EQ(refs.canvas->find("NativeAd"), nullptr);
    startMatch(1);
    runUntilStarted();
    drive({0, 0, 1}, 100000, 0.25f);
    ASSERT_EQ(logic().matchesPlayed(), 1);
    EXPECT_EQ(shownScreens(), (std::vector<const Component*>{classic}));
    classic->onBtnClose();
    ASSERT_TRUE(shown(gift));
    EXPECT_EQ(refs.canvas->find("NativeAd"), nullptr);
    EXPECT_EQ(game::SdkManager::getInstance().nativeAd(), nullptr);
}

// Clear: the score is the share of the city the hero swallowed, the best one is kept and every
// match counts; the match here runs out its clock.
TEST_F(MatchEnd, ClearScoreIsTheCutShareOfTheCity) {
    writeMap(houses(120));
    buildWithScreens();
    data().setMaxScore(2, 99.5f);
    data().setClearCount(4);
    startMatch(2);
    runUntilStarted();
    drive({-1, 0, -1}, 5000);
    const game::MatchResult& r = logic().lastResult();
    ASSERT_EQ(logic().matchesPlayed(), 1);
    EXPECT_FLOAT_EQ(logic().getDownTime(), 0.0f) << "ended by the clock";
    ASSERT_GT(r.curMass, 0) << "the hero swallowed something on its way";
    EXPECT_LT(r.curMass, r.allMass);
    EXPECT_FLOAT_EQ(r.score, game::cutPercent(r.curMass, r.allMass));
    EXPECT_EQ(r.rank, 0);
    EXPECT_FLOAT_EQ(data().getMaxScore(2), 99.5f) << "only a better score replaces the best";
    ASSERT_TRUE(r.previousBest);
    EXPECT_FLOAT_EQ(*r.previousBest, 99.5f);
    EXPECT_FALSE(clear->card.bestMark->activeSelf());
    EXPECT_EQ(clear->card.subtitle->text,
              game::resultSubtitle(game::TextCfg::getInstance(), game::GameMode::Clear, 0, r.score))
        << "time ran out";
    EXPECT_EQ(data().getClearCount(), 5);
    EXPECT_EQ(shownScreens(), (std::vector<const Component*>{clear}));
    EXPECT_FLOAT_EQ(clear->getScore(), r.score);
    ASSERT_NE(clear->card.userName, nullptr);
    EXPECT_EQ(clear->card.userName->text, data().getUserName());
    EXPECT_FALSE(shown(refs.gameUI));
    EXPECT_TRUE(adShown());
    expectIdleAndEmpty();
    EXPECT_EQ(r.gift, game::giftForScore(r.score));
    clear->onBtnClose();
    ASSERT_TRUE(shown(gift));
    EXPECT_EQ(gift->getReward(), r.gift);
    gift->gameObject().setActive(false);

    // Again with a best below it: the new score is kept.
    data().mData.mMaxScores[1] = 0.0f;
    startMatch(2);
    runUntilStarted();
    drive({-1, 0, -1}, 5000);
    ASSERT_GT(logic().lastResult().score, 0.0f);
    EXPECT_FLOAT_EQ(data().getMaxScore(2), logic().lastResult().score);
    // The best as it was before this match wrote its own, and the mark for beating it.
    EXPECT_EQ(logic().lastResult().previousBest, std::optional<float>(0.0f));
    EXPECT_TRUE(clear->card.bestMark->activeSelf());
    EXPECT_EQ(data().getClearCount(), 6);
}

// A city without mass ends at once: a score of 0, counted, nothing divided by zero.
TEST_F(MatchEnd, ACityOfNoMassScoresZero) {
    writeMap(R"({"revives":[],"builds":[]})");
    buildWithScreens();
    startMatch(2);
    runUntilStarted();
    frame();
    ASSERT_EQ(logic().matchesPlayed(), 1);
    EXPECT_EQ(logic().lastResult().allMass, 0);
    EXPECT_FLOAT_EQ(logic().lastResult().score, 0.0f);
    EXPECT_EQ(data().getClearCount(), 1);
    EXPECT_FLOAT_EQ(data().getMaxScore(2), 0.0f);
    EXPECT_TRUE(shown(clear));
}

// An ordinary level: equal totals count for the hero; only a first place passes the level,
// while the play count and the level's best percentage are written whatever the rank.
TEST_F(MatchEnd, LevelRankPassesOnlyInFirstPlace) {
    struct Case {
        const char* what;
        std::vector<int> levels;
        int rank;
        float passedAfter;  // stored mode-3 value: the highest level passed
    };
    const std::vector<Case> cases = {
        {"equal totals", {4, 4, 1, 2, 3}, 1, 5.0f},
        {"second", {4, 6, 1, 2, 3}, 2, 3.0f},
        {"last", {1, 6, 4, 2, 3}, 5, 3.0f},
    };
    writeMap(houses(1));
    buildWithScreens();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data().mData = game::MyData{};
        data().setMaxScore(3, 3.0f);
        data().setLevelCount(7);
        startMatch(3, 5);
        runUntilStarted();
        ASSERT_EQ(holes().size(), 5u);
        setLevels(c.levels);
        logic().onGameOver();
        const game::MatchResult& r = logic().lastResult();
        EXPECT_EQ(r.rank, c.rank);
        EXPECT_FLOAT_EQ(data().getMaxScore(3), c.passedAfter);
        EXPECT_EQ(data().getLevelCount(), 8);
        // Nothing swallowed: 0 %, and the first play of level 5 grows the list to five entries.
        EXPECT_FLOAT_EQ(r.score, 0.0f);
        EXPECT_EQ(data().mData.mLevelMaxScores, (std::vector<float>{0, 0, 0, 0, 0}));
        EXPECT_EQ(shownScreens(), (std::vector<const Component*>{level}));
        EXPECT_EQ(level->getRank(), c.rank);
        EXPECT_EQ(r.previousBest, std::optional<float>(0.0f));
        EXPECT_FALSE(level->card.bestMark->activeSelf()) << "0 % again is no new best";
        ASSERT_NE(level->card.scoreText, nullptr);
        EXPECT_EQ(level->card.scoreText->text, "0%");
        EXPECT_FALSE(shown(refs.gameUI));
        EXPECT_TRUE(adShown());
        expectIdleAndEmpty();
        level->gameObject().setActive(false);
    }
}

// The level's best percentage is the hero's cut share of the field and only grows.
TEST_F(MatchEnd, LevelScoreIsTheHerosShareOfTheField) {
    writeMap(houses(1));
    buildWithScreens();
    data().setLevelMaxScore(2, 40.0f);  // a list shorter than the level
    startMatch(3, 6);
    runUntilStarted();
    drive({1, 0, 0}, 20);
    ASSERT_TRUE(logic().isUpdateEnable());
    const int cur = logic().getCurMass(), all = logic().getAllMass();
    ASSERT_GT(cur, 0);
    logic().onGameOver();
    const float score = game::cutPercent(cur, all);
    EXPECT_GT(score, 0.0f);
    EXPECT_FLOAT_EQ(logic().lastResult().score, score);
    EXPECT_EQ(data().mData.mLevelMaxScores, (std::vector<float>{0, 40.0f, 0, 0, 0, score}));
    // Level 6 had no best yet (the 40 % is level 2's): any share beats it.
    EXPECT_EQ(logic().lastResult().previousBest, std::optional<float>(0.0f));
    EXPECT_TRUE(level->card.bestMark->activeSelf());
    level->gameObject().setActive(false);

    // The same level again with less: the record's best is the last match's, and no mark.
    data().setLevelMaxScore(6, 90.0f);
    startMatch(3, 6);
    runUntilStarted();
    logic().onGameOver();
    EXPECT_EQ(logic().lastResult().previousBest, std::optional<float>(90.0f));
    EXPECT_FALSE(level->card.bestMark->activeSelf());
}

// A reward level always counts as passed and goes straight to the gift with one diamond per
// plant swallowed; it is no play of the level count and has no result screen.
TEST_F(MatchEnd, RewardLevelPassesAndOpensTheGiftWithItsReward) {
    writeMap(houses(1));
    buildWithScreens();
    data().setMaxScore(3, 2.0f);
    data().setDiamond(50);
    startMatch(3, 8);
    runUntilStarted();
    drive({0, 0, 1}, 100000, 0.25f);  // until the 30 s run out
    ASSERT_EQ(logic().matchesPlayed(), 1);
    const game::MatchResult& r = logic().lastResult();
    EXPECT_TRUE(r.isRewardLevel);
    EXPECT_FALSE(r.previousBest) << "a reward level keeps no best";
    EXPECT_GT(r.diamonds, 0);
    EXPECT_EQ(r.diamonds, logic().getLevelReward());
    EXPECT_EQ(r.diamonds, r.curMass) << "one diamond per plant the hero swallowed";
    EXPECT_EQ(r.gift, r.diamonds);
    EXPECT_FLOAT_EQ(data().getMaxScore(3), 8.0f);
    EXPECT_EQ(data().getLevelCount(), 0);
    EXPECT_TRUE(data().mData.mLevelMaxScores.empty());
    EXPECT_EQ(data().getDiamond(), 50) << "the gift pays on collection, not here";
    EXPECT_EQ(shownScreens(), (std::vector<const Component*>{gift}));
    EXPECT_EQ(gift->getReward(), r.diamonds);
    ASSERT_NE(gift->diamondText, nullptr);
    EXPECT_EQ(gift->diamondText->text, "+" + std::to_string(r.diamonds));
    EXPECT_FALSE(shown(refs.gameUI));
    EXPECT_TRUE(adShown());
    expectIdleAndEmpty();

    // A reward level below the highest passed one leaves it.
    gift->gameObject().setActive(false);
    startMatch(3, 4);
    runUntilStarted();
    logic().onGameOver();
    EXPECT_FLOAT_EQ(data().getMaxScore(3), 8.0f);
    EXPECT_EQ(logic().lastResult().diamonds, 0);
    EXPECT_TRUE(shown(gift));
}

// The gift after a reward level stands over the field the level was played on, under the level's
// light, not over the city of the menu; the menu brings the city back.
TEST_F(MatchEnd, TheGiftAfterARewardLevelShowsTheLevelFieldNotTheCity) {
    writeMap(houses(1));
    buildWithScreens();
    auto* stage = findComponent<game::FrontEndStage>(scene);
    auto* cover = findComponent<game::Cover>(scene);
    ASSERT_TRUE(stage && cover);
    GameObject* city = stage->preview;
    ASSERT_NE(city, nullptr);
    GameObject& field = logic().levelMap->gameObject();
    auto lit = [](GameObject* light) { return light && light->activeInHierarchy(); };
    data().setSelectMode(3);
    startMatch(3, 4);
    runUntilStarted();
    frame();
    EXPECT_FALSE(city->activeInHierarchy());
    logic().onGameOver();
    frame();
    frame();
    ASSERT_TRUE(shown(gift));
    EXPECT_FALSE(city->activeInHierarchy()) << "the menu's city behind the gift";
    EXPECT_TRUE(field.activeInHierarchy());
    EXPECT_TRUE(lit(refs.levelLight));
    EXPECT_FALSE(lit(refs.classicLight));

    // Collected, the gift leads to the level list, and from there the menu shows its city.
    while (!gift->readyToCollect())
        frame();
    gift->onBtnGet();
    frame();
    EXPECT_TRUE(lit(refs.classicLight));
    cover->gameObject().setActive(true);
    cover->init();
    frame();
    EXPECT_TRUE(city->activeInHierarchy());
    EXPECT_FALSE(field.activeInHierarchy());

    // The result of a city match keeps the city behind it.
    data().setSelectMode(1);
    startMatch(1);
    runUntilStarted();
    logic().onGameOver();
    frame();
    EXPECT_TRUE(city->activeInHierarchy());
}

// The results reach the store when the match ends: a game closed before the gift is collected
// still has them at the next start.
TEST_F(MatchEnd, ResultsAreStoredWhenTheMatchEnds) {
    writeMap(houses(4));
    buildWithScreens();
    data().setDiamond(7);
    startMatch(1);
    runUntilStarted();
    setLevels({5, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    logic().onGameOver();
    ASSERT_EQ(data().getClassicWinCount(), 1);

    data().reset();
    data().initData();
    EXPECT_EQ(data().getClassicWinCount(), 1);
    EXPECT_FLOAT_EQ(data().getMaxScore(1), 1.0f);
    EXPECT_EQ(data().getSelectMode(), 1);
    EXPECT_EQ(data().getDiamond(), 7);

    startMatch(3, 3);
    runUntilStarted();
    setLevels({3, 1, 1, 1, 1});
    logic().onGameOver();
    data().reset();
    data().initData();
    EXPECT_FLOAT_EQ(data().getMaxScore(3), 3.0f);
    EXPECT_EQ(data().getLevelCount(), 1);
    EXPECT_EQ(data().mData.mLevelMaxScores.size(), 3u);
}

// Once a match has ended nothing of it runs again: no clock, no hole pass, no second result.
TEST_F(MatchEnd, TheEndComesOnceAndLeavesTheControllerIdle) {
    writeMap(houses(30));
    buildWithScreens();
    startMatch(2);
    runUntilStarted();
    drive({0, 0, 1}, 30);
    logic().onGameOver();
    const float clock = logic().getDownTime();
    const int cur = logic().lastResult().curMass;
    logic().onGameOver();
    for (int i = 0; i < 200; ++i)
        frame(0.5f);
    EXPECT_EQ(logic().matchesPlayed(), 1);
    EXPECT_EQ(data().getClearCount(), 1);
    EXPECT_FLOAT_EQ(logic().getDownTime(), clock);
    EXPECT_EQ(logic().lastResult().curMass, cur);
    expectIdleAndEmpty();

    // The next init starts a fresh match with its HUD.
    startMatch(2);
    runUntilStarted();
    EXPECT_TRUE(logic().isUpdateEnable());
    EXPECT_TRUE(shown(refs.gameUI));
    EXPECT_EQ(holes().size(), 1u);
}

// A match given up while its map is still being built has no result: nothing is written, the
// loading screen goes and the half-built map with it.
TEST_F(MatchEnd, GivingUpWhileBuildingLeavesNoResult) {
    writeMap(houses(250));
    buildWithScreens();
    startMatch(1);
    frame();
    ASSERT_TRUE(logic().isInit());
    ASSERT_EQ(logic().pendingBuildCount(), 150u);
    logic().onGameOver();
    EXPECT_EQ(logic().matchesPlayed(), 0);
    EXPECT_EQ(logic().pendingBuildCount(), 0u);
    EXPECT_FALSE(shown(screen<game::Loading>(refs)));
    EXPECT_TRUE(shownScreens().empty());
    EXPECT_FLOAT_EQ(data().getMaxScore(1), 0.0f);
    expectIdleAndEmpty();

    startMatch(3, 5);
    ASSERT_FALSE(logic().getFences().empty());
    logic().onGameOver();
    EXPECT_EQ(data().getLevelCount(), 0);
    expectIdleAndEmpty();
    // A fresh city after it is built from its records once.
    startMatch(1);
    EXPECT_EQ(logic().pendingBuildCount(), 250u);
}
