#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "game/data/TextKeys.h"

namespace game {

// One table of the texts on screen. Format patterns take one whole number as "{0}". Both
// languages are tables of this one type, so they cannot differ in their keys; the table in use
// comes from Texts (game/data/Texts.h).
struct TextCfg {
#define DEVOUR_TEXT_ONE(key) +1
    static constexpr std::size_t kKeyCount = 0 DEVOUR_TEXT_KEYS(DEVOUR_TEXT_ONE);
#undef DEVOUR_TEXT_ONE

    // The Chinese table.
    static const TextCfg& getInstance();

    // Every key with its text, in table order.
    std::array<std::pair<std::string_view, const std::string*>, kKeyCount> entries() const;
    // The text of a key by its name; null for a name the list does not hold.
    const std::string* find(std::string_view key) const;

#define DEVOUR_TEXT_MEMBER(key) const std::string key;
    DEVOUR_TEXT_KEYS(DEVOUR_TEXT_MEMBER)
#undef DEVOUR_TEXT_MEMBER
};

}  // namespace game
