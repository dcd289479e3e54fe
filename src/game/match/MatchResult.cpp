/*
 * Finds the hero in a ranking by roster id, since its place there varies, and cuts shares to
 * hundredths of a percent.
 */
#include "game/match/MatchResult.h"

#include <cmath>

namespace game {

const MatchResult::HoleResult* MatchResult::hero() const {
    for (const HoleResult& h : ranking) {
        if (h.id == 0) return &h;
    }
    return nullptr;
}

float cutPercent(int part, int whole) {
    if (whole <= 0) return 0.0f;
    return std::floor(static_cast<float>(part) * 10000.0f / static_cast<float>(whole)) / 100.0f;
}

}  // namespace game
