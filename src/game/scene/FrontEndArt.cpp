/*
 * Paints the front end's substitute pictures in memory from signed distance functions. A public
 * function asks the cache for its key; on the first request the cache runs a lambda that layers
 * shapes on a Painter, back to front, and converts the result to a sprite. Later requests return
 * the same pointer without painting again. The cache owns the sprites, so callers must not delete
 * them. Shapes are given in pixels around the picture's centre with y pointing up.
 */
#include "game/scene/FrontEndArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"

namespace game::frontart {

namespace {

using engine::Vec2;

// Channels run from 0 to 1 and the colour is not multiplied by alpha, which the blending in
// Painter relies on.
struct Rgba {
    float r, g, b, a;
};

// Colour channels are given as 0 to 255 but alpha already as 0 to 1: rgba(0, 0, 0, 0.3f) is black
// at 30 percent.
constexpr Rgba rgba(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, a};
}

Rgba mix(Rgba a, Rgba b, float t) {
    // Gradients may pass a t slightly outside the range; clamping holds them at the end colours.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

constexpr Rgba kWhite{1, 1, 1, 1};

// Signed distances in pixels, negative inside.
float sdCircle(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}

// half is the full half-size with the rounding included: the inner box shrinks by r and the
// distance then grows back by r. With half {30, 22} and r 7, a point 30 to the right of the centre
// gives q = (7, -15), so 7 + 0 - 7 = 0, exactly on the edge. r must not exceed the smaller
// half-side.
float sdBox(Vec2 p, Vec2 c, Vec2 half, float r) {
    const Vec2 q = glm::abs(p - c) - (half - Vec2(r));
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A stroke of half-width r with round ends. a and b must differ, because the projection divides by
// the squared length between them.
float sdSegment(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// A convex polygon given counter-clockwise.
float sdConvex(Vec2 p, const std::vector<Vec2>& v) {
    float d = -1e9f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[i] - v[j];
        // With counter-clockwise points this normal faces outward: an edge running right, (1, 0),
        // gives (0, -1). Clockwise points would turn the shape inside out.
        const Vec2 n = glm::normalize(Vec2(e.y, -e.x));
        // The largest distance to an edge line wins. Beyond a corner this is less than the true
        // distance, so a shape grown by subtracting a constant keeps sharp corners.
        d = std::max(d, glm::dot(p - v[j], n));
    }
    return d;
}

using Sdf = std::function<float(Vec2)>;
using Shade = std::function<Rgba(Vec2)>;

// A picture painted shape by shape, origin at its centre, y up, one unit per pixel.
class Painter {
  public:
    // base: the colour transparent pixels keep, so that filtering leaves no dark fringe.
    Painter(int w, int h, Rgba base = kWhite)
        : mW(w),
          mH(h),
          mPx(static_cast<size_t>(w) * static_cast<size_t>(h), Rgba{base.r, base.g, base.b, 0}) {}

    void fill(const Sdf& sdf, const Shade& shade, float soft = 1.0f) {
        for (int y = 0; y < mH; ++y) {
            for (int x = 0; x < mW; ++x) {
                // Samples are taken at pixel centres, and y is flipped because row 0 is the top:
                // in a 96-pixel picture the first pixel lies at (-47.5, 47.5).
                const Vec2 p{static_cast<float>(x) + 0.5f - static_cast<float>(mW) * 0.5f,
                             static_cast<float>(mH) * 0.5f - (static_cast<float>(y) + 0.5f)};
                // Coverage falls from 1 to 0 across a band soft pixels wide centred on the edge.
                // With soft 1, distances of -0.5, 0 and 0.5 give 1, 0.5 and 0; larger values blur
                // the edge for shadows. soft must be above zero.
                const float cover = std::clamp(0.5f - sdf(p) / soft, 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                Rgba c = shade(p);
                c.a *= cover;
                Rgba& dst =
                    mPx[static_cast<size_t>(y) * static_cast<size_t>(mW) + static_cast<size_t>(x)];
                dst = over(dst, c);
            }
        }
    }
    void fill(const Sdf& sdf, Rgba colour, float soft = 1.0f) {
        fill(
            sdf, [colour](Vec2) { return colour; }, soft);
    }

    // Writes four bytes per pixel in the order red, green, blue, alpha, top row first. Channels
    // are clamped before rounding, so 0.5 becomes 128.
    std::unique_ptr<engine::Sprite> finish(const std::string& path) const {
        auto s = std::make_unique<engine::Sprite>();
        s->path = path;
        s->width = mW;
        s->height = mH;
        s->pixels.resize(mPx.size() * 4);
        auto byte = [](float c) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
        };
        for (size_t i = 0; i < mPx.size(); ++i) {
            s->pixels[i * 4 + 0] = byte(mPx[i].r);
            s->pixels[i * 4 + 1] = byte(mPx[i].g);
            s->pixels[i * 4 + 2] = byte(mPx[i].b);
            s->pixels[i * 4 + 3] = byte(mPx[i].a);
        }
        return s;
    }

  private:
    // Lays b over a. Because colours are stored unmultiplied, the weighted sum is divided by the
    // resulting alpha: half-transparent b over opaque a gives an even blend, and over an empty
    // pixel it keeps exactly b's colour.
    static Rgba over(Rgba a, Rgba b) {
        const float out = b.a + a.a * (1.0f - b.a);
        // Both layers can be fully transparent, as between the beams of rays(), and the division
        // below would then be by zero.
        if (out <= 0.0f) return {b.r, b.g, b.b, 0.0f};
        auto m = [&](float ca, float cb) { return (cb * b.a + ca * a.a * (1.0f - b.a)) / out; };
        return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), out};
    }

    int mW, mH;
    std::vector<Rgba> mPx;
};

// Keys must be unique across all pictures, since a repeated key returns the picture stored first.
// The map holds each sprite through a unique_ptr, so its address stays the same as more are added.
const engine::Sprite* cached(const std::string& key,
                             const std::function<std::unique_ptr<engine::Sprite>()>& make) {
    static std::map<std::string, std::unique_ptr<engine::Sprite>> sprites;
    auto it = sprites.find(key);
    if (it == sprites.end()) it = sprites.emplace(key, make()).first;
    return it->second.get();
}

// Shapes of the icons on a 96-pixel grid, drawn over a soft shadow.
void shadowed(Painter& p, const Sdf& shape, Rgba colour) {
    // Sampling the shape 3 units higher moves its image 3 units down. The shadow goes first so
    // that the shape covers all but its lower fringe.
    p.fill([&](Vec2 q) { return shape(q + Vec2(0, 3)); }, rgba(0, 0, 0, 0.28f), 3.0f);
    p.fill(shape, colour);
}

float sdCross(Vec2 q) {
    // Taking the smaller of two distances joins the shapes. Elsewhere the larger one keeps only
    // their overlap, and a negated distance cuts a shape away.
    return std::min(sdSegment(q, {-24, -24}, {24, 24}, 9), sdSegment(q, {-24, 24}, {24, -24}, 9));
}

float sdTick(Vec2 q) {
    return std::min(sdSegment(q, {-26, 2}, {-8, -18}, 9), sdSegment(q, {-8, -18}, {28, 22}, 9));
}

float sdPadlock(Vec2 q) {
    // The absolute value turns the circle into a ring from radius 11 to 23, and the second term
    // keeps only the part above y = 10.
    const float shackle =
        std::max(std::abs(sdCircle(q, {0, 10}, 17)) - 6.0f, -q.y + 10.0f);  // the arch
    // The legs are as thick as the ring, 12 pixels, and reach from y = 12 down to -4. They overlap
    // both the arch and the body, whose top is at y = 6, so no gap shows.
    const float legs = std::min(sdBox(q, {-17, 4}, {6, 8}, 0), sdBox(q, {17, 4}, {6, 8}, 0));
    return std::min(std::min(shackle, legs), sdBox(q, {0, -16}, {30, 22}, 7));
}

float sdGiftBox(Vec2 q) {
    const float lid = sdBox(q, {0, 6}, {34, 9}, 3);
    const float body = sdBox(q, {0, -18}, {29, 17}, 3);
    const float bow = std::min(sdCircle(q, {-12, 24}, 10), sdCircle(q, {12, 24}, 10));
    return std::min(std::min(lid, body), bow);
}

// A rounded tile lit from above with a rim, in two colours, and an emblem near its foot.
std::unique_ptr<engine::Sprite> tile(const std::string& path, int size, Rgba top, Rgba bottom,
                                     Rgba rim, const Sdf& emblem, Rgba emblemColour) {
    Painter p(size, size, top);
    // For a size of 150, half is 74 and the corner radius 27. The layers below are offset against
    // each other to look lit from above: the rim shows 3 pixels at the top, 5 at the sides and 7
    // at the bottom.
    const float half = static_cast<float>(size) * 0.5f - 1.0f;
    const float radius = static_cast<float>(size) * 0.18f;
    p.fill(
        [&](Vec2 q) {
            return sdBox(q + Vec2(0, 3), {0, 0}, Vec2(half - 2), radius);
        },
        rgba(0, 0, 0, 0.3f), 4.0f);
    p.fill([&](Vec2 q) { return sdBox(q, {0, 2}, Vec2(half - 1, half - 3), radius); }, rim);
    p.fill(
        [&](Vec2 q) {
            return sdBox(q, {0, 4}, Vec2(half - 6, half - 8), radius - 4);
        },
        [&](Vec2 q) { return mix(bottom, top, q.y / (2.0f * half) + 0.5f); });
    // A faint gloss: the face shape again, cut to the part above a quarter of half, which is y =
    // 18.5 on a 150-pixel tile.
    p.fill(
        [&](Vec2 q) {
            return std::max(sdBox(q, {0, 4}, Vec2(half - 6, half - 8), radius - 4),
                            -(q.y - half * 0.25f));
        },
        rgba(255, 255, 255, 0.12f));
    // Tiles without an emblem pass nullptr, which makes an empty function; calling it would throw.
    if (emblem) p.fill(emblem, emblemColour);
    return p.finish(path);
}

}  // namespace

