// The map reader works from parser events; the document reader it replaced is kept here as the
// reference, and both must agree on every input: the records, the result, the error and the
// warnings.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/ui/Utf8.h"
#include "game/match/BuildData.h"

using engine::Vec3;

namespace {

// ---- The reference: the document reader as it was ----
namespace reference {

// A number with no float (1e39 and beyond) in a value the reader takes as a float: the value
// itself, or a component x, y or z of a vector.
bool beyondFloat(const engine::Json& v) {
    // An object counts as beyond range as soon as one of its read components does, so a vector and
    // a plain number go through the same function. Only x, y and z are looked up, which is why
    // {"w":1e39} as a scale passes: the reader takes no value from w.
    if (v.is_object()) {
        for (const char* k : {"x", "y", "z"}) {
            auto it = v.find(k);
            if (it != v.end() && beyondFloat(*it)) return true;
        }
        return false;
    }
    // Only numbers the parser stored as floating point are tested. An integer it can hold is at
    // most about 1.8e19, far below the float limit of about 3.4e38, so it always fits. The negated
    // <= also catches a NaN, which a plain > would let through. The limit itself is allowed:
    // 3.4028234663852886e38 passes and -3.5e38 does not.
    return v.is_number_float() &&
           !(std::fabs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max()));
}

// Keeps a long record name from swamping its warning. Length and cut both go through the UTF-8
// helpers instead of counting bytes, so the limit and the prefix are measured the same way. A name
// of exactly 32 is left whole, with no dots.
std::string shortName(const std::string& name) {
    return engine::utf8::length(name) > 32 ? std::string(engine::utf8::prefix(name, 32)) + "..."
                                           : name;
}

// Every member holding such a number, as the reader names them.
std::string beyondFloatMembers(const engine::Json& j) {
    // Run only after readRecord has accepted the record, so the members found here are already
    // known to be of the right kind. An empty result means the record can be kept.
    std::string error;
    // The order of this list fixes the order of the messages, whatever the order in the text. Name
    // and mass are absent because neither is read as a float: one is a string, the other a 32-bit
    // integer with its own range error.
    for (const char* k : {"position", "rotation", "scale", "speed"}) {
        auto it = j.find(k);
        if (it == j.end() || !beyondFloat(*it)) continue;
        if (!error.empty()) error += "; ";
        error += std::string("member '") + k + "' has a number beyond the float range";
    }
    // Turnings are handled apart because they are a list, and their message goes last. A null is
    // accepted by readVec3List as no list, so the array check is needed before looping.
    if (auto it = j.find("turnings"); it != j.end() && it->is_array()) {
        for (const auto& t : *it) {
            if (!beyondFloat(t)) continue;
            if (!error.empty()) error += "; ";
            error += "member 'turnings' has a number beyond the float range";
            // One message covers the whole list; without this break a list with three such points
            // would repeat the same sentence three times in one warning.
            break;
        }
    }
    return error;
}

// Shared by the revival points and the turning points of a record. On failure the output may
// already hold the entries before the bad one, so callers must throw it away, which both do by
// returning false before anything is published.
bool readVec3List(const engine::Json& object, const char* key, std::vector<Vec3>& out,
                  std::string& error) {
    auto it = object.find(key);
    // A missing key and an explicit null mean the same: success, with the output left as it was.
    // Callers pass a freshly made list, so that amounts to an empty one.
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_array()) {
        error = std::string("'") + key + "' is not an array";
        return false;
    }
    out.clear();
    out.reserve(it->size());
    for (const auto& v : *it) {
        // Starting from zero gives components absent from the entry the value 0, so {} is a valid
        // point at the origin and {"x":3} becomes (3,0,0).
        Vec3 p(0.0f);
        // One entry of the wrong kind fails the whole list, unlike a number beyond the float
        // range, which costs only that revival point or that record.
        if (!engine::readVec3(v, p)) {
            error = std::string("an entry of '") + key + "' is not a vector";
            return false;
        }
        out.push_back(p);
    }
    return true;
}

// Fills one record, or explains why it can't be used. A missing member is no error, so {} is a
// valid record that keeps the defaults of BuildData.
bool readRecord(const engine::Json& j, game::BuildData& b, std::string& error) {
    if (!j.is_object()) {
        error = "not an object";
        return false;
    }
    // These calls share one error string and none of them stops the reading, so a record with
    // several bad members reports them together, joined by "; ". The order here is the order in
    // the message: name, position, rotation, scale, mass, speed.
    engine::readMember(j, "name", b.name, error);
    engine::readMember(j, "position", b.position, error);
    engine::readMember(j, "rotation", b.rotation, error);
    engine::readMember(j, "scale", b.scale, error);
    engine::readMember(j, "mass", b.mass, error);
    engine::readMember(j, "speed", b.speed, error);
    // Turnings are looked at only when the members above are fine. With "mass":"x" and
    // "turnings":5 in the same record, the warning therefore speaks of mass alone. The list reader
    // also assigns to the error instead of adding to it, so running it earlier could lose text.
    if (!error.empty()) return false;
    return readVec3List(j, "turnings", b.turnings, error);
}

