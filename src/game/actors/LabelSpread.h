#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// A label's box on screen: its sides, its centre's height and how far it reaches below and
// above that centre (a crown over a name reaches higher than it does below).
struct LabelBox {
    float x0 = 0.0f, x1 = 0.0f;
    float y = 0.0f;
    float below = 0.0f, above = 0.0f;
};

// New heights for the labels' centres so that no two boxes overlap, moving them only up the
// screen (a name pushed down would cover its own hole) and as little as that allows: labels
// that meet are stacked in the order of their heights, each just clear of the one below, and
// stacks that then meet are stacked together. Labels side by side are left alone; boxes that
// only touch (to a thousandth) do not overlap.
std::vector<float> spreadLabels(const std::vector<LabelBox>& boxes);

// A generous width for a line of this text at this line height, without the font: a character
// of the wide scripts (CJK, emoji) as wide as the line is high, W and M almost as wide, other
// capitals and digits 0.7 of it, any other 0.6.
float labelWidth(std::string_view text, float lineHeight);

// The text, cut to fit a width by labelWidth and ended with an ellipsis when it was cut.
std::string fitLabel(std::string_view text, float lineHeight, float width);

}  // namespace game
