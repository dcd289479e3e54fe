// The city map reader on any text: it must never crash, and a map it accepts must come back
// the same through the writer (non-finite numbers aside: JSON has no text for them).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "engine/Log.h"
#include "game/match/BuildData.h"

namespace {

bool finite(const engine::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Name and mass are not looked at here. One NaN or infinity anywhere in the map makes this false,
// and the caller then skips the exact comparisons for the whole map but still compares the record
// counts.
bool finite(const game::JsonPack& pack) {
    for (const auto& r : pack.revives)
        if (!finite(r)) return false;
    for (const auto& b : pack.builds) {
        if (!finite(b.position) || !finite(b.rotation) || !finite(b.scale) ||
            !std::isfinite(b.speed))
            return false;
        for (const auto& t : b.turnings)
            if (!finite(t)) return false;
    }
    return true;
}

// Floats are compared without a tolerance, so the writer must print enough digits for each one to
// read back as the same value. Call it only after finite(): a NaN is unequal to itself and would
// fail here.
bool same(const game::BuildData& a, const game::BuildData& b) {
    return a.name == b.name && a.position == b.position && a.rotation == b.rotation &&
           a.scale == b.scale && a.mass == b.mass && a.speed == b.speed && a.turnings == b.turnings;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::JsonPack pack;
    std::string error;
    std::vector<std::string> warnings;
    if (!game::parseJsonPack(text, pack, error, warnings)) {
        FUZZ_CHECK(!error.empty(), "a refused map names its reason");
        return 0;
    }

    // The second reading starts from what the first one kept, not from the input. Warnings about
    // the input are therefore allowed, while a warning about the rewritten text is a failure for a
    // finite map.
    const std::string written = engine::dumpJson(game::toJson(pack));
    game::JsonPack again;
    std::string againError;
    std::vector<std::string> againWarnings;
    FUZZ_CHECK(game::parseJsonPack(written, again, againError, againWarnings),
               "a map written by the game reads back");
    // The counts must match even when a number is not finite: such a record may change its values
    // but must not disappear.
    FUZZ_CHECK(again.builds.size() == pack.builds.size(), "every record survives a rewrite");
    FUZZ_CHECK(again.revives.size() == pack.revives.size(), "every revive point survives");
    if (finite(pack)) {
        FUZZ_CHECK(againWarnings.empty(), "a rewritten map has no bad record");
        FUZZ_CHECK(again.revives == pack.revives, "revive points are kept exactly");
        for (std::size_t i = 0; i < pack.builds.size(); ++i)
            FUZZ_CHECK(same(again.builds[i], pack.builds[i]), "records are kept exactly");
    }
    return 0;
}
