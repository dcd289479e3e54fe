/*
 * Parses and writes JSON text and reads typed members out of parsed values. Parsing scans the
 * nesting depth first and runs the library's parser only if that passes, turning exceptions into
 * messages. Writing replaces numbers JSON cannot hold. The typed reads share one lookup and one
 * error builder, so a caller can read many members in a row and check the collected error text
 * once.
 */
#include "engine/Json.h"

#include <cmath>
#include <limits>

#include "engine/Log.h"

namespace engine {

// Counts brackets outside strings without recursion, so the scan itself cannot exhaust the stack.
// It does not match bracket kinds; the parser reports those errors. With the limit at 256, the
// 257th open level is refused, and the byte position counts from 1.
std::string jsonDepthError(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string, while the quote after an escaped backslash does.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                return "JSON nesting deeper than " + std::to_string(kMaxJsonDepth) +
                       " levels at byte " + std::to_string(i + 1);
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

JsonParse parseJson(std::string_view text) {
    JsonParse r;
    if (std::string e = jsonDepthError(text); !e.empty()) {
        r.error = std::move(e);
        return r;
    }
    try {
        r.value = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // Caught before the general handler because only parse_error carries a byte position.
        // Other library errors, such as a number too large for a double (1e999), end up below.
        r.error = "JSON parse error at byte " + std::to_string(e.byte) + ": " + e.what();
    } catch (const std::exception& e) {
        r.error = std::string("JSON error: ") + e.what();
    }
    return r;
}

namespace {
int sanitize(Json& v) {
    int fixed = 0;
    if (v.is_number_float()) {
        if (!std::isfinite(v.get<double>())) {
            // Assigning an integer also changes the value's type, so the text reads 0 and not 0.0.
            v = 0;
            ++fixed;
        }
    } else if (v.is_structured()) {
        for (auto& child : v)
            fixed += sanitize(child);
    }
    return fixed;
}

bool hasNonFinite(const Json& v) {
    if (v.is_number_float()) return !std::isfinite(v.get<double>());
    if (v.is_structured()) {
        for (const auto& child : v) {
            if (hasNonFinite(child)) return true;
        }
    }
    return false;
}

// The pointer refers into the object, so it holds only while the object lives unchanged. A value
// that is not an object counts as lacking the member, so the typed reads then succeed and keep
// their defaults. A member that is present but null is found, and is reported as a wrong type.
const Json* member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Always returns false so that a reader can return it directly. Messages are joined with "; ",
// keeping those of earlier reads.
bool mismatch(const char* key, const char* want, const Json& got, std::string& error) {
    if (!error.empty()) error += "; ";
    error += std::string("member '") + key + "' should be " + want + " but is " + got.type_name();
    return false;
}
}  // namespace

std::string dumpJson(const Json& value) {
    // Invalid UTF-8 is written as the replacement character; the library's default handler would
    // throw. The check comes first so that ordinary values are not copied.
    if (!hasNonFinite(value)) return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    Json copy = value;
    const int fixed = sanitize(copy);
    log("JSON writer: " + std::to_string(fixed) + " non-finite number(s) written as 0");
    return copy.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Each float is widened to double, so 0.1f is written as 0.10000000149011612; reading it back as a
// float gives the same value.
Json toJson(const Vec3& v) {
    Json j;
    j["x"] = v.x;
    j["y"] = v.y;
    j["z"] = v.z;
    return j;
}

// The parser stores 7 as unsigned and -7 as signed, hence the two branches. 3000000000 is above
// 2147483647 and is refused instead of being cut down, and 3.0 is refused because it is a float.
bool readMember(const Json& object, const char* key, int& out, std::string& error) {
    const Json* m = member(object, key);
    if (!m) return true;
    // Unsigned values are compared as unsigned: a huge one must not wrap to a negative.
    if (m->is_number_unsigned()) {
        const auto v = m->get<unsigned long long>();
        if (v <= static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
            out = static_cast<int>(v);
            return true;
        }
        return mismatch(key, "a 32-bit integer", *m, error);
    }
    if (m->is_number_integer()) {
        const auto v = m->get<long long>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(v);
            return true;
        }
        return mismatch(key, "a 32-bit integer", *m, error);
    }
    return mismatch(key, "an integer", *m, error);
}

bool readMember(const Json& object, const char* key, long long& out, std::string& error) {
    const Json* m = member(object, key);
    if (!m) return true;
    // Must come before the general integer test, which accepts unsigned values too:
    // 9223372036854775808 would pass it and turn negative.
    if (m->is_number_unsigned() &&
        m->get<unsigned long long>() >
            static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
        return mismatch(key, "a 64-bit integer", *m, error);
    }
    if (m->is_number_integer()) {
        out = m->get<long long>();
        return true;
    }
    return mismatch(key, "an integer", *m, error);
}

bool readMember(const Json& object, const char* key, float& out, std::string& error) {
    const Json* m = member(object, key);
    if (!m) return true;
    // Integers are accepted as well, so a member written as 3 reads as 3.0.
    if (m->is_number()) {
        out = m->get<float>();
        return true;
    }
    return mismatch(key, "a number", *m, error);
}

bool readMember(const Json& object, const char* key, bool& out, std::string& error) {
    const Json* m = member(object, key);
    if (!m) return true;
    if (m->is_boolean()) {
        out = m->get<bool>();
        return true;
    }
    return mismatch(key, "true or false", *m, error);
}

bool readMember(const Json& object, const char* key, std::string& out, std::string& error) {
    const Json* m = member(object, key);
    if (!m) return true;
    if (m->is_string()) {
        out = m->get<std::string>();
        return true;
    }
    return mismatch(key, "a string", *m, error);
}

bool readVec3(const Json& value, Vec3& out) {
    if (!value.is_object()) return false;
    // Filled locally so that a bad component leaves the caller's vector whole. Absent components
    // become 0 and do not keep the caller's values: reading {"x":1} over (5, 5, 5) gives (1, 0,
    // 0).
    Vec3 v(0.0f);
    for (int i = 0; i < 3; ++i) {
        const char* k = i == 0 ? "x" : i == 1 ? "y" : "z";
        auto it = value.find(k);
        if (it == value.end()) continue;  // absent components keep 0
        if (!it->is_number()) return false;
        v[i] = it->get<float>();
    }
    out = v;
    return true;
}

bool readMember(const Json& object, const char* key, Vec3& out, std::string& error) {
    const Json* m = member(object, key);
    if (!m) return true;
    if (readVec3(*m, out)) return true;
    return mismatch(key, "an object with numbers x, y, z", *m, error);
}

}  // namespace engine
