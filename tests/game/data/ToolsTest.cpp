/*
 * Checks one shared Tools instance in three areas: seeded random draws, clock readings, and
 * geometry on points, lines and rectangles. The fixture hands each test the same instance, so a
 * seed or clock set on it would outlast the test; the clock is put back after each one, while
 * tests that depend on particular draws set their own seed first. Time tests install a fixed clock
 * before reading. The geometry tests build on each other: side of a line, then two segments, then
 * a segment against a rectangle.
 */
#include "game/data/Tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/Log.h"

using game::Tools;

namespace {

class ToolsTest : public ::testing::Test {
  protected:
    // An empty function brings back the system clock, which SystemClockReadingIsNow relies on, as
    // it installs no clock itself.
    void TearDown() override { tools.setClock({}); }
    Tools& tools = Tools::getInstance();
};

// 2024-03-09 00:00:00 UTC as a Unix time.
constexpr std::int64_t kMidnightUnix = 1709942400;

// The cast is needed because the system clock's tick differs between platforms; a part of nanos
// finer than that tick is cut off.
std::chrono::system_clock::time_point unixTime(std::int64_t seconds, std::int64_t nanos = 0) {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(seconds) + std::chrono::nanoseconds(nanos)));
}

}  // namespace

TEST_F(ToolsTest, RandomStaysInsideItsBoundsAndReachesTheLowerOne) {
    tools.setSeed(1);
    struct Case {
        int min, max;
    };
    // The ranges cover one that starts at zero, one across zero, one holding a single value and
    // one wholly negative. Max is exclusive: {-3, -1} may give only -3 and -2.
    for (Case c : {Case{0, 10}, Case{-150, 150}, Case{0, 1}, Case{-3, -1}}) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int v = tools.random(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_TRUE(seen.count(c.min)) << c.min << ".." << c.max;
        EXPECT_TRUE(seen.count(c.max - 1)) << c.min << ".." << c.max;
    }
}

TEST_F(ToolsTest, RandomWithEmptyOrReversedRangeGivesMin) {
    EXPECT_EQ(tools.random(5, 5), 5);
    // Capturing starts after the equal-bounds call, so the one line counted below belongs to the
    // reversed range alone.
    engine::LogCapture log;
    EXPECT_EQ(tools.random(9, 2), 9);
    EXPECT_EQ(log.lines().size(), 1u);
    // With both bounds at the lowest int, working out max - 1 would overflow, so the empty range
    // has to be caught before such arithmetic.
    EXPECT_EQ(tools.random(std::numeric_limits<int>::min(), std::numeric_limits<int>::min()),
              std::numeric_limits<int>::min());
}

TEST_F(ToolsTest, SeededSequenceIsStable) {
    // Pinned: the same seed must give these draws on every compiler and standard library.
    tools.setSeed(42);
    std::vector<int> draws;
    for (int i = 0; i < 10; ++i)
        draws.push_back(tools.random(0, 100));
    EXPECT_EQ(draws, (std::vector<int>{8, 37, 68, 92, 99, 76, 71, 85, 76, 58}));
    tools.setSeed(7);
    draws.clear();
    for (int i = 0; i < 6; ++i)
        draws.push_back(tools.random(-150, 150));
    EXPECT_EQ(draws, (std::vector<int>{60, -67, 101, 144, 147, 111}));
    // Still 7 after six draws: seed() reports the value that was set, not the generator's
    // advancing state.
    EXPECT_EQ(tools.seed(), 7u);
}

TEST_F(ToolsTest, ClockReadingsCountFrom1601InUtc) {
    tools.setClock([] { return unixTime(0); });
    // Ticks are 100 ns long, so this is the 11644473600 seconds below times 10000000; divided by
    // 86400 those seconds give the 134774 days.
    EXPECT_EQ(tools.getTimestamp(), 116444736000000000LL);
    EXPECT_EQ(tools.getTimestampForSecond(), 11644473600LL);
    EXPECT_EQ(tools.getTimestampForDate(), 134774);  // days from 1601-01-01 to 1970-01-01

    tools.setClock([] { return unixTime(kMidnightUnix, 123456789); });
    // 123456789 ns is 1234567 whole ticks, and the remaining 89 ns are dropped.
    EXPECT_EQ(tools.getTimestamp(), 116444736000000000LL + kMidnightUnix * 10000000LL + 1234567);
    EXPECT_EQ(tools.getTimestampForSecond(), 11644473600LL + kMidnightUnix);
}

TEST_F(ToolsTest, DayNumberChangesAtMidnightUtcOnly) {
    tools.setClock([] { return unixTime(kMidnightUnix - 1, 999999900); });
    const auto lastTickOfDay = tools.getTimestampForDate();
    // One second into the day that ends at kMidnightUnix, so both ends of that day must share a
    // number.
    tools.setClock([] { return unixTime(kMidnightUnix - 86399); });
    EXPECT_EQ(tools.getTimestampForDate(), lastTickOfDay);  // same UTC day
    tools.setClock([] { return unixTime(kMidnightUnix); });
    EXPECT_EQ(tools.getTimestampForDate(), lastTickOfDay + 1);
    tools.setClock([] { return unixTime(kMidnightUnix + 86399); });
    EXPECT_EQ(tools.getTimestampForDate(), lastTickOfDay + 1);
}

TEST_F(ToolsTest, SystemClockReadingIsNow) {
    const auto before = std::chrono::system_clock::now();
    const auto seconds = tools.getTimestampForSecond();
    const auto unixSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count();
    // The two clock reads happen one after the other and both drop fractions, so a second may turn
    // over between them; exact equality would fail now and then.
    EXPECT_NEAR(static_cast<double>(seconds - 11644473600LL), static_cast<double>(unixSeconds),
                2.0);
}

