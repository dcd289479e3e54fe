#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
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

// The ranges a stored record is held to when it is read (readRecord). They are chosen so that
// nothing the game computes from the record can leave the int range.
//
// Diamonds: 0 to INT32_MAX; every payment into the balance saturates there (addDiamonds), and a
// charge is only made when the balance covers it.
inline constexpr std::int32_t kMaxDiamond = std::numeric_limits<std::int32_t>::max();
// Upgrade levels (mSpeedLevel, mScoreLevel): 1 to 1000. The price of the next step,
// 50 × level − 40, stays below 50 000; the hero's speed bonus, 0.2 units/s a level, below 200;
// a swallow's score, 2 × mass + level, is summed in 64 bits and a plant's is 2 + level at most.
// The menu sells no step past the cap.
inline constexpr std::int32_t kMaxUpgradeLevel = 1000;
// Match counters (mClassicWinCount, mClearCount, mLevelCount): 0 to 10^9, so the + 1 of a
// finished match can never pass INT32_MAX.
inline constexpr std::int32_t kMaxMatchCount = 1'000'000'000;
// mSignInCount counts the days of the sign-in week: 0 to 6.
inline constexpr std::int32_t kMaxSignInCount = 6;
// mLastSignInTime: a day number, 0 or more.
// mName: valid UTF-8 without control characters, trimmed, at most 12 code points (the limit of
// the main menu's name field); an empty name reads as the initial one.
inline constexpr std::size_t kMaxNameLength = 12;
// mMaxScores: entry 0 a classic rank, 0 (none yet) to 10 (the roster); entry 1 a percentage,
// 0 to 100; entry 2 the highest level passed, 0 to 24. mLevelMaxScores: percentages 0 to 100,
// at most 24 entries (one per level). mIsSkinUnlocks: at most 35 entries (one per skin).
inline constexpr float kMaxClassicRank = 10.0f;
inline constexpr float kMaxPercent = 100.0f;
// mMode, mLevel, mSkinId and mSkinIndex index the game's tables: 1..3, 1..24, 1..35, 0..10.

// The balance after a payment of amount (negative for a charge), held to 0..kMaxDiamond.
std::int32_t addDiamonds(std::int32_t balance, std::int64_t amount);
// An upgrade level as the game computes with it: held to 1..kMaxUpgradeLevel.
std::int32_t clampUpgradeLevel(std::int64_t level);

engine::Json toJson(const MyData& data);

// What reading a stored record found.
struct RecordReport {
    // One line per member that was not taken as stored (missing, wrong type, non-finite, out of
    // range, too long, unknown), naming the member and what it became.
    std::vector<std::string> problems;
    // Something stored was replaced or dropped: the original text is worth keeping aside. Members
    // that are only missing do not set it (nothing of the text is lost).
    bool altered = false;
};

// Reads each member on its own: a member that is missing, of the wrong type or out of the ranges
// above takes its initial value or the nearest valid one (values that index a table and
// non-finite numbers take the initial value), and every other member is kept. Lists are fixed
// entry by entry and cut to their longest sane length. False only when json is not an object
// (out untouched, the reason in report.problems).
bool readRecord(const engine::Json& json, MyData& out, RecordReport& report);

// The strict form for texts that must be whole: true (and out filled) only when readRecord kept
// every stored value; absent members are accepted and keep their initial values. Otherwise false,
// out untouched and every problem in error.
bool fromJson(const engine::Json& json, MyData& out, std::string& error);

}  // namespace game
