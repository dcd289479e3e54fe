#pragma once

#include <cstdint>

namespace game {

// The three ways to play. The save record and the command line keep the numbers 1 to 3, so the
// enumerators hold them; a number outside them converts as it is and equals none of the three.
enum class GameMode : std::int32_t { Classic = 1, Clear = 2, Level = 3 };

constexpr GameMode toGameMode(int number) {
    return static_cast<GameMode>(number);
}

constexpr int toNumber(GameMode mode) {
    return static_cast<int>(mode);
}

// The numbers a stored or asked-for mode may hold.
constexpr bool isGameMode(int number) {
    return number >= toNumber(GameMode::Classic) && number <= toNumber(GameMode::Level);
}

// Every fourth level of the level mode is a reward level: gems instead of plants, a clock, the
// gift at its end.
constexpr bool isRewardLevel(int level) {
    return level % 4 == 0;
}

}  // namespace game