// Builds the result in a local pack and hands it over at the end, so a false return leaves the
// caller's pack untouched. Warnings go straight to the caller's list, and those about revival
// points stay there even if 'builds' then turns out not to be an array.
bool parseJsonPack(std::string_view text, game::JsonPack& out, std::string& error,
                   std::vector<std::string>& warnings) {
    const engine::JsonParse parsed = engine::parseJson(text);
    if (!parsed.ok()) {
        // The parser's text is passed on unchanged. It starts with "JSON ", which the random edits
        // test uses to tell broken syntax from a map refused for its contents.
        error = parsed.error;
        return false;
    }
    const engine::Json& root = *parsed.value;
    if (!root.is_object()) {
        error = "the map is not a JSON object";
        return false;
    }
    game::JsonPack pack;
    // Revival points come before records whatever their order in the text. With
    // {"builds":5,"revives":7} the error names revives, and a bad revival point ends the read
    // before any record can add a warning.
    if (!readVec3List(root, "revives", pack.revives, error)) return false;
    // Second pass over the same array. readVec3List pushed exactly one vector for each entry, so
    // index i means the same point in the document and in pack.revives; dropping points during the
    // first pass would break that match.
    if (auto it = root.find("revives"); it != root.end() && it->is_array()) {
        std::vector<Vec3> kept;
        for (size_t i = 0; i < it->size(); ++i) {
            // The test uses the JSON value and not the converted vector, since only the document
            // still holds the number as written. For [{"x":1},{"y":1e39}] the first point is kept
            // and the warning names point 1, counted from zero.
            if (beyondFloat((*it)[i]))
                warnings.push_back("revive point " + std::to_string(i) +
                                   " skipped: has a number beyond the float range");
            else
                kept.push_back(pack.revives[i]);
        }
        pack.revives = std::move(kept);
    }
    if (auto it = root.find("builds"); it != root.end() && !it->is_null()) {
        if (!it->is_array()) {
            error = "'builds' is not an array";
            return false;
        }
        pack.builds.reserve(it->size());
        // Counts entries of the array, not records kept, so a warning points at the place in the
        // file. For [{},5,{"name":1},{}] the warnings name records 1 and 2, while two records end
        // up in the pack.
        size_t index = 0;
        for (const auto& rec : *it) {
            game::BuildData b;
            std::string recError;
            // Each record succeeds or fails alone: a bad one adds a warning and the loop goes on,
            // so the map as a whole is still accepted.
            if (readRecord(rec, b, recError)) {
                // Comes after readRecord, so a member of the wrong kind is reported first and a
                // number beyond range is mentioned only for a record that is otherwise valid. The
                // name has been read by then, which is why this warning can quote it.
                if (const std::string huge = beyondFloatMembers(rec); !huge.empty()) {
                    warnings.push_back("record " + std::to_string(index) + " (\"" +
                                       shortName(b.name) + "\") skipped: " + huge);
                    // The continue skips the increment at the end of the loop, so the count must
                    // be raised here or later warnings would name the wrong record.
                    ++index;
                    continue;
                }
                pack.builds.push_back(std::move(b));
            } else {
                // No name is given here, since the name may be the very member that failed or the
                // entry may not be an object at all.
                warnings.push_back("record " + std::to_string(index) + " skipped: " + recError);
            }
            ++index;
        }
    }
    // The only write to the caller's pack. It replaces the old contents instead of adding to them,
    // so a successful read of {} leaves an empty pack.
    out = std::move(pack);
    return true;
}

}  // namespace reference

// ---- Running and comparing ----

struct Outcome {
    // Starts as a failure with nothing in it. The pack is kept for failed reads too, because diff
    // compares it in both cases.
    bool ok = false;
    game::JsonPack pack;
    std::string error;
    std::vector<std::string> warnings;
};

using Reader = bool (*)(std::string_view, game::JsonPack&, std::string&, std::vector<std::string>&);

// The caller's pack and warnings are not empty, so a failed read must leave the pack alone and
// both must only ever append to the warnings.
Outcome run(Reader reader, std::string_view text) {
    Outcome o;
    // These leftovers make both kinds of mistake visible. After a failed read they must still be
    // there, and after a successful one they must be gone, since a reader replaces the pack as a
    // whole.
    o.pack.revives.push_back(Vec3(7.0f));
    o.pack.builds.emplace_back();
    o.pack.builds.back().name = "left from before";
    // Because of this line an outcome without warnings of its own has a list of size 1, not 0. The
    // checks on the number of warnings further down count on that.
    o.warnings.push_back("an earlier line");
    o.ok = reader(text, o.pack, o.error, o.warnings);
    return o;
}

// Compares the bits and not the values. A plain == would call -0.0 and 0.0 equal and hide a reader
// that loses the sign, and it would call a NaN different from itself.
bool same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Resolves to the float overload for each component, so vectors are held to the same exact match.
bool same(const Vec3& a, const Vec3& b) {
    return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}

// For messages only. std::to_string prints six decimals, so two vectors that differ in their last
// bits can look identical in a failure; the difference is still real, because same() decided it.
std::string str(const Vec3& v) {
    return "(" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + ")";
}

std::string diffVecs(const std::string& what, const std::vector<Vec3>& a,
                     const std::vector<Vec3>& b) {
    // The sizes must match before the loop, which indexes both lists by the length of the first.
    if (a.size() != b.size())
        return what + ": " + std::to_string(a.size()) + " entries vs " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i]))
            return what + "[" + std::to_string(i) + "]: " + str(a[i]) + " vs " + str(b[i]);
    }
    return {};
}

