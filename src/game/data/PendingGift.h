#pragma once

#include <optional>
#include <string>

namespace game {

// A diamond gift won at the end of a match and not yet collected. It is the player's: it is
// kept in the store under a key of its own (the record's text keeps exactly its members),
// written with the match-end save and removed with the collection's, in the same transactions.
struct PendingGift {
    static constexpr const char* kKey = "gift";
    // The most one match's gift can be: a full clear pays 400, a reward level less.
    static constexpr int kMaxDiamonds = 100000;

    // The stored text for amount (> 0).
    static std::string toText(int amount);
    // The amount in a stored text; empty, with the reason in error, when the text is not a
    // gift or its amount is outside 1..kMaxDiamonds.
    static std::optional<int> fromText(const std::string& text, std::string& error);
};

}  // namespace game
