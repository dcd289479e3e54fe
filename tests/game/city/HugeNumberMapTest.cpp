// Numbers beyond the float range in a map file: 1e39 would read as infinity and put a building
// nowhere (or everywhere). Such a record is left out and named; the rest of the map is kept.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/match/BuildData.h"

using engine::Vec3;

namespace {

// Everything one parse gives back, so a test can check the result, the error and the warnings
// together.
struct Read {
    bool ok = false;
    game::JsonPack pack;
    std::string error;
    std::vector<std::string> warnings;
};

Read read(const std::string& text) {
    Read r;
    r.ok = game::parseJsonPack(text, r.pack, r.error, r.warnings);
    return r;
}

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Puts the given record between a tree and a car, which makes it record 1 counting from 0, the
// number the expected warnings carry. The text must be one complete JSON value, since the commas
// on both sides are already there.
std::string map(const std::string& middle) {
    return R"({"revives":[{"x":1,"y":0,"z":2}],"builds":[)"
           R"({"name":"tree","position":{"x":1,"y":0,"z":1},"mass":1},)" +
           middle + R"(,{"name":"car","position":{"x":5,"y":0,"z":5},"mass":2}]})";
}

// The warning is text to be found within the real one, so a case may give only the part it cares
// about.
struct HugeCase {
    const char* what;
    std::string record;
    std::string warning;
};

}  // namespace

// Parsing still succeeds, with one warning for each dropped record: a record with three bad
// members gets a single line naming them all, joined by semicolons. The last case shows that a
// long name is cut in the warning, 200 letters becoming 32 and three dots.
TEST(HugeNumberMap, ARecordWithANumberBeyondTheFloatRangeIsLeftOutAndNamed) {
    const std::vector<HugeCase> cases = {
        {"position", R"({"name":"house","position":{"x":1e39,"y":0,"z":3},"mass":4})",
         R"(record 1 ("house") skipped: member 'position' has a number beyond the float range)"},
        {"scale", R"({"name":"tower","position":{"x":0,"y":0,"z":0},"scale":{"y":-1e39}})",
         R"(record 1 ("tower") skipped: member 'scale' has a number beyond the float range)"},
        {"rotation", R"({"name":"house","rotation":{"z":1e300}})",
         "member 'rotation' has a number beyond the float range"},
        {"speed", R"({"name":"bus","speed":1e39})",
         "member 'speed' has a number beyond the float range"},
        {"turning", R"({"name":"bus","speed":2,"turnings":[{"x":1},{"x":1e39}]})",
         "member 'turnings' has a number beyond the float range"},
        {"two members",
         R"({"name":"house","position":{"x":1e39},"scale":{"x":1e39},"speed":-1e39})",
         "member 'position' has a number beyond the float range; member 'scale' has a number "
         "beyond the float range; member 'speed' has a number beyond the float range"},
        {"long name", R"({"name":")" + std::string(200, 'w') + R"(","position":{"x":1e39}})",
         "record 1 (\"" + std::string(32, 'w') + "...\") skipped"},
    };
    for (const HugeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Read r = read(map(c.record));
        ASSERT_TRUE(r.ok) << r.error;
        // Must hold before warnings[0] is read below.
        ASSERT_EQ(r.warnings.size(), 1u);
        EXPECT_NE(r.warnings[0].find(c.warning), std::string::npos) << r.warnings[0];
        // The records around it are kept, and nothing infinite gets through.
        ASSERT_EQ(r.pack.builds.size(), 2u);
        // The kept records close up in their order: the car, third in the text, is now at index 1.
        EXPECT_EQ(r.pack.builds[0].name, "tree");
        EXPECT_EQ(r.pack.builds[1].name, "car");
        for (const auto& b : r.pack.builds)
            EXPECT_TRUE(finite(b.position) && finite(b.scale) && std::isfinite(b.speed));
    }
}

TEST(HugeNumberMap, TheLargestFloatIsStillANumber) {
    // The x value is the largest finite float, so the limit itself must be accepted. 1e-45 lies at
    // the other end, near the smallest value a float can hold, and must not be taken for a number
    // out of range.
    const Read r =
        read(map(R"({"name":"wall","scale":{"x":3.4028234663852886e38,"y":-3.4e38,"z":1e-45}})"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    ASSERT_EQ(r.pack.builds.size(), 3u);
    EXPECT_TRUE(finite(r.pack.builds[1].scale));
}

// Points are counted from 0, so "revive point 1" is the second. Coordinates left out of the text
// read as 0, which is why {"x":3} becomes (3, 0, 0).
TEST(HugeNumberMap, ARevivalPointBeyondTheFloatRangeIsLeftOut) {
    const Read r = read(R"({"revives":[{"x":1},{"x":2,"z":-1e39},{"x":3}],"builds":[]})");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0], "revive point 1 skipped: has a number beyond the float range");
    ASSERT_EQ(r.pack.revives.size(), 2u);
    EXPECT_EQ(r.pack.revives[0], Vec3(1, 0, 0));
    EXPECT_EQ(r.pack.revives[1], Vec3(3, 0, 0));
}