const engine::Sprite* playIcon() {
    return cached("play", [] {
        Painter p(96, 96);
        shadowed(
            p,
            [](Vec2 q) {
                // Subtracting 4 pushes every side of the triangle out by 4 pixels.
                return sdConvex(q, {{-22, -32}, {34, 0}, {-22, 32}}) - 4.0f;
            },
            kWhite);
        return p.finish("code/front/play");
    });
}

const engine::Sprite* closeIcon() {
    return cached("close", [] {
        Painter p(96, 96);
        shadowed(p, sdCross, kWhite);
        return p.finish("code/front/close");
    });
}

const engine::Sprite* shirtIcon() {
    return cached("shirt", [] {
        Painter p(96, 96);
        shadowed(
            p,
            [](Vec2 q) {
                const float body = sdBox(q, {0, -6}, {22, 30}, 4);
                const float sleeves =
                    std::min(sdConvex(q, {{-22, 24}, {-40, 6}, {-30, -6}, {-20, 6}}),
                             sdConvex(q, {{22, 24}, {20, 6}, {30, -6}, {40, 6}}));
                const float collar = sdCircle(q, {0, 28}, 10);
                // The shirt grows by 2 before the collar is cut, so the neckline keeps its radius
                // of 10. The body then ends at y = 26 and the circle dips to 18, leaving a notch 8
                // deep.
                return std::max(std::min(body, sleeves) - 2.0f, -collar);
            },
            kWhite);
        return p.finish("code/front/shirt");
    });
}