TEST_F(ToolsTest, RectContainsPointBordersIncluded) {
    struct Case {
        float px, py;
        bool inside;
    };
    // Rectangle left 0, top 2, right 4, bottom -1.
    for (Case c : {Case{1, 1, true}, Case{0, 2, true}, Case{4, -1, true}, Case{0, -1, true},
                   Case{4.001f, 0, false}, Case{2, 2.001f, false}, Case{2, -1.001f, false},
                   Case{-0.001f, 0, false}, Case{std::nanf(""), 0, false}}) {
        // The bounds go in as left, top, right, bottom with y growing upwards. NaN fails every
        // comparison, so the check must ask whether the point is inside, not whether it is
        // outside.
        EXPECT_EQ(tools.isRectContainsPoint(c.px, c.py, 0, 2, 4, -1), c.inside)
            << c.px << "," << c.py;
    }
}

TEST_F(ToolsTest, PointSideOfLineWithItsTolerance) {
    struct Case {
        float px, py, sx, sy, ex, ey;
        int side;
    };
    // The side is the sign of the cross product (end - start) x (point - start) after rounding to
    // hundredths, positive to the left of the direction of travel. It grows with the line's
    // length: 0.004 off a line of length 10 gives 0.04, which no longer rounds to 0.
    for (Case c : {
             Case{0, 1, 0, 0, 1, 0, 1}, Case{0, -1, 0, 0, 1, 0, -1},
             Case{0, 0.004f, 0, 0, 1, 0, 0},  // cross 0.004: on the line
             Case{0, 0.006f, 0, 0, 1, 0, 1},  // cross 0.006: off it
             Case{0, -0.006f, 0, 0, 1, 0, -1},
             Case{0, 0.005f, 0, 0, 1, 0, 0},   // 0.5 rounds to the even 0
             Case{0, 0.015f, 0, 0, 1, 0, 1},   // 1.5 rounds to 2
             Case{5, 0.004f, 0, 0, 10, 0, 1},  // the tolerance narrows on a longer line
             Case{3, 3, 0, 0, 2, 2, 0},        // on the line beyond the segment
             Case{1, 1, 1, 1, 1, 1, 0},        // degenerate line
         }) {
        EXPECT_EQ(tools.getPointSiteOfLine(c.px, c.py, c.sx, c.sy, c.ex, c.ey), c.side)
            << c.px << "," << c.py << " vs " << c.sx << "," << c.sy << "-" << c.ex << "," << c.ey;
    }
}

TEST_F(ToolsTest, SegmentsMeetIncludingTouchingAndCollinear) {
    struct Case {
        float s1x, s1y, e1x, e1y, s2x, s2y, e2x, e2y;
        bool meet;
        const char* what;
    };
    // Segments meet when neither has both ends strictly on one side of the other's line. A side of
    // 0 counts as touching, hence the hit for collinear segments that don't overlap. The 0.002 gap
    // gives a cross product of 2 * 0.002 = 0.004, rounded to 0; the 0.01 gap gives 0.02 and stays
    // apart.
    for (Case c : {
             Case{0, 0, 2, 2, 0, 2, 2, 0, true, "crossing"},
             Case{0, 0, 1, 0, 1, 0, 1, 1, true, "shared end point"},
             Case{0, 0, 2, 0, 1, 0, 1, 1, true, "end point on the other segment"},
             Case{0, 0, 1, 0, 5, 0, 6, 0, true, "same line, no overlap"},
             Case{0, 0, 1, 0, 0, 1, 1, 1, false, "parallel"},
             Case{0, 0, 1, 1, 2, 0, 3, -5, false, "apart"},
             Case{0, 0, 2, 0, 1, 0.002f, 1, 1, true, "gap within the tolerance"},
             Case{0, 0, 2, 0, 1, 0.01f, 1, 1, false, "gap beyond the tolerance"},
             Case{0, 0, 2, 2, 3, 0, 3, 4, false, "line would cross, segment stops short"},
         }) {
        EXPECT_EQ(tools.isTowLineIntersect(c.s1x, c.s1y, c.e1x, c.e1y, c.s2x, c.s2y, c.e2x, c.e2y),
                  c.meet)
            << c.what;
    }
}

TEST_F(ToolsTest, SegmentAgainstRectangle) {
    struct Case {
        float sx, sy, ex, ey;
        bool hit;
        const char* what;
    };
    // Rectangle left 0, top 2, right 4, bottom 0.
    for (Case c : {
             // Neither end is inside here, so testing the end points alone would miss it; the
             // edges must be tested too. The segment along the top edge's line counts as a hit
             // because collinear segments meet even without overlap.
             Case{-1, 1, 5, 1, true, "through, both ends outside"},
             Case{1, 1, 10, 10, true, "start inside"},
             Case{10, 10, 4, 2, true, "end on the corner"},
             Case{2, 5, 2, -5, true, "through top and bottom"},
             Case{6, 2, 9, 2, true, "along the top edge's line, right of it"},
             Case{-1, 3, 5, 3, false, "passes above"},
             Case{5, -1, 5, 3, false, "passes beside"},
             Case{-1, 1, 2, 3, true, "cuts the top-left corner"},
             Case{-2, 1, 0.5f, 4, false, "misses the top-left corner"},
         }) {
        EXPECT_EQ(tools.isLineIntersectRect(c.sx, c.sy, c.ex, c.ey, 0, 2, 4, 0), c.hit) << c.what;
    }
}
