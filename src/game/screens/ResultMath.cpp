/*
 * Computes gifts, percentage texts and result lines from a rank or a score, with no state of its
 * own. The printed share and the new-best test both go through cutToHundredths, so a record counts
 * as beaten only when the figure the player reads would rise.
 */
#include "game/screens/ResultMath.h"

#include <charconv>
#include <cmath>

#include "engine/CharConv.h"
#include "engine/Format.h"
#include "engine/Rounding.h"
#include "game/data/TextCfg.h"

namespace game {

int giftForRank(int rank) {
    // Single precision on purpose: it gives the amounts of the table (81 for third, not 82).
    const float n = 100.0f * std::pow(0.9f, static_cast<float>(rank - 1));
    return engine::floorToInt(std::ceil(n));  // the int of a whole float, clamped
}

int resultGift(GameMode mode, int rank, float score) {
    return mode == GameMode::Clear ? giftForScore(score) : giftForRank(rank);
}

// A score of 12.3 gives 49.2 and so 50 diamonds.
int giftForScore(float score) {
    return engine::floorToInt(std::ceil(score * 4.0f));
}

float cutToHundredths(float value) {
    // Infinity and NaN have no decimal digits to cut, so they pass through unchanged.
    if (!std::isfinite(value)) return value;
    char buf[64];
    const auto [end, ec] = engine::toChars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (ec != std::errc()) return std::trunc(value * 100.0f) / 100.0f;
    const char* cut = end;
    for (const char* p = buf; p != end; ++p) {
        if (*p == '.') {
            // Three characters keep the point and two digits: "99.999" becomes "99.99", while
            // "12.5" is shorter and stays whole. Text without a point never gets here and keeps
            // its full length.
            cut = end - p > 3 ? p + 3 : end;
            break;
        }
    }
    float out = 0.0f;
    engine::fromChars(buf, cut, out);
    // -0.001 is cut to "-0.00" and reads back as negative zero, which compares equal to 0.0f and
    // is replaced by the positive one.
    return out == 0.0f ? 0.0f : out;  // no "-0"
}

std::string percentText(float score) {
    return engine::toDecimal(cutToHundredths(score)) + "%";
}

std::string placeText(const TextCfg& text, int rank) {
    const int lastTwo = rank % 100;
    const std::string* pattern = &text.result_placeTh;
    // 112 ends in 12 and keeps the "th" pattern, while 121 ends in 21 and goes by its last digit
    // to "st".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (rank % 10) {
            case 1:
                pattern = &text.result_placeSt;
                break;
            case 2:
                pattern = &text.result_placeNd;
                break;
            case 3:
                pattern = &text.result_placeRd;
                break;
            default:
                break;
        }
    }
    return engine::format(*pattern, rank);
}

std::string resultSubtitle(const TextCfg& text, GameMode mode, int rank, float score) {
    switch (mode) {
        case GameMode::Classic:
            if (rank < 1) return {};
            return rank == 1 ? text.result_firstPlace : placeText(text, rank);
        case GameMode::Clear:
            // The clear mode ends early only when nothing is left standing.
            return score >= 100.0f ? text.result_cityCleared
                                   : engine::format(text.result_timeUp, percentText(score));
        case GameMode::Level:
            return rank == 1 ? text.result_levelCleared
                             : engine::format(text.result_levelNotPassed, percentText(score));
    }
    return {};
}

bool isNewBest(float score, std::optional<float> previousBest) {
    // 62.504 against a record of 62.501 compares 62.5 with 62.5 and is no new best.
    return previousBest && cutToHundredths(score) > cutToHundredths(*previousBest);
}

}  // namespace game
