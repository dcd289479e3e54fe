#include "game/match/MatchResult.h"

#include <cmath>

namespace game {

float cutPercent(int part, int whole) {
    if (whole <= 0) return 0.0f;
    return std::floor(static_cast<float>(part) * 10000.0f / static_cast<float>(whole)) / 100.0f;
}

}  // namespace game
