#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {

// Records keep their members in declaration order.
using Json = nlohmann::ordered_json;

struct JsonParse {
    std::optional<Json> value;
    std::string error;  // what went wrong and at which byte, when value is empty
    bool ok() const { return value.has_value(); }
};

// Deeper nesting than any of our files needs is refused before parsing: a document that deep
// would overflow the stack when it is copied or freed.
inline constexpr int kMaxJsonDepth = 256;

// The message for a text nested deeper than kMaxJsonDepth (outside strings), or empty.
std::string jsonDepthError(std::string_view text);

// Never throws: a syntax error or too deep nesting comes back as a message with its position.
JsonParse parseJson(std::string_view text);

// Compact text. NaN and infinity cannot round-trip through JSON (they come back as null), so
// they are written as 0 and logged once per call.
std::string dumpJson(const Json& value);

// {"x":..,"y":..,"z":..}
Json toJson(const Vec3& v);

// Typed reads of one member that report a missing member or a wrong type instead of throwing.
// Return false and leave out untouched (and append to error) on a type mismatch; a missing
// member leaves out untouched and returns true.
bool readMember(const Json& object, const char* key, int& out, std::string& error);
bool readMember(const Json& object, const char* key, long long& out, std::string& error);
bool readMember(const Json& object, const char* key, float& out, std::string& error);
bool readMember(const Json& object, const char* key, bool& out, std::string& error);
bool readMember(const Json& object, const char* key, std::string& out, std::string& error);
bool readMember(const Json& object, const char* key, Vec3& out, std::string& error);
bool readVec3(const Json& value, Vec3& out);

}  // namespace engine