const engine::Sprite* lockIcon() {
    return cached("lock", [] {
        // The base colour matches the padlock, so filtered edges blend towards gold and not white.
        Painter p(96, 96, rgba(255, 206, 70));
        shadowed(p, sdPadlock, rgba(255, 206, 70));
        p.fill(
            [](Vec2 q) {
                return std::min(sdCircle(q, {0, -12}, 6), sdBox(q, {0, -22}, {3, 8}, 1));
            },
            rgba(150, 96, 20));
        return p.finish("code/front/lock");
    });
}

const engine::Sprite* checkIcon() {
    return cached("check", [] {
        Painter p(96, 96, rgba(70, 200, 100));
        shadowed(
            p,
            [](Vec2 q) {
                // The radius of 42 leaves room in the 96-pixel square for the shadow, which fades
                // out by y = -46.5.
                return sdCircle(q, {0, 0}, 42);
            },
            rgba(70, 200, 100));
        p.fill(sdTick, kWhite);
        return p.finish("code/front/check");
    });
}

const engine::Sprite* calendarIcon() {
    return cached("calendar", [] {
        Painter p(96, 96);
        shadowed(
            p,
            [](Vec2 q) {
                return sdBox(q, {0, -4}, {38, 36}, 8);
            },
            kWhite);
        p.fill(
            [](Vec2 q) {
                // The page shape cut at y = 14 gives the red header, so its upper corners follow
                // the page's rounding.
                return std::max(sdBox(q, {0, -4}, {38, 36}, 8), -(q.y - 14));
            },
            rgba(236, 72, 72));
        for (float x : {-18.0f, 18.0f})
            p.fill([x](Vec2 q) { return sdBox(q, {x, 32}, {5, 10}, 3); }, rgba(90, 90, 110));
        // Scaling the point by 1.5 shrinks the tick to two thirds, and the offset moves it below
        // the header. Dividing the distance by 1.5 turns it back into pixels, which keeps the edge
        // equally sharp.
        p.fill([](Vec2 q) { return sdTick(q * 1.5f + Vec2(0, 26)) / 1.5f; }, rgba(60, 170, 90));
        return p.finish("code/front/calendar");
    });
}