// The first difference between the new reader (a) and the reference (b), or empty.
std::string diff(const Outcome& a, const Outcome& b) {
    // The checks run from the broad to the narrow: result, error, warnings, then the pack. The
    // first mismatch is returned, so a message about a record implies that all the earlier parts
    // agreed.
    if (a.ok != b.ok)
        return std::string("result ") + (a.ok ? "true" : "false") + " vs " +
               (b.ok ? "true" : "false");
    if (a.error != b.error) return "error '" + a.error + "' vs '" + b.error + "'";
    // Text and order both count, so the readers must find the same problems in the same sequence.
    // Both lists are printed in full, since one extra warning shifts all those after it.
    if (a.warnings != b.warnings) {
        std::string s = "warnings differ:";
        for (const auto& w : a.warnings)
            s += "\n  new: " + w;
        for (const auto& w : b.warnings)
            s += "\n  ref: " + w;
        return s;
    }
    // Nothing here depends on the result flag. When both reads failed this still compares the
    // packs, and so proves that the leftovers placed by run are the same on both sides.
    if (auto d = diffVecs("revives", a.pack.revives, b.pack.revives); !d.empty()) return d;
    // Guards the indexing below and keeps a dropped record from showing up as a long run of
    // unrelated differences.
    if (a.pack.builds.size() != b.pack.builds.size())
        return "builds: " + std::to_string(a.pack.builds.size()) + " vs " +
               std::to_string(b.pack.builds.size());
    for (size_t i = 0; i < a.pack.builds.size(); ++i) {
        const game::BuildData& x = a.pack.builds[i];
        const game::BuildData& y = b.pack.builds[i];
        const std::string at = "builds[" + std::to_string(i) + "].";
        if (x.name != y.name) return at + "name '" + x.name + "' vs '" + y.name + "'";
        if (!same(x.position, y.position))
            return at + "position " + str(x.position) + " vs " + str(y.position);
        if (!same(x.rotation, y.rotation))
            return at + "rotation " + str(x.rotation) + " vs " + str(y.rotation);
        if (!same(x.scale, y.scale)) return at + "scale " + str(x.scale) + " vs " + str(y.scale);
        // Mass is an integer, so a plain comparison is exact; the float members go through same().
        if (x.mass != y.mass)
            return at + "mass " + std::to_string(x.mass) + " vs " + std::to_string(y.mass);
        if (!same(x.speed, y.speed))
            return at + "speed " + std::to_string(x.speed) + " vs " + std::to_string(y.speed);
        if (auto d = diffVecs(at + "turnings", x.turnings, y.turnings); !d.empty()) return d;
    }
    return {};
}

// Lets a case name one expected piece of text without saying whether it belongs to the error or to
// a warning. The line seeded by run is part of the result, so no expected text should match it.
std::string everything(const Outcome& o) {
    std::string s = o.error;
    for (const auto& w : o.warnings)
        s += "\n" + w;
    return s;
}

// The map is loaded on the first call and shared by the tests that use it. A missing resource
// gives an empty string instead of a crash, so each test must check for that first, or both
// readers would simply agree on an empty file.
const std::string& realMap() {
    static const std::string text = engine::Resources(engine::Resources::defaultRoot())
                                        .loadText("Json/map0")
                                        .value_or(std::string());
    return text;
}

// Two revival points and three records that use every member.
const std::string kSmallMap =
    R"({"revives":[{"x":-27,"y":0.01,"z":-27},{"x":27.5,"y":0,"z":1e-3}],"builds":[
{"name":"fence","position":{"x":-49.6,"y":0,"z":-48.25},"rotation":{"x":0,"y":90,"z":0},"scale":{"x":1,"y":1.5,"z":1},"mass":2,"speed":0,"turnings":[]},
{"name":"car","position":{"x":1,"y":0,"z":2},"rotation":{"x":0,"y":-180,"z":0},"scale":{"x":2,"y":2,"z":2},"mass":-40,"speed":3.25,"turnings":[{"x":1,"y":0,"z":2},{"x":9,"y":0,"z":2},{"x":1,"y":0,"z":2}]},
{"name":"tree","position":{"x":10,"z":-3},"mass":7,"speed":1}
]})";

// Wraps members into a map with one record. The text must not be empty, because it follows a
// comma. The record already has the name "a", so a case that passes its own name repeats the key
// and relies on the last value winning.
std::string record(const std::string& members) {
    return R"({"builds":[{"name":"a",)" + members + "}]}";
}

// nested(2, '[', ']') gives "[[]]". The byte 284 expected below comes from this: record puts 23
// characters before its members and "deep": adds 7, so the brackets start at byte 31. With three
// levels already open, the 254th bracket opens level 257 and stands at byte 30 + 254 = 284.
std::string nested(int depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
}

// ---- Tests ----

