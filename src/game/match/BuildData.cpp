#include "game/match/BuildData.h"

namespace game {

namespace {
bool readVec3List(const engine::Json& object, const char* key, std::vector<engine::Vec3>& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;  // absent: empty
    if (!it->is_array()) {
        error = std::string("'") + key + "' is not an array";
        return false;
    }
    out.clear();
    out.reserve(it->size());
    for (const auto& v : *it) {
        engine::Vec3 p(0.0f);
        if (!engine::readVec3(v, p)) {
            error = std::string("an entry of '") + key + "' is not a vector";
            return false;
        }
        out.push_back(p);
    }
    return true;
}

bool readRecord(const engine::Json& j, BuildData& b, std::string& error) {
    if (!j.is_object()) {
        error = "not an object";
        return false;
    }
    engine::readMember(j, "name", b.name, error);
    engine::readMember(j, "position", b.position, error);
    engine::readMember(j, "rotation", b.rotation, error);
    engine::readMember(j, "scale", b.scale, error);
    engine::readMember(j, "mass", b.mass, error);
    engine::readMember(j, "speed", b.speed, error);
    if (!error.empty()) return false;
    return readVec3List(j, "turnings", b.turnings, error);
}
}  // namespace

bool parseJsonPack(std::string_view text, JsonPack& out, std::string& error, std::vector<std::string>& warnings) {
    const engine::JsonParse parsed = engine::parseJson(text);
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    const engine::Json& root = *parsed.value;
    if (!root.is_object()) {
        error = "the map is not a JSON object";
        return false;
    }
    JsonPack pack;
    if (!readVec3List(root, "revives", pack.revives, error)) return false;
    if (auto it = root.find("builds"); it != root.end() && !it->is_null()) {
        if (!it->is_array()) {
            error = "'builds' is not an array";
            return false;
        }
        pack.builds.reserve(it->size());
        size_t index = 0;
        for (const auto& rec : *it) {
            BuildData b;
            std::string recError;
            if (readRecord(rec, b, recError)) {
                pack.builds.push_back(std::move(b));
            } else {
                warnings.push_back("record " + std::to_string(index) + " skipped: " + recError);
            }
            ++index;
        }
    }
    out = std::move(pack);
    return true;
}

engine::Json toJson(const BuildData& b) {
    engine::Json j;
    j["name"] = b.name;
    j["position"] = engine::toJson(b.position);
    j["rotation"] = engine::toJson(b.rotation);
    j["scale"] = engine::toJson(b.scale);
    j["mass"] = b.mass;
    j["speed"] = b.speed;
    j["turnings"] = engine::Json::array();
    for (const auto& t : b.turnings) j["turnings"].push_back(engine::toJson(t));
    return j;
}

engine::Json toJson(const JsonPack& p) {
    engine::Json j;
    j["revives"] = engine::Json::array();
    for (const auto& r : p.revives) j["revives"].push_back(engine::toJson(r));
    j["builds"] = engine::Json::array();
    for (const auto& b : p.builds) j["builds"].push_back(toJson(b));
    return j;
}

}  // namespace game
