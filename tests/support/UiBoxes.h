#pragma once

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace testing_support {

// An axis-aligned box in canvas units; boxes that only touch do not overlap.
struct Rect {
    float x0, y0, x1, y1;
    bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The canvas-space box around a centred rectangle of this size on the object, turned or not.
inline Rect boxOf(const engine::GameObject& o, engine::Vec2 size) {
    const engine::Canvas* canvas = engine::Canvas::of(o);
    const engine::Mat4 m = canvas->localToCanvas(o);
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const float sx : {-0.5f, 0.5f}) {
        for (const float sy : {-0.5f, 0.5f}) {
            const engine::Vec4 p = m * engine::Vec4(sx * size.x, sy * size.y, 0.0f, 1.0f);
            r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x),
                 std::max(r.y1, p.y)};
        }
    }
    return r;
}

// Every picture and text box under an object that is shown, in canvas space. A label draws
// upright at its turned place, so its box is taken upright too (as wide as its whole box, not
// just the name).
inline void boxesUnder(const engine::GameObject& o, std::vector<Rect>& out) {
    if (!o.activeSelf()) return;
    if (const auto* img = o.getComponent<engine::Image>()) out.push_back(boxOf(o, img->size));
    if (const auto* text = o.getComponent<engine::Text>()) {
        const Rect turned = boxOf(o, {0.0f, 0.0f});
        const float cx = turned.x0, cy = turned.y0;
        out.push_back({cx - text->size.x / 2, cy - text->size.y / 2, cx + text->size.x / 2,
                       cy + text->size.y / 2});
    }
    for (const auto& child : o.children())
        boxesUnder(*child, out);
}

}  // namespace testing_support