TEST(CityMapReader, AgreesWithTheDocumentReaderOnTheRealMap) {
    const std::string& text = realMap();
    ASSERT_FALSE(text.empty()) << "no Json/map0";
    const Outcome now = run(game::parseJsonPack, text);
    const Outcome ref = run(reference::parseJsonPack, text);
    EXPECT_EQ(diff(now, ref), "");
    ASSERT_TRUE(now.ok) << now.error;
    // Pins the number of records in the shipped map. Agreement alone would not notice both readers
    // losing the same records. Adding or removing a record in the map means changing this number.
    EXPECT_EQ(now.pack.builds.size(), 1088u);
    // Only the seeded line may be present, so the real map has to load without a single skipped
    // record or point.
    EXPECT_EQ(now.warnings, std::vector<std::string>{"an earlier line"});
}

// One input with the text its outcome must contain. The label is what a failure shows, so it
// should be unique enough to find the case.
struct Case {
    const char* what;
    std::string text;
    std::string expect;  // in the error or a warning; empty: accepted without a warning
};

TEST(CityMapReader, AgreesWithTheDocumentReaderOnOddInputs) {
    const std::string valid = kSmallMap;
    // Each row is checked twice: against the reference, and against its own expected text. The
    // second check matters because a mistyped input could make both readers agree on some other
    // error. Rows are grouped by the part of the format they touch, and the expected text is often
    // only a fragment where the parser's exact wording or position is not the point.
    const std::vector<Case> cases = {
        // Syntax, with the parser's byte position.
        {"empty file", "", "JSON parse error at byte 1: "},
        {"blanks only", " \n\t ", "JSON parse error at byte 5: "},
        {"trailing garbage", "{} x", "JSON parse error at byte 4: "},
        {"two documents", "{}{}", "JSON parse error at byte 3: "},
        {"truncated map", valid.substr(0, valid.size() / 2), "JSON parse error at byte "},
        {"truncated in a string", R"({"builds":[{"name":"fen)", "JSON parse error at byte "},
        {"trailing comma", R"({"builds":[{"name":"a"},]})", "JSON parse error at byte "},
        {"comment", "{/* no */}", "JSON parse error at byte "},
        {"bad escape", R"({"builds":[{"name":"\q"}]})", "JSON parse error at byte "},
        {"raw control character", "{\"builds\":[{\"name\":\"a\tb\"}]}",
         "JSON parse error at byte "},
        {"invalid UTF-8", "{\"builds\":[{\"name\":\"\xff\"}]}", "JSON parse error at byte "},
        {"number too big", R"({"builds":[{"speed":1e999}]})",
         "JSON error: [json.exception.out_of_range.406]"},
        {"unclosed deep nesting", R"({"deep":)" + std::string(3000, '['),
         "JSON nesting deeper than 256 levels at byte "},
        {"syntax error after a bad member", R"({"revives":5,"builds":[1] x})",
         "JSON parse error at byte "},
        {"byte order mark", "\xEF\xBB\xBF{}", ""},
        // The top level.
        {"top level array", "[{}]", "the map is not a JSON object"},
        {"top level number", "5", "the map is not a JSON object"},
        {"top level string", R"("map")", "the map is not a JSON object"},
        {"top level null", "null", "the map is not a JSON object"},
        {"empty object", "{}", ""},
        {"the small map", valid, ""},
        // Revival points.
        {"revives null", R"({"revives":null,"builds":[]})", ""},
        {"revives number", R"({"revives":5})", "'revives' is not an array"},
        {"revives object", R"({"revives":{"x":1}})", "'revives' is not an array"},
        {"revives string", R"({"revives":"[]"})", "'revives' is not an array"},
        {"revive number", R"({"revives":[1]})", "an entry of 'revives' is not a vector"},
        {"revive array", R"({"revives":[{"x":1},[1,2,3]]})",
         "an entry of 'revives' is not a vector"},
        {"revive null", R"({"revives":[null]})", "an entry of 'revives' is not a vector"},
        {"revive text component", R"({"revives":[{"x":"1"}]})",
         "an entry of 'revives' is not a vector"},
        {"revive null component", R"({"revives":[{"y":null}]})",
         "an entry of 'revives' is not a vector"},
        {"revive object component", R"({"revives":[{"z":{"v":1}}]})",
         "an entry of 'revives' is not a vector"},
        {"revive empty and extra keys", R"({"revives":[{},{"x":1,"w":"no","q":[{"x":"no"}]}]})",
         ""},
        {"revives checked before builds", R"({"builds":5,"revives":7})",
         "'revives' is not an array"},
        {"bad revive hides record warnings", R"({"builds":[1,{"mass":"x"}],"revives":[2]})",
         "an entry of 'revives' is not a vector"},
        // The record list.
        {"builds null", R"({"builds":null})", ""},
        {"builds object", R"({"builds":{"name":"a"}})", "'builds' is not an array"},
        {"builds number", R"({"builds":0})", "'builds' is not an array"},
        {"builds true", R"({"builds":true})", "'builds' is not an array"},
        {"records that are not objects", R"({"builds":[1,null,[],"s",true,{},[{"name":"x"}]]})",
         "record 6 skipped: not an object"},
        {"bad record index counts skipped ones", R"({"builds":[{},5,{"name":1},{}]})",
         "record 2 skipped: member 'name' should be a string but is number"},
        // Each member with the wrong kind of value.
        {"name number", record(R"("name":5)"), "member 'name' should be a string but is number"},
        {"name null", record(R"("name":null)"), "member 'name' should be a string but is null"},
        {"name object", record(R"("name":{"s":"a"})"),
         "member 'name' should be a string but is object"},
        {"name array", record(R"("name":["a"])"), "member 'name' should be a string but is array"},
        {"name boolean", record(R"("name":false)"),
         "member 'name' should be a string but is boolean"},
        {"name escaped", record(R"("name":"sm\u00f6rg\u00e5s \"q\" \\ \/ \n")"), ""},
        {"position number", record(R"("position":1)"),
         "'position' should be an object with numbers x, y, z but is number"},
        {"position null", record(R"("position":null)"),
         "'position' should be an object with numbers x, y, z but is null"},
        {"position array", record(R"("position":[1,2,3])"),
         "'position' should be an object with numbers x, y, z but is array"},
        {"position text", record(R"("position":"1,2,3")"), "but is string"},
        {"position text x", record(R"("position":{"x":"1"})"),
         "'position' should be an object with numbers x, y, z but is object"},
        {"position null y", record(R"("position":{"y":null})"), "but is object"},
        {"position array z", record(R"("position":{"z":[1]})"), "but is object"},
        {"position object x", record(R"("position":{"x":{"x":1}})"), "but is object"},
        {"position boolean x", record(R"("position":{"x":true})"), "but is object"},
        {"position partial", record(R"("position":{"y":-2.5,"extra":{"x":"no"},"X":"no"})"), ""},
        {"rotation number", record(R"("rotation":90)"),
         "member 'rotation' should be an object with numbers x, y, z but is number"},
        {"rotation bad y", record(R"("rotation":{"y":"90"})"), "member 'rotation' should be"},
        {"scale empty", record(R"("scale":{})"), ""},
        {"scale partial", record(R"("scale":{"x":2})"), ""},
        {"scale array", record(R"("scale":[])"),
         "member 'scale' should be an object with numbers x, y, z but is array"},
        {"mass float", record(R"("mass":3.0)"), "member 'mass' should be an integer but is number"},
        {"mass exponent", record(R"("mass":1e3)"),
         "member 'mass' should be an integer but is number"},
        {"mass text", record(R"("mass":"3")"), "member 'mass' should be an integer but is string"},
        {"mass null", record(R"("mass":null)"), "member 'mass' should be an integer but is null"},
        {"mass object", record(R"("mass":{})"), "member 'mass' should be an integer but is object"},
        {"mass largest", record(R"("mass":2147483647)"), ""},
        {"mass smallest", record(R"("mass":-2147483648)"), ""},
        {"mass minus zero", record(R"("mass":-0)"), ""},
        {"mass above 32 bits", record(R"("mass":2147483648)"),
         "member 'mass' should be a 32-bit integer but is number"},
        {"mass below 32 bits", record(R"("mass":-2147483649)"),
         "member 'mass' should be a 32-bit integer but is number"},
        {"mass beyond signed 64 bits", record(R"("mass":9223372036854775808)"),
         "should be a 32-bit integer"},
        {"mass beyond 64 bits", record(R"("mass":18446744073709551616)"),
         "member 'mass' should be an integer but is number"},
        {"speed text", record(R"("speed":"1")"), "member 'speed' should be a number but is string"},
        {"speed null", record(R"("speed":null)"), "member 'speed' should be a number but is null"},
        {"speed boolean", record(R"("speed":true)"),
         "member 'speed' should be a number but is boolean"},
        {"speed integer", record(R"("speed":4)"), ""},
        {"speed minus zero", record(R"("speed":-0.0)"), ""},
        {"speed rounds to float", record(R"("speed":0.1000000000000000055511151231257827)"), ""},
        {"speed beyond float", record(R"("speed":1e300)"),
         "record 0 (\"a\") skipped: member 'speed' has a number beyond the float range"},
        {"speed just beyond float", record(R"("speed":-3.5e38)"),
         "member 'speed' has a number beyond the float range"},
        {"speed at the float limit", record(R"("speed":3.4028234663852886e38)"), ""},
        {"scale component beyond float", record(R"("scale":{"x":1,"y":1e39})"),
         "record 0 (\"a\") skipped: member 'scale' has a number beyond the float range"},
        {"unknown component beyond float", record(R"("scale":{"w":1e39})"), ""},
        {"turning beyond float", record(R"("turnings":[{"x":1},{"z":-1e39}])"),
         "member 'turnings' has a number beyond the float range"},
        {"beyond float then good", record(R"("position":{"x":1e39},"position":{"x":1})"), ""},
        {"revive beyond float", R"({"revives":[{"x":1},{"y":1e39}],"builds":[]})",
         "revive point 1 skipped: has a number beyond the float range"},
        {"speed tiny", record(R"("speed":1e-320)"), ""},
        {"speed huge unsigned", record(R"("speed":18446744073709551615)"), ""},
        {"speed most negative", record(R"("speed":-9223372036854775808)"), ""},
        {"several mismatches", record(R"("speed":null,"name":1,"mass":"x","scale":5,"turnings":5)"),
         "record 0 skipped: member 'name' should be a string but is number; member 'scale' should "
         "be an object "
         "with numbers x, y, z but is number; member 'mass' should be an integer but is string; "
         "member 'speed' "
         "should be a number but is null"},
        // Turning points.
        {"turnings null", record(R"("turnings":null)"), ""},
        {"turnings number", record(R"("turnings":5)"),
         "record 0 skipped: 'turnings' is not an array"},
        {"turnings object", record(R"("turnings":{"x":1})"), "'turnings' is not an array"},
        {"turning number", record(R"("turnings":[{"x":1},2])"),
         "record 0 skipped: an entry of 'turnings' is not a vector"},
        {"turning null", record(R"("turnings":[null])"), "an entry of 'turnings' is not a vector"},
        {"turning text component", record(R"("turnings":[{"x":"1"}])"),
         "an entry of 'turnings' is not a vector"},
        {"turnings fine", record(R"("turnings":[{"x":1},{},{"z":-1,"y":2,"x":3,"t":[]}])"), ""},
        // Members nobody reads, at every level.
        {"unknown members", R"({"version":3,"meta":{"builds":5,"revives":[1]},"list":[{"builds":7}],
           "builds":[{"tag":{"name":1,"a":[1,{"b":[[],{}]}]},"name":"a","position":{"x":1,"w":{"x":"n"}},
           "colour":[[1],[2]],"turnings":[{"x":1,"more":[{"x":"n"}]}]}],"tail":null})",
         ""},
        {"deep unknown arrays",
         R"({"deep":)" + nested(5000, '[', ']') + R"(,"builds":[{"name":"a"}]})",
         "JSON nesting deeper than 256 levels at byte "},
        {"deep unknown in a record", record(R"("deep":)" + nested(3000, '[', ']')),
         "JSON nesting deeper than 256 levels at byte "},
        // Root, builds and the record are three levels: 253 more reach the limit exactly.
        {"deep within the limit", record(R"("deep":)" + nested(253, '[', ']')), ""},
        {"one level past the limit", record(R"("deep":)" + nested(254, '[', ']')),
         "JSON nesting deeper than 256 levels at byte 284"},
        {"brackets in strings do not count",
         record(R"("deep":")" + std::string(3000, '[') + R"(")"), ""},
        {"deep unknown in a vector",
         record(R"("position":{"x":1,"deep":)" + nested(3000, '[', ']') + "}"),
         "JSON nesting deeper than 256 levels at byte "},
        {"deep array as a member", record(R"("position":)" + nested(200, '[', ']')),
         "but is array"},
        {"deep objects",
         R"({"deep":)" +
             [] {
                 std::string s;
                 // Opens 2000 objects, each the value of the key "builds" in the one before. This
                 // tests depth through objects, and with a key the reader knows at the top level
                 // but must not act on further down.
                 for (int i = 0; i < 2000; ++i)
                     s += R"({"builds":)";
                 return s + "1" + std::string(2000, '}');
             }() +
             "}",
         "JSON nesting deeper than 256 levels at byte "},
        // Keys written with escapes are the same keys; a key with more in it is another key.
        {"escaped key", record(R"("m\u0061ss":"x")"), "member 'mass' should be an integer"},
        {"key with a NUL", record(R"("mass\u0000":"x")"), ""},
        {"key in other case", record(R"("Mass":"x","NAME":5)"), ""},
        // Repeated keys: the last value counts.
        {"revives twice, bad first", R"({"revives":5,"revives":[{"x":1}]})", ""},
        {"revives twice, bad last", R"({"revives":[{"x":1}],"revives":[1]})",
         "an entry of 'revives' is not a vector"},
        {"revives array then null", R"({"revives":[{"x":1}],"revives":null})", ""},
        {"builds twice, array last", R"({"builds":5,"builds":[{"name":"b"}]})", ""},
        {"builds twice, bad last", R"({"builds":[{"name":"b"}],"builds":{}})",
         "'builds' is not an array"},
        {"builds twice, warnings of the first dropped",
         R"({"builds":[1,2],"builds":[{"name":"c"},3]})", "record 1 skipped: not an object"},
        {"builds array then null", R"({"builds":[{"name":"c"},1],"builds":null})", ""},
        {"name twice", record(R"("name":"b","name":"c")"), ""},
        {"name good then bad", record(R"("name":"b","name":2)"),
         "member 'name' should be a string but is number"},
        {"mass bad then good", record(R"("mass":"x","mass":3)"), ""},
        {"speed good then bad", record(R"("speed":1,"speed":[])"),
         "member 'speed' should be a number but is array"},
        {"position twice", record(R"("position":{"x":1,"z":5},"position":{"y":2})"), ""},
        {"position bad then good", record(R"("position":{"x":"a"},"position":{"x":3})"), ""},
        {"position good then bad", record(R"("position":{"x":3},"position":[1])"),
         "member 'position' should be"},
        {"component twice", record(R"("position":{"x":"a","x":4,"y":5,"y":null})"),
         "member 'position' should be"},
        {"component bad then good", record(R"("scale":{"x":"a","x":4})"), ""},
        {"turnings twice", record(R"("turnings":[{"x":1}],"turnings":[{"x":2},{"x":3}])"), ""},
        {"turnings bad then good", record(R"("turnings":[1],"turnings":[{"x":2}])"), ""},
        {"turnings good then null", record(R"("turnings":[{"x":2}],"turnings":null)"), ""},
        {"turnings number then array", record(R"("turnings":1,"turnings":[])"), ""},
        {"turnings array then object", record(R"("turnings":[],"turnings":{})"),
         "'turnings' is not an array"},
    };
    for (const Case& c : cases) {
        // Adds the label to any failure in this round of the loop, which otherwise would point at
        // the same source line for all cases.
        SCOPED_TRACE(c.what);
        const Outcome now = run(game::parseJsonPack, c.text);
        const Outcome ref = run(reference::parseJsonPack, c.text);
        // Expectations here don't stop the test, so one run lists all the failing cases. The input
        // is cut at 300 characters because some of the nesting cases are thousands long.
        EXPECT_EQ(diff(now, ref), "") << c.text.substr(0, 300);
        // The case reaches the rule it is named after.
        if (c.expect.empty()) {
            EXPECT_TRUE(now.ok) << now.error;
            // Size 1 is the seeded line alone, so an accepted case must not have skipped anything.
            EXPECT_EQ(now.warnings.size(), 1u) << everything(now);
        } else {
            EXPECT_NE(everything(now).find(c.expect), std::string::npos) << everything(now);
        }
    }
}

