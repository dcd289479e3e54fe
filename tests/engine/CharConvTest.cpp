// The portable floating-point conversions (the browser build's) against the standard
// library's: the same text for the same value, the same value for the same text.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "engine/CharConv.h"

namespace {

// Runs values through engine::portable and the std functions side by side and compares the text,
// the end position, the error code or the bits. portableText and stdText format into a local
// buffer and turn a failure into the word "error", so a conversion that fails on one side only
// shows up as a mismatch. The random generators have fixed seeds, so a failing value comes up
// again on the next run. The tests share no state and can run in any order.
std::string portableText(float v, std::chars_format fmt) {
    char buf[128];
    auto [end, ec] = engine::portable::toChars(buf, buf + sizeof buf, v, fmt);
    return ec == std::errc() ? std::string(buf, end) : "error";
}

std::string stdText(float v, std::chars_format fmt) {
    char buf[128];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, fmt);
    return ec == std::errc() ? std::string(buf, end) : "error";
}

TEST(CharConv, ShortestFloatTextMatchesTheStandardLibrary) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    std::uniform_real_distribution<float> game(-20000.0f, 20000.0f);
    for (int i = 0; i < 20000; ++i) {
        // Any finite bit pattern, and the magnitudes the game prints (scores, sizes, seconds).
        float any = std::bit_cast<float>(bits(rng));
        if (!std::isfinite(any)) any = 1.0f;
        // Rounds to two decimals: 87.534 becomes 8753.4, then 8753, then 87.53. The loop below
        // also tries a thousandth of it, here about 0.08753.
        const float near = std::round(game(rng) * 100.0f) / 100.0f;
        for (float v : {any, near, near / 1000.0f}) {
            ASSERT_EQ(portableText(v, std::chars_format::scientific), stdText(v, std::chars_format::scientific)) << v;
            // Larger values are compared only in scientific form here; the edge test covers the
            // fixed text of the largest float.
            if (std::fabs(v) < 1e30f) {
                ASSERT_EQ(portableText(v, std::chars_format::fixed), stdText(v, std::chars_format::fixed)) << v;
            }
        }
    }
}

TEST(CharConv, EdgeValuesAsTheStandardLibrary) {
    // 16777217 is 2^24 + 1, which a float cannot hold, so it arrives as 16777216. 1.4e-45f is the
    // smallest positive float, and -0.0f must keep its sign.
    for (float v : {0.0f, -0.0f, 1.0f, 0.1f, 87.53f, 1e10f, 123456790000.0f, 1e-5f, 3.4028235e38f,
                    1.4e-45f, -2.5f, 0.3f, 16777216.0f, 16777217.0f}) {
        EXPECT_EQ(portableText(v, std::chars_format::fixed), stdText(v, std::chars_format::fixed)) << v;
        EXPECT_EQ(portableText(v, std::chars_format::scientific), stdText(v, std::chars_format::scientific)) << v;
    }
    EXPECT_EQ(portableText(INFINITY, std::chars_format::fixed), "inf");
    EXPECT_EQ(portableText(-INFINITY, std::chars_format::fixed), "-inf");
}

TEST(CharConv, FixedPrecisionAsTheStandardLibrary) {
    // 0.125 is exact in binary, so two decimals is a true tie and goes to the even digit, "0.12".
    // 2.675 is stored slightly below its decimal value and gives "2.67".
    for (double v : {0.0, 0.125, 2.675, 1.005, -3.14159, 99.995, 1e15, 5e-7}) {
        for (int precision : {0, 1, 2, 6}) {
            char a[128], b[128];
            auto ra = engine::portable::toChars(a, a + sizeof a, v, std::chars_format::fixed, precision);
            auto rb = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, precision);
            EXPECT_EQ(std::string(a, ra.ptr), std::string(b, rb.ptr)) << v << " at " << precision;
        }
    }
}

TEST(CharConv, TooSmallABufferIsRefused) {
    // "1234.5" needs six characters, so three cannot hold it.
    char buf[3];
    EXPECT_EQ(engine::portable::toChars(buf, buf + sizeof buf, 1234.5f, std::chars_format::fixed).ec,
              std::errc::value_too_large);
}

TEST(CharConv, ReadingMatchesTheStandardLibrary) {
    // Text, then how much of it both read and whether they accept it.
    for (const char* text : {"1.5", "-0", "87.53", "1E+20", "1.5e-07", "12abc", "3.", ".5", "-.5e2",
                             "1e", "1e+", "+1", " 1", "", "-", ".", "0x12", "inf", "-Infinity",
                             "nan", "nan(12)", "nan(", "1e999", "1e-999", "0.000000000000000000000000000000000000000000001",
                             "340282356779733661637539395458142568448"}) {
        const std::string s(text);
        for (int kind = 0; kind < 2; ++kind) {
            // The type decides some outcomes: the 39-digit number lies halfway between the largest
            // float and 2^128, so it is out of range as a float but an ordinary double.
            if (kind == 0) {
                // std::from_chars leaves its output alone on failure, so for rejected text the 42
                // must survive in both.
                float a = 42.0f, b = 42.0f;
                auto ra = engine::portable::fromChars(s.data(), s.data() + s.size(), a);
                auto rb = std::from_chars(s.data(), s.data() + s.size(), b);
                EXPECT_EQ(ra.ptr - s.data(), rb.ptr - s.data()) << '"' << s << "\" as float";
                EXPECT_EQ(ra.ec, rb.ec) << '"' << s << "\" as float";
                if (!std::isnan(b)) {
                    // Comparing bits tells -0 from 0, which == would not.
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(a), std::bit_cast<std::uint32_t>(b)) << s;
                }
            } else {
                double a = 42.0, b = 42.0;
                auto ra = engine::portable::fromChars(s.data(), s.data() + s.size(), a);
                auto rb = std::from_chars(s.data(), s.data() + s.size(), b);
                EXPECT_EQ(ra.ptr - s.data(), rb.ptr - s.data()) << '"' << s << "\" as double";
                EXPECT_EQ(ra.ec, rb.ec) << '"' << s << "\" as double";
                if (!std::isnan(b)) {
                    EXPECT_EQ(a, b) << s;
                }
            }
        }
    }
}

TEST(CharConv, ShortestTextReadsBackToTheSameFloat) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        const float v = std::bit_cast<float>(bits(rng));
        if (!std::isfinite(v)) continue;
        const std::string text = portableText(v, std::chars_format::scientific);
        float back = 0;
        // The result is not checked here: a failed read would leave back at 0, which the bit
        // comparison rejects for any v but +0.
        engine::portable::fromChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(v)) << text;
    }
}

}  // namespace
