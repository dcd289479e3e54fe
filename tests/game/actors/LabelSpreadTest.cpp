/*
 * Checks how meeting labels are pushed apart and how long names are measured and cut. A box spans
 * x0 to x1 and reaches from y minus below to y plus above, and spreadLabels answers with one
 * centre height per box, in the order given. The first test compares small layouts with worked
 * answers, while the second draws random crowds and checks properties that hold whatever was
 * drawn, with overlap as the judge.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/LabelSpread.h"
#include "game/data/Tools.h"

using game::LabelBox;

namespace {

// Overlapping by more than the rounding of a stack's sums.
bool overlap(const LabelBox& a, float ya, const LabelBox& b, float yb) {
    constexpr float kTouch = 1e-3f;
    // Boxes that merely share a side edge do not meet, as x is compared strictly. In height they
    // must run into each other by more than kTouch: for boxes 20 high at 0 and 20, 20 - 10 + 0.001
    // is not below 10, so a tight stack passes.
    return a.x0 < b.x1 && b.x0 < a.x1 && ya - a.below + kTouch < yb + b.above &&
           yb - b.below + kTouch < ya + a.above;
}

LabelBox box(float x, float y, float w = 100.0f, float h = 20.0f) {
    return {x - w / 2, x + w / 2, y, h / 2, h / 2};
}

}  // namespace

// Each case: the boxes and where their centres end up.
TEST(LabelSpread, PushesMeetingLabelsApartAsLittleAsPossible) {
    struct Case {
        const char* what;
        std::vector<LabelBox> boxes;
        std::vector<float> want;
    };
    // In the row at 0, 10 and 35, the second box goes to 0 + 10 + 10 = 20. The third, with its
    // bottom at 25 now under that box's top at 30, goes on to 40. Started at 50, its bottom is at
    // 40 and it stays.
    const std::vector<Case> cases = {
        {"apart already", {box(0, 0), box(0, 30), box(0, -20)}, {0, 30, -20}},
        {"only touching", {box(0, 0), box(0, 20)}, {0, 20}},
        {"side by side at one height", {box(0, 0), box(100, 0), box(-100, 0)}, {0, 0, 0}},
        {"two meeting: the upper one moves up by the overlap", {box(0, 0), box(30, 8)}, {0, 20}},
        {"two on one spot: the first listed stays", {box(0, 50), box(0, 50)}, {50, 70}},
        {"three on one spot: a stack from there up", {box(0, 0), box(0, 0), box(0, 0)},
         {0, 20, 40}},
        {"three in a row: each pushed just clear of the one below",
         {box(0, 0), box(0, 10), box(0, 35)},
         {0, 20, 40}},
        {"three in a row, the top one clear: it stays", {box(0, 0), box(0, 10), box(0, 50)},
         {0, 20, 50}},
        {"a crowned box keeps its room above", {LabelBox{-50, 50, 0, 10, 30}, box(0, 30)},
         {0, 40}},
        {"a pair pushed into a third: all three stack, the one aside stays",
         {box(0, 0), box(0, 4), box(0, 30), box(300, 0)},
         {0, 20, 40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> y = game::spreadLabels(c.boxes);
        ASSERT_EQ(y.size(), c.want.size());
        for (size_t i = 0; i < y.size(); ++i)
            EXPECT_NEAR(y[i], c.want[i], 1e-3f) << "label " << i;
    }
    EXPECT_TRUE(game::spreadLabels({}).empty());
}

// Crowds of labels of every size: none overlaps another afterwards, none moves down, and a
// label alone is never moved.
TEST(LabelSpread, NoCrowdLeavesTwoLabelsOverlapping) {
    game::Tools& tools = game::Tools::getInstance();
    // A fixed seed lets the round number in a failure message be replayed with the same build.
    tools.setSeed(3);
    for (int round = 0; round < 300; ++round) {
        std::vector<LabelBox> boxes;
        const int n = tools.random(2, 11);
        for (int i = 0; i < n; ++i) {
            LabelBox b = box(static_cast<float>(tools.random(-200, 200)),
                             static_cast<float>(tools.random(-80, 80)),
                             static_cast<float>(tools.random(40, 260)),
                             static_cast<float>(tools.random(12, 40)));
            b.above += static_cast<float>(tools.random(0, 2) * 20);  // a crown over some
            boxes.push_back(b);
        }
        const std::vector<float> y = game::spreadLabels(boxes);
        for (size_t i = 0; i < boxes.size(); ++i) {
            ASSERT_GE(y[i], boxes[i].y) << "round " << round << ": label " << i;
            bool alone = true;
            for (size_t j = 0; j < boxes.size(); ++j) {
                if (j == i) continue;
                ASSERT_FALSE(overlap(boxes[i], y[i], boxes[j], y[j]))
                    << "round " << round << ": labels " << i << " and " << j;
                // A label far above another still does not count as alone if their x ranges cross,
                // because a stack growing from below could reach it and push it up.
                alone = alone && !overlap(boxes[i], boxes[i].y, boxes[j], boxes[j].y) &&
                        !(boxes[i].x0 < boxes[j].x1 && boxes[j].x0 < boxes[i].x1);
            }
            if (alone) {
                EXPECT_EQ(y[i], boxes[i].y) << "round " << round << ": label " << i;
            }
        }
    }
}

TEST(LabelSpread, LongNamesAreCutWithAnEllipsis) {
    // Width scales with the character: at size 10 each of these letters takes 6, the capitals
    // below 16.5 together, and a CJK character the full 10.
    EXPECT_FLOAT_EQ(game::labelWidth("abc", 10.0f), 18.0f);
    EXPECT_FLOAT_EQ(game::labelWidth("AW", 10.0f), 16.5f);
    EXPECT_FLOAT_EQ(game::labelWidth("\xE4\xBD\xA0\xE5\xA5\xBD", 10.0f), 20.0f);  // two CJK
    EXPECT_EQ(game::fitLabel("alex", 10.0f, 30.0f), "alex");
    EXPECT_EQ(game::fitLabel("alexandrina", 10.0f, 30.0f), "alex\xE2\x80\xA6");
    // A wide character is never split.
    EXPECT_EQ(game::fitLabel("\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97", 10.0f, 25.0f),
              "\xE4\xBD\xA0\xE2\x80\xA6");
    EXPECT_EQ(game::fitLabel("", 10.0f, 30.0f), "");
}