// States the rule directly, without the reference, so it still holds the reader to it if both were
// to change. A reader working from events sees the first value before the second and must undo
// what it took from it, including an error such as "mass":"x".
TEST(CityMapReader, RepeatedKeysKeepTheirLastValue) {
    const Outcome o =
        run(game::parseJsonPack,
            R"({"revives":[{"x":9}],"revives":[{"x":1,"x":2}],"builds":[{"name":"b","name":"c",
                             "position":{"x":1,"z":5},"position":{"y":2},"mass":"x","mass":3,
                             "turnings":[{"x":1}],"turnings":[{"x":2},{"x":3}]}]})");
    ASSERT_TRUE(o.ok) << o.error;
    ASSERT_EQ(o.pack.revives.size(), 1u);
    // Two repeats at once: the second list replaces the first, so 9 is gone, and inside the
    // remaining point the second x wins.
    EXPECT_EQ(o.pack.revives[0], Vec3(2.0f, 0.0f, 0.0f));
    ASSERT_EQ(o.pack.builds.size(), 1u);
    const game::BuildData& b = o.pack.builds[0];
    EXPECT_EQ(b.name, "c");
    EXPECT_EQ(b.position, Vec3(0.0f, 2.0f, 0.0f));  // the whole vector is replaced, not merged
    // Scale is not in the text, so this is the default of a record, one on each axis and not zero.
    EXPECT_EQ(b.scale, Vec3(1.0f));
    EXPECT_EQ(b.mass, 3);
    ASSERT_EQ(b.turnings.size(), 2u);
    // Two entries and not three shows that the first turnings list was discarded instead of
    // extended.
    EXPECT_EQ(b.turnings[1], Vec3(3.0f, 0.0f, 0.0f));
}

