#include "game/actors/LabelSpread.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>


namespace game {

namespace {

// Overlaps smaller than this count as touching: a stack's sums round in the last bits.
constexpr float kTouch = 1e-3f;

bool sideBySide(const LabelBox& a, const LabelBox& b) {
    return !(a.x0 < b.x1 && b.x0 < a.x1);
}

// Stacks the members (sorted by their wanted height), keeping their order and moving each as
// little as it may: pool adjacent blocks while a lower one reaches into the one above, each
// block as low as its members allow, none below where it stood.
void stack(const std::vector<LabelBox>& boxes, const std::vector<size_t>& members,
           std::vector<float>& y) {
    struct Block {
        size_t first, last;  // into members
        float base;          // the first member's centre
    };
    std::vector<float> offset(members.size(), 0.0f);  // from the block's first centre
    std::vector<Block> blocks;
    for (size_t k = 0; k < members.size(); ++k) {
        blocks.push_back({k, k, boxes[members[k]].y});
        while (blocks.size() > 1) {
            Block& low = blocks[blocks.size() - 2];
            const Block& high = blocks.back();
            const LabelBox& lowTop = boxes[members[low.last]];
            const LabelBox& highBottom = boxes[members[high.first]];
            const float lowTopY = low.base + offset[low.last] + lowTop.above;
            const float highBottomY = high.base - highBottom.below;
            if (!(lowTopY > highBottomY + kTouch)) break;
            // The upper block goes on top of the lower one, touching.
            const float shift = offset[low.last] + lowTop.above + highBottom.below;
            for (size_t m = high.first; m <= high.last; ++m) {
                offset[m] += shift;
                low.base = std::max(low.base, boxes[members[m]].y - offset[m]);
            }
            low.last = high.last;
            blocks.pop_back();
        }
    }
    for (const Block& b : blocks) {
        for (size_t m = b.first; m <= b.last; ++m)
            y[members[m]] = b.base + offset[m];
    }
}

}  // namespace

std::vector<float> spreadLabels(const std::vector<LabelBox>& boxes) {
    const size_t n = boxes.size();
    std::vector<float> y(n);
    for (size_t i = 0; i < n; ++i)
        y[i] = boxes[i].y;
    // Groups of labels stacked together; each starts alone and groups merge when they meet.
    std::vector<size_t> group(n);
    std::iota(group.begin(), group.end(), 0);
    for (size_t round = 0; round < n; ++round) {
        bool merged = false;
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = i + 1; j < n; ++j) {
                if (group[i] == group[j] || sideBySide(boxes[i], boxes[j])) continue;
                const bool meet = y[i] - boxes[i].below + kTouch < y[j] + boxes[j].above &&
                                  y[j] - boxes[j].below + kTouch < y[i] + boxes[i].above;
                if (!meet) continue;
                const size_t from = group[j], to = group[i];
                for (size_t& g : group) {
                    if (g == from) g = to;
                }
                merged = true;
            }
        }
        if (!merged) break;
        for (size_t g = 0; g < n; ++g) {
            std::vector<size_t> members;
            for (size_t i = 0; i < n; ++i) {
                if (group[i] == g) members.push_back(i);
            }
            if (members.size() < 2) continue;
            std::stable_sort(members.begin(), members.end(),
                             [&](size_t a, size_t b) { return boxes[a].y < boxes[b].y; });
            stack(boxes, members, y);
        }
    }
    return y;
}

namespace {
// The wide scripts: Hangul jamo, CJK and its punctuation, kana, Hangul, the full-width forms,
// and the symbols and pictographs of the emoji planes.
bool wide(std::uint32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F000 && c <= 0x1FAFF) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

// The code points of UTF-8 text one by one (a stray byte counts as one), with their bytes.
template <typename F>
void eachCodePoint(std::string_view text, F&& f) {
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        const size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        std::uint32_t c = len == 1 ? b : b & (0xFFu >> (len + 1));
        for (size_t k = 1; k < len && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        const size_t take = std::min(len, text.size() - i);
        f(c, text.substr(i, take));
        i += take;
    }
}

// A character's width in line heights, at the upper end of what the fonts draw.
float widthOf(std::uint32_t c) {
    if (wide(c)) return 1.0f;
    if (c == 'W' || c == 'M' || c == 'm' || c == 'w' || c == '@') return 0.95f;
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return 0.7f;
    return 0.6f;
}
}  // namespace

float labelWidth(std::string_view text, float lineHeight) {
    float w = 0.0f;
    eachCodePoint(text, [&](std::uint32_t c, std::string_view) { w += widthOf(c); });
    return w * lineHeight;
}

std::string fitLabel(std::string_view text, float lineHeight, float width) {
    if (labelWidth(text, lineHeight) <= width) return std::string(text);
    static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026
    std::string out;
    float w = 0.6f * lineHeight;  // the ellipsis' own room
    bool full = false;
    eachCodePoint(text, [&](std::uint32_t c, std::string_view bytes) {
        if (full) return;
        const float cw = widthOf(c) * lineHeight;
        if (w + cw > width) {
            full = true;
            return;
        }
        w += cw;
        out.append(bytes);
    });
    out.append(kEllipsis);
    return out;
}

}  // namespace game
