/*
 * Copies a finished match's result into one of three end screens, taking name and skin from the
 * hero's entry in the ranking where there is one. The clear and level screens are given the
 * previous best before the score, and a name that falls back to the stored user name.
 */
#include "game/match/ResultHandover.h"

#include <array>
#include <string>

#include "game/data/GameData.h"
#include "game/match/MatchResult.h"
#include "game/screens/ClassicOver.h"
#include "game/screens/ClearOver.h"
#include "game/screens/LevelOver.h"

namespace game {

namespace {

std::string heroName(const MatchResult& r) {
    const MatchResult::HoleResult* hero = r.hero();
    return hero ? hero->name : GameData::getInstance().getUserName();
}

}  // namespace

void handClassicResult(ClassicOver& screen, const MatchResult& r) {
    std::array<std::string, 3> names{};
    std::array<int, 3> skinIds{};
    std::array<int, 3> skinIndexs{};
    // With fewer than three in the ranking, the slots left over keep an empty name and zeros for
    // the skin; entries past the third are dropped.
    for (size_t i = 0; i < r.ranking.size() && i < 3; ++i) {
        names[i] = r.ranking[i].name;
        skinIds[i] = r.ranking[i].skinId;
        skinIndexs[i] = r.ranking[i].skinIndex;
    }
    const MatchResult::HoleResult* hero = r.hero();
    screen.setUserSkin(hero ? hero->skinId : 1, hero ? hero->skinIndex : 0);
    screen.setPlayers(names, skinIds, skinIndexs);
    screen.setRank(r.rank);
}

void handClearResult(ClearOver& screen, const MatchResult& r) {
    const MatchResult::HoleResult* hero = r.hero();
    // What the record held first, so that the score set below can tell a new best.
    screen.card.setPreviousBest(r.previousBest);
    screen.init();
    screen.setUserName(heroName(r));
    screen.setUserSkin(hero ? hero->skinId : 1, hero ? hero->skinIndex : 0);
    screen.setScore(r.score);
}

void handLevelResult(LevelOver& screen, const MatchResult& r) {
    const MatchResult::HoleResult* hero = r.hero();
    // Has to stay ahead of setScore, for the same reason as in handClearResult.
    screen.card.setPreviousBest(r.previousBest);
    screen.setUserName(heroName(r));
    screen.setUserSkin(hero ? hero->skinId : 1, hero ? hero->skinIndex : 0);
    screen.setScore(r.score);
    screen.setRank(r.rank);
}

}  // namespace game
