/*
 * Covers the text and number helpers: composite formatting, float to decimal text, rounding, and
 * JSON parsing, writing and typed reads. The shared rule is that bad input does not throw: broken
 * format items stay in the text, odd floats get a fixed integer, and JSON faults come back as an
 * error string. Where a fault is also logged, a LogCapture is set up first to catch the line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Format.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Rounding.h"

using namespace engine;

TEST(Format, CompositeItems) {
    // D pads with zeros up to a least width, never cuts digits and does not count the sign, so -7
    // with D3 gives "-007". Doubled braces stand for one literal brace, so "{{{0}}}" is a brace,
    // an item and a brace. 2.25 is exact in binary, so F1 meets a true tie and goes to the even
    // digit, 2.2.
    struct Case {
        std::string got, want;
    } cases[] = {
        {format("{0}:{1:D2}", 1, 5), "1:05"},
        {format("{0}:{1:D2}", 2, 0), "2:00"},
        {format("{0:D2}", 123), "123"},
        {format("{0:D3}", -7), "-007"},
        {format("Skin/cloth_{0:D2}", 44), "Skin/cloth_44"},
        {format("{1}-{0}", "a", "b"), "b-a"},
        {format("{0}", 2.5f), "2.5"},
        {format("{0}", 0.1f), "0.1"},
        {format("{0}", 3.0f), "3"},
        {format("{0}%", 12.34f), "12.34%"},
        {format("{0:F1}", 2.25f), "2.2"},
        {format("{{{0}}}", 7), "{7}"},
        {format("{0}T {1}", 350, "Alice"), "350T Alice"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(Format, BrokenItemsStayAsWrittenAndAreLogged) {
    LogCapture logs;
    // One bad item does not stop the rest: {2} has no argument and stays, while {0} is still
    // filled in.
    EXPECT_EQ(format("{2} and {0}", 1), "{2} and 1");
    EXPECT_EQ(format("open {0", 1), "open {0");
    EXPECT_EQ(logs.lines().size(), 2u);
}

TEST(Format, DefaultDecimalOfFloats) {
    EXPECT_EQ(toDecimal(1e20f), "1E+20");
    // The exponent form: sign always written, at least two digits, the mantissa untouched.
    EXPECT_EQ(toDecimal(-2.5e20f), "-2.5E+20");
    // An exponent of one digit is padded with a zero, so -7 is written as -07.
    EXPECT_EQ(toDecimal(1.5e-7f), "1.5E-07");
    EXPECT_EQ(toDecimal(std::numeric_limits<float>::max()), "3.4028235E+38");
    EXPECT_EQ(toDecimal(std::numeric_limits<float>::denorm_min()), "1E-45");
    EXPECT_EQ(toDecimal(1e15f), "1E+15");
    EXPECT_EQ(toDecimal(-0.25f), "-0.25");
    // Writes the fewest digits that read back as the same float, which takes eight here.
    EXPECT_EQ(toDecimal(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(toDecimal(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(toDecimal(static_cast<std::int64_t>(-42)), "-42");
}

TEST(Rounding, HalvesGoToEven) {
    // A tie goes to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Off a tie the
    // nearest wins, so -0.51 gives -1.
    struct Case {
        float in;
        int out;
    } cases[] = {{0.5f, 0},   {1.5f, 2},      {2.5f, 2},      {-0.5f, 0}, {-1.5f, -2}, {-0.51f, -1},
                 {59.5f, 60}, {60.4999f, 60}, {119.99f, 120}, {0.0f, 0},  {-2.5f, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(roundToInt(c.in), c.out) << c.in;
    // Casting NaN or an out-of-range float to int is undefined in C++, so the helper needs fixed
    // answers: 0 for NaN and the int limit for 1e20.
    EXPECT_EQ(roundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(roundToInt(1e20f), std::numeric_limits<int>::max());
    // A plain cast would cut toward zero and give 0.
    EXPECT_EQ(floorToInt(-0.1f), -1);
    // Digits are cut, not rounded: rounding would give 12.35 here and 100 below.
    EXPECT_FLOAT_EQ(truncateToHundredths(12.349f), 12.34f);
    EXPECT_FLOAT_EQ(truncateToHundredths(99.999f), 99.99f);
}

TEST(Json, ParseErrorReportsPositionInsteadOfThrowing) {
    const JsonParse bad = parseJson("{\"mMode\": 1, \"mLevel\": }");
    EXPECT_FALSE(bad.ok());
    // Bytes are counted from 1; the 24th is the closing brace that stands where a value is due.
    EXPECT_NE(bad.error.find("byte 24"), std::string::npos) << bad.error;
    EXPECT_FALSE(parseJson("").ok());
    EXPECT_FALSE(parseJson("\xff\xfe").ok());
}

TEST(Json, KeepsMemberOrderAndRoundTrips) {
    const JsonParse p = parseJson(R"({"z":1,"a":2,"m":{"y":3,"b":4}})");
    ASSERT_TRUE(p.ok());
    // Keys sorted by name would put "a" before "z".
    EXPECT_EQ(dumpJson(*p.value), R"({"z":1,"a":2,"m":{"y":3,"b":4}})");
}

TEST(Json, NonFiniteNumbersAreWrittenAsZeroNotNull) {
    LogCapture logs;
    Json j;
    j["a"] = std::numeric_limits<float>::infinity();
    // The bad element is replaced in place, so the array keeps its length and the finite 1.5 is
    // untouched.
    j["b"] = Json::array({1.5, std::nan("")});
    const std::string text = dumpJson(j);
    EXPECT_EQ(text, R"({"a":0,"b":[1.5,0]})");
    EXPECT_TRUE(logs.contains("non-finite"));
}

TEST(Json, TypedReadsReportWrongTypes) {
    // The parse result is a temporary, so j takes a Json of its own that outlives the statement.
    const Json j =
        *parseJson(R"({"i":3,"f":2.5,"s":"x","b":true,"v":{"x":1,"y":2,"z":3},"bad":"7"})").value;
    std::string err;
    int i = 0;
    float f = 0;
    std::string s;
    bool b = false;
    Vec3 v(0.0f);
    EXPECT_TRUE(readMember(j, "i", i, err));
    EXPECT_TRUE(readMember(j, "f", f, err));
    EXPECT_TRUE(readMember(j, "s", s, err));
    EXPECT_TRUE(readMember(j, "b", b, err));
    EXPECT_TRUE(readMember(j, "v", v, err));
    EXPECT_EQ(i, 3);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(s, "x");
    EXPECT_TRUE(b);
    EXPECT_EQ(v, Vec3(1, 2, 3));
    EXPECT_TRUE(err.empty());
    int untouched = 9;
    // A missing member counts as success and leaves the variable alone, so callers can preset
    // defaults.
    EXPECT_TRUE(readMember(j, "missing", untouched, err));
    EXPECT_EQ(untouched, 9);
    // A number inside quotes is not converted: the read fails, the old value stays and the error
    // names the member.
    EXPECT_FALSE(readMember(j, "bad", untouched, err));
    EXPECT_EQ(untouched, 9);
    EXPECT_NE(err.find("'bad'"), std::string::npos);
    EXPECT_EQ(dumpJson(toJson(Vec3(1, 2, 3))), R"({"x":1.0,"y":2.0,"z":3.0})");
}

// Out-of-range whole numbers are reported, never wrapped: 2^64 - 1 must not read as -1.
TEST(Json, WholeNumbersOutOfRangeAreMismatchesNotWrapped) {
    // "over" and "under" are one step past the int limits, and "big" is the largest signed 64-bit
    // value.
    const Json j = *parseJson(R"({"max":2147483647,"over":2147483648,"under":-2147483649,)"
                              R"("huge":18446744073709551615,"big":9223372036854775807})")
                        .value;
    std::string err;
    int i = 0;
    EXPECT_TRUE(readMember(j, "max", i, err));
    EXPECT_EQ(i, 2147483647);
    for (const char* key : {"over", "under", "huge"}) {
        // Set again for each key, so a failed read that still wrote something would show.
        i = 5;
        EXPECT_FALSE(readMember(j, key, i, err)) << key;
        EXPECT_EQ(i, 5) << key;
    }
    long long l = 0;
    EXPECT_TRUE(readMember(j, "big", l, err));
    EXPECT_EQ(l, 9223372036854775807LL);
    l = 7;
    EXPECT_FALSE(readMember(j, "huge", l, err));
    EXPECT_EQ(l, 7);
}

// A document nested past the limit is refused with its position instead of being built (a
// deep enough one overflows the stack when copied or freed); strings do not count.
TEST(Json, NestingPastTheLimitIsRefusedBeforeParsing) {
    const std::string atLimit = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_TRUE(parseJson(atLimit).ok());
    const JsonParse deep = parseJson(std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_FALSE(deep.ok());
    // The position is that of the first bracket past the limit: 256 are allowed, so the 257th byte
    // is refused.
    EXPECT_EQ(deep.error, "JSON nesting deeper than 256 levels at byte 257");
    // The escaped quote does not end the string, so the bracket after it is still text and the
    // real depth is 1.
    EXPECT_TRUE(parseJson(R"({"s":")" + std::string(1000, '{') + R"(\"["})").ok());
}
