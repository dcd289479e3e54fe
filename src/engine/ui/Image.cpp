#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/Resources.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

void Image::setNativeSize() {
    if (sprite) size = Vec2(static_cast<float>(sprite->width), static_cast<float>(sprite->height));
}

namespace {

float border(float v) {
    return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f;
}

// Two borders along one axis of a sprite of the given pixel length: never more than the sprite.
void fitBorders(float& a, float& b, float length) {
    const float sum = a + b;
    if (sum > length && sum > 0.0f) {
        a *= length / sum;
        b *= length / sum;
    }
}

}  // namespace

int nineSlice(const UiDrawItem& item, UiSlicePieces& out) {
    const Vec4& uvr = item.uvRect;
    auto whole = [&] {
        out[0] = UiSlicePiece{Vec4(-0.5f, -0.5f, 0.5f, 0.5f), uvr};
        return 1;
    };
    const Sprite* sprite = item.sprite;
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return whole();
    const float w = static_cast<float>(sprite->width), h = static_cast<float>(sprite->height);
    float left = border(item.slice.x), bottom = border(item.slice.y);
    float right = border(item.slice.z), top = border(item.slice.w);
    fitBorders(left, right, w);
    fitBorders(bottom, top, h);
    const Vec2 size = glm::abs(item.size);
    if (left + right + bottom + top <= 0.0f || !(size.x > 0.0f) || !(size.y > 0.0f) ||
        !std::isfinite(size.x) || !std::isfinite(size.y))
        return whole();

    // On the rectangle, in its own units: one unit per sprite pixel, less if it does not fit.
    float k = 1.0f;
    if (left + right > size.x) k = std::min(k, size.x / (left + right));
    if (bottom + top > size.y) k = std::min(k, size.y / (bottom + top));
    const float xs[4] = {-0.5f, -0.5f + left * k / size.x, 0.5f - right * k / size.x, 0.5f};
    const float ys[4] = {-0.5f, -0.5f + bottom * k / size.y, 0.5f - top * k / size.y, 0.5f};
    // In the sprite, then mapped into the part of it the item shows.
    const float us[4] = {0.0f, left / w, 1.0f - right / w, 1.0f};
    const float vs[4] = {0.0f, bottom / h, 1.0f - top / h, 1.0f};
    auto u = [&](int i) { return uvr.x + (uvr.z - uvr.x) * us[i]; };
    auto v = [&](int i) { return uvr.y + (uvr.w - uvr.y) * vs[i]; };

    int n = 0;
    for (int row = 0; row < 3; ++row) {
        if (!(ys[row + 1] > ys[row])) continue;
        for (int col = 0; col < 3; ++col) {
            if (!(xs[col + 1] > xs[col])) continue;
            out[static_cast<size_t>(n++)] =
                UiSlicePiece{Vec4(xs[col], ys[row], xs[col + 1], ys[row + 1]),
                             Vec4(u(col), v(row), u(col + 1), v(row + 1))};
        }
    }
    return n > 0 ? n : whole();
}

}  // namespace engine