const engine::Sprite* levelTile(int state) {
    static const std::array<const char*, 5> kNames{"locked", "next", "passed", "reward_next",
                                                   "reward_passed"};
    // Clamping comes before both the name lookup and the cache key, so an out-of-range state
    // cannot index past the names and shares the picture of the nearest valid one.
    state = std::clamp(state, 0, 4);
    return cached(std::string("level ") + kNames[static_cast<size_t>(state)], [state] {
        const std::string path =
            std::string("code/front/level_") + kNames[static_cast<size_t>(state)];
        // The emblem sits in the lower part, under the number.
        auto at = [](const Sdf& shape, float scale, Vec2 c) {
            // The point is divided by scale and the distance multiplied back, so edges stay one
            // pixel soft at any size: at 0.4 the padlock's half-width of 30 becomes 12. The shape
            // is captured by copy, because the returned function outlives the argument.
            return [shape, scale, c](Vec2 q) { return shape((q - c) / scale) * scale; };
        };
        switch (state) {
            case 0:
                return tile(path, 150, rgba(120, 132, 170), rgba(82, 92, 130), rgba(60, 66, 96),
                            at(sdPadlock, 0.4f, {50, 50}), rgba(210, 216, 236));
            case 1:
                return tile(path, 150, rgba(120, 226, 110), rgba(40, 170, 80), rgba(24, 120, 60),
                            nullptr, kWhite);
            case 2:
                return tile(path, 150, rgba(90, 190, 255), rgba(40, 120, 230), rgba(28, 80, 170),
                            at(sdTick, 0.45f, {50, 50}), rgba(255, 230, 110));
            case 3:
                return tile(path, 150, rgba(255, 220, 90), rgba(246, 150, 30), rgba(190, 100, 20),
                            at(sdGiftBox, 0.85f, {0, 6}), rgba(236, 60, 80));
            default:
                return tile(path, 150, rgba(250, 170, 110), rgba(220, 110, 70), rgba(160, 70, 50),
                            at(sdGiftBox, 0.85f, {0, 6}), rgba(255, 236, 180));
        }
    });
}

