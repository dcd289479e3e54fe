#pragma once

#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"

namespace game {

// One record of the city map file.
struct BuildData {
    std::string name;
    engine::Vec3 position{0.0f};
    engine::Vec3 rotation{0.0f};
    engine::Vec3 scale{1.0f};
    int mass = 0;
    float speed = 0.0f;
    std::vector<engine::Vec3> turnings;
};

// The whole map file.
struct JsonPack {
    std::vector<engine::Vec3> revives;
    std::vector<BuildData> builds;
};

// Reads a map file's text. Never throws: a broken file gives false and a message; a bad record
// is skipped with its index named in warnings, the rest is kept. A record with a number beyond
// the float range (1e39 would read as infinity) is skipped too, named by index and name with the
// member; such a revival point is left out with its index named.
bool parseJsonPack(std::string_view text, JsonPack& out, std::string& error,
                   std::vector<std::string>& warnings);

engine::Json toJson(const BuildData& data);
engine::Json toJson(const JsonPack& pack);

}  // namespace game
