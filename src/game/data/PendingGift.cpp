/*
 * Writes a gift's amount as a one-member JSON object and reads it back, refusing text that is not
 * JSON, lacks a whole number or holds an amount out of range.
 */
#include "game/data/PendingGift.h"

#include <cstdint>

#include "engine/Json.h"

namespace game {

std::string PendingGift::toText(int amount) {
    engine::Json j = engine::Json::object();
    j["diamonds"] = amount;
    return engine::dumpJson(j);
}

std::optional<int> PendingGift::fromText(const std::string& text, std::string& error) {
    engine::JsonParse parsed = engine::parseJson(text);
    if (!parsed.ok()) {
        error = "not JSON (" + parsed.error + ")";
        return std::nullopt;
    }
    const engine::Json& j = *parsed.value;
    auto it = j.is_object() ? j.find("diamonds") : j.end();
    // The object test comes first, so the iterator is looked at only when it came from find() and
    // points at a member.
    if (!j.is_object() || it == j.end() || !it->is_number_integer()) {
        error = "no whole number of diamonds in it";
        return std::nullopt;
    }
    // Read wide first: a huge stored number must not wrap into a plausible one.
    const bool inRange =
        it->is_number_unsigned()
            ? it->get<std::uint64_t>() >= 1 &&
                  it->get<std::uint64_t>() <= std::uint64_t{kMaxDiamonds}
            : it->get<std::int64_t>() >= 1 && it->get<std::int64_t>() <= kMaxDiamonds;
    if (!inRange) {
        error = "its " + it->dump() + " diamonds are outside 1.." + std::to_string(kMaxDiamonds);
        return std::nullopt;
    }
    // The range check has passed, so neither the read as signed nor the cast to int can change the
    // number.
    return static_cast<int>(it->get<std::int64_t>());
}

}  // namespace game