const engine::Sprite* skinTile(int kind) {
    // After clamping, only kind 4 reaches the default branch below.
    kind = std::clamp(kind, 0, 4);
    return cached("skin tile " + std::to_string(kind), [kind] {
        const std::string path = "code/front/skin_tile_" + std::to_string(kind);
        switch (kind) {
            case 0:
                return tile(path, 116, rgba(236, 242, 255), rgba(190, 204, 240),
                            rgba(140, 156, 206), nullptr, kWhite);
            case 1:
                return tile(path, 116, rgba(255, 236, 150), rgba(255, 190, 60), rgba(230, 130, 20),
                            nullptr, kWhite);
            case 2:
                return tile(path, 116, rgba(120, 150, 210), rgba(70, 96, 160), rgba(46, 62, 116),
                            nullptr, kWhite);
            case 3:
                return tile(path, 116, rgba(200, 130, 250), rgba(140, 70, 210), rgba(96, 40, 160),
                            nullptr, kWhite);
            default:
                return tile(path, 116, rgba(255, 206, 110), rgba(226, 140, 40), rgba(170, 96, 20),
                            nullptr, kWhite);
        }
    });
}

const engine::Sprite* ribbon() {
    return cached("ribbon", [] {
        Painter p(480, 110, rgba(255, 200, 60));
        const auto band = [](Vec2 q) { return sdBox(q, {0, 6}, {190, 40}, 10); };
        const auto tails = [](Vec2 q) {
            return std::min(
                sdConvex(q, {{-236, -16}, {-170, -16}, {-170, 40}, {-236, 40}, {-210, 12}}),
                sdConvex(q, {{170, -16}, {236, -16}, {210, 12}, {236, 40}, {170, 40}}));
        };
        // Band and tails cast their shadow as one joined shape; two separate fills would darken
        // the places where they overlap.
        p.fill([&](Vec2 q) { return std::min(band(q), tails(q)); }, rgba(0, 0, 0, 0.3f), 5.0f);
        p.fill(tails, rgba(214, 120, 24));
        // Painted after the tails to hide their inner ends, which start at x = 170 while the band
        // runs to 190.
        p.fill(band, [](Vec2 q) {
            // The gradient reaches full gold at y = 40, a little below the band's top at 46, where
            // mix clamps it.
            return mix(rgba(246, 150, 30), rgba(255, 214, 90), q.y / 80.0f + 0.5f);
        });
        p.fill([&](Vec2 q) { return std::max(band(q), -(q.y - 20)); }, rgba(255, 255, 255, 0.18f));
        return p.finish("code/front/ribbon");
    });
}

const engine::Sprite* rays() {
    // Soft enough to be drawn a few times its size.
    return cached("rays", [] {
        Painter p(256, 256);
        p.fill([](Vec2 q) { return glm::length(q) - 127.0f; },
               [](Vec2 q) {
                   const float r = glm::length(q);
                   const float a = std::atan2(q.y, q.x);
                   // The absolute cosine of six times the angle peaks twelve times around the
                   // circle, giving twelve beams; the sixth power narrows them.
                   const float beam = std::pow(std::abs(std::cos(a * 6.0f)), 6.0f);
                   // The light dies out exactly at the disc's edge. It is squared below, so
                   // halfway out a beam's centre has an alpha of 0.25.
                   const float fade = std::clamp(1.0f - r / 127.0f, 0.0f, 1.0f);
                   // Only alpha varies while the colour stays white, so the dim parts do not turn
                   // grey.
                   return Rgba{1, 1, 1, beam * fade * fade};
               });
        return p.finish("code/front/rays");
    });
}

}  // namespace game::frontart
