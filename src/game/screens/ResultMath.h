#pragma once

#include <optional>
#include <string>

#include "game/data/GameMode.h"

namespace game {

struct TextCfg;

// The sums and texts the three result screens share.

// Diamonds for a place in the ranking: 100 for first, a tenth less for every place behind,
// rounded up (100, 90, 81, 73, ... 39 for tenth).
int giftForRank(int rank);
// The gift a result screen's close button opens: by the share cleared in the clear mode, by the
// rank in the others.
int resultGift(GameMode mode, int rank, float score);
// Diamonds for a cleared share in percent: four per percent, rounded up (400 for a full clear).
int giftForScore(float score);
// A percentage cut (not rounded) to hundredths in its shortest form, with "%": 99.999 reads
// "99.99%", 50 "50%", 12.5 "12.5%".
std::string percentText(float score);
// The cut itself. It works on the shortest decimal that reads back as the value, so a share
// already cut to 0.53 (held as 0.529999971) stays 0.53.
float cutToHundredths(float value);

// "You came 4th" in the table's language: English picks its ordinal ending by the number (1st,
// 2nd, 3rd, 11th to 13th, 21st), a language without endings repeats one text under all four keys.
std::string placeText(const TextCfg& text, int rank);
// The line under a result screen's title that says what happened: the place in the classic
// mode; time up or the whole city in the clear mode, with the share; passed or not in a level.
// Empty for a classic result without a place.
std::string resultSubtitle(const TextCfg& text, GameMode mode, int rank, float score);
// A better share than the record held before this result; never without a record to beat, and
// never for the same share again.
bool isNewBest(float score, std::optional<float> previousBest);

}  // namespace game
