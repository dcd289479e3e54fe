#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace game {

// Everything the game remembers between runs. Stored as one JSON object whose members are
// these, named and ordered as declared here.
struct MyData {
    std::int32_t mDiamond = 0;
    std::string mName = "Quillon";
    // Best result per mode, entry mode - 1: classic rank passed in, clear percent, level passed.
    std::array<float, 3> mMaxScores{};
    std::int32_t mMode = 1;
    std::int32_t mLevel = 1;
    // Grows on demand; a missing entry reads as 0.
    std::vector<float> mLevelMaxScores;
    std::int32_t mSkinId = 1;
    std::int32_t mSkinIndex = 0;  // 0 until the main menu first picks a variant of skin 1
    // Grows on demand; a missing entry reads as unlocked for skin 1 only.
    std::vector<bool> mIsSkinUnlocks;
    std::int32_t mClassicWinCount = 0;
    std::int32_t mClearCount = 0;
    std::int32_t mLevelCount = 0;
    std::int32_t mSpeedLevel = 1;
    std::int32_t mScoreLevel = 1;
    std::int32_t mSignInCount = 0;
    std::int64_t mLastSignInTime = 0;  // UTC day number of the last sign-in

    friend bool operator==(const MyData&, const MyData&) = default;
};

engine::Json toJson(const MyData& data);

// Members absent from the text keep their initial values and unknown ones are ignored; a
// short mMaxScores is padded with zeros. Any member of the wrong type makes the whole text
// unreadable: false, out untouched, and what and where in error.
bool fromJson(const engine::Json& json, MyData& out, std::string& error);

}  // namespace game