// A mass above 2^64 - 2^31 once wrapped into a negative number; it is out of range instead.
TEST(CityMapReader, HugeUnsignedMassIsOutOfRangeNotNegative) {
    // The first is 2^64 - 1 and the second 2^64 - 2^31. Taken as signed 64-bit numbers they would
    // be -1 and -2147483648, both valid 32-bit values, so a range check made after such a
    // conversion would accept them.
    for (const char* mass : {"18446744073709551615", "18446744071562067968"}) {
        SCOPED_TRACE(mass);
        const std::string text = record(std::string(R"("mass":)") + mass);
        const Outcome now = run(game::parseJsonPack, text);
        // The read itself succeeds: a mass out of range costs the record, not the map.
        ASSERT_TRUE(now.ok);
        EXPECT_TRUE(now.pack.builds.empty());
        EXPECT_EQ(now.warnings.back(),
                  "record 0 skipped: member 'mass' should be a 32-bit integer but is number");
        EXPECT_EQ(diff(now, run(reference::parseJsonPack, text)), "");
    }
}

// Random edits of a small map: characters removed, added, replaced or copied, and values swapped
// for values of other kinds.
std::string mutate(std::string s, engine::Random& rng) {
    // Mostly characters with a meaning in JSON: brackets, quotes, number parts and the letters of
    // its literals and of x, y and z. An edit therefore often lands close to valid text instead of
    // being plain noise.
    static const std::string kChars = "{}[]:,\"0123456789.-+eE xyzn tfalsu\\";
    // Values of each JSON kind, with integers just outside 32 or signed 64 bits, vectors good and
    // bad, and an object that looks like a record. All are valid JSON on their own, so swapping
    // one in tends to get past the parser and reach the reader's own checks.
    static const std::vector<std::string> kValues = {"null",
                                                     "true",
                                                     "\"s\"",
                                                     "0",
                                                     "-1",
                                                     "2.5",
                                                     "1e2",
                                                     "[]",
                                                     "{}",
                                                     "{\"x\":1}",
                                                     "[{\"x\":2}]",
                                                     "[1]",
                                                     "4294967296",
                                                     "-2147483649",
                                                     "9223372036854775808",
                                                     "{\"x\":\"a\"}",
                                                     "{\"name\":\"q\"}"};
    const int edits = rng.range(1, 4);
    // An erase can remove the last character, and an empty text has no position to edit, so the
    // loop ends early then.
    for (int e = 0; e < edits && !s.empty(); ++e) {
        // Used as an index below, as are the draws for kChars and kValues, so this code needs
        // range to leave out its upper bound.
        const int at = rng.range(0, static_cast<int>(s.size()));
        switch (rng.range(0, 6)) {
            case 0:
                // erase stops at the end of the string by itself, so a count that reaches past it
                // is harmless.
                s.erase(static_cast<size_t>(at), static_cast<size_t>(rng.range(1, 4)));
                break;
            case 1:
                s.insert(
                    s.begin() + at,
                    kChars[static_cast<size_t>(rng.range(0, static_cast<int>(kChars.size())))]);
                break;
            case 2:
                s[static_cast<size_t>(at)] =
                    kChars[static_cast<size_t>(rng.range(0, static_cast<int>(kChars.size())))];
                break;
            case 3: {  // copy a stretch elsewhere, which repeats keys and whole members
                const int len = rng.range(1, 40);
                // Copied before the insert, which moves the characters after it. substr shortens a
                // stretch that would run past the end.
                const std::string piece =
                    s.substr(static_cast<size_t>(at), static_cast<size_t>(len));
                s.insert(static_cast<size_t>(rng.range(0, static_cast<int>(s.size()))), piece);
                break;
            }
            default: {  // the value after a colon becomes another value
                // The search is purely textual, starting at the drawn position, so a colon inside
                // a string counts as well. With none left the edit changes nothing, though it
                // still uses up one of the edits.
                const size_t colon = s.find(':', static_cast<size_t>(at));
                if (colon == std::string::npos) break;
                size_t end = colon + 1;
                // Finds where the old value ends. A list or object is skipped as a whole, so the
                // result usually keeps its balance; the test looks only at the character right
                // after the colon.
                if (end < s.size() && (s[end] == '{' || s[end] == '[')) {
                    int depth = 0;
                    for (; end < s.size(); ++end) {
                        if (s[end] == '{' || s[end] == '[') ++depth;
                        // The depth drops only on a closing bracket, and both kinds share one
                        // count, so brackets don't have to match in kind. If earlier edits left
                        // the text unbalanced, the loop runs to the end and the rest of the text
                        // is replaced.
                        if ((s[end] == '}' || s[end] == ']') && --depth == 0) {
                            ++end;
                            break;
                        }
                    }
                } else {
                    // A simple value ends at the next comma or closing bracket, which stays in the
                    // text.
                    while (end < s.size() && s[end] != ',' && s[end] != '}' && s[end] != ']')
                        ++end;
                }
                const std::string& v =
                    kValues[static_cast<size_t>(rng.range(0, static_cast<int>(kValues.size())))];
                // The colon stays and the old value goes. In "mass":-40, the colon is at index 6
                // and the comma at 10, so 10 - 6 - 1 = 3 characters, -40, are replaced.
                s.replace(colon + 1, end - colon - 1, v);
                break;
            }
        }
    }
    return s;
}

