#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// What a finished match leaves behind, the one record of it: the mode's result as the save
// record and the result screens receive it, the gift it leads to, the final ranking and the
// match's counts. The result screens (through ResultHandover), the headless JSON line and the
// tests read it.
struct MatchResult {
    struct HoleResult {
        int id = 0;  // roster id; 0 is the hero
        std::string name;
        int level = 0;
        int allExp = 0;  // total experience, the ranking's key
        int skinId = 1;
        int skinIndex = 0;
    };

    int mode = 0;
    int level = 0;
    bool isRewardLevel = false;
    int rank = 0;  // the hero's place (classic, ordinary level); 0 where the mode has none
    float score =
        0.0f;  // the share of the mass the hero swallowed, percent (clear, ordinary level)
    // The best share the record held for this mode (clear) or level (ordinary level) before the
    // match wrote its own; none where the mode keeps no best.
    std::optional<float> previousBest;
    int diamonds = 0;  // what a reward level pays: one per plant swallowed
    int gift = 0;      // what the gift after the result pays (a reward level's: its diamonds)
    std::vector<HoleResult> ranking;  // largest total experience first
    long frames = 0;
    float seconds = 0.0f;
    int allMass = 0;
    int curMass = 0;
    int remineMass = 0;
    int buildingsSwallowed = 0;

    // The hero's line of the ranking; null when the match had no hero.
    const HoleResult* hero() const;
};

// part of whole in percent, cut (not rounded) to hundredths in single precision:
// ⌊part × 10000 / whole⌋ / 100, so 2 of 3 gives 66.66. A whole of no mass gives 0.
float cutPercent(int part, int whole);

}  // namespace game