TEST(CityMapReader, AgreesWithTheDocumentReaderOnRandomEdits) {
    // The fixed seed makes each run produce the same texts, so the edit number in a failure is
    // enough to find it again. Changing the seed, kSmallMap or mutate changes them all, and the
    // counts at the end must still come out above zero.
    engine::Random rng(20240607);
    int accepted = 0, warned = 0, rejected = 0, syntax = 0;
    for (int i = 0; i < 800; ++i) {
        const std::string text = mutate(kSmallMap, rng);
        const Outcome now = run(game::parseJsonPack, text);
        const Outcome ref = run(reference::parseJsonPack, text);
        // Stops at the first disagreement and prints the whole text, which is short enough here to
        // be copied into the table of cases above.
        ASSERT_EQ(diff(now, ref), "") << "edit " << i << ":\n" << text;
        if (now.ok) {
            // More than one warning means that something was skipped, since the seeded line
            // accounts for the first.
            ++(now.warnings.size() > 1 ? warned : accepted);
        } else {
            // Errors passed on from the parser begin with "JSON ", while the reader's own, such as
            // "'revives' is not an array" or "the map is not a JSON object", do not.
            ++(now.error.starts_with("JSON ") ? syntax : rejected);
        }
    }
    // The edits reach every kind of outcome, not only broken syntax.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(warned, 0);
    EXPECT_GT(rejected, 0);
    EXPECT_GT(syntax, 0);
}

// The same comparison on a full-size map, where an edit falls among many records and the indices
// in warnings grow large. Fewer rounds are run, and what kinds of outcome they reach is not
// counted.
TEST(CityMapReader, AgreesWithTheDocumentReaderOnEditsOfTheRealMap) {
    const std::string& text = realMap();
    ASSERT_FALSE(text.empty()) << "no Json/map0";
    engine::Random rng(7);
    for (int i = 0; i < 20; ++i) {
        // mutate works on its own copy, so each round edits the unchanged map and the edits don't
        // pile up.
        const std::string edited = mutate(text, rng);
        // Only the round number is printed, as the map is too long to show. The fixed seed allows
        // the text to be made again from it.
        ASSERT_EQ(diff(run(game::parseJsonPack, edited), run(reference::parseJsonPack, edited)), "")
            << "edit " << i;
    }
}

}  // namespace
