#include "game/scene/HudArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"

namespace game::art {

namespace {

using engine::Vec2;

// Straight (not premultiplied) alpha, channels 0..1.
struct Rgba {
    float r, g, b, a;
};

constexpr Rgba rgba(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, a};
}

Rgba mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba grey(float v, float a = 1.0f) {
    return {v, v, v, a};
}

// --- Signed distances in pixels, negative inside ---

float sdCircle(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}

float sdBox(Vec2 p, Vec2 c, Vec2 half, float r) {
    const Vec2 q = glm::abs(p - c) - (half - Vec2(r));
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float sdSegment(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Any simple polygon.
float sdPolygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const float ee = glm::dot(e, e);
        if (ee <= 0.0f) continue;  // a repeated point
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / ee, 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Good enough near the edge, which is all the coverage needs.
float sdEllipse(Vec2 p, Vec2 c, Vec2 r) {
    return (glm::length((p - c) / r) - 1.0f) * std::min(r.x, r.y);
}

Vec2 rotate(Vec2 p, float degrees) {
    const float a = degrees * engine::kPi / 180.0f;
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

std::vector<Vec2> mirroredY(std::vector<Vec2> top) {
    // top runs from the axis outward and back; the mirror closes the outline below the axis.
    // Points on the axis are not doubled.
    const size_t n = top.size();
    for (size_t i = n; i-- > 0;) {
        if (top[i].y != 0.0f) top.push_back({top[i].x, -top[i].y});
    }
    return top;
}

using Sdf = std::function<float(Vec2)>;
using Shade = std::function<Rgba(Vec2)>;

// A picture painted shape by shape, origin at its centre, y up, one unit per pixel.
class Painter {
  public:
    Painter(int w, int h)
        : mW(w), mH(h), mPx(static_cast<size_t>(w) * static_cast<size_t>(h), Rgba{1, 1, 1, 0}) {}

    // soft: the width of the edge in pixels (1 is a crisp anti-aliased edge, more is a blur).
    void fill(const Sdf& sdf, const Shade& shade, float soft = 1.0f) {
        for (int y = 0; y < mH; ++y) {
            for (int x = 0; x < mW; ++x) {
                const Vec2 p = at(x, y);
                const float d = sdf(p);
                const float cover = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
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

    std::unique_ptr<engine::Sprite> finish(const std::string& path) {
        bleed();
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
    Vec2 at(int x, int y) const {
        return {static_cast<float>(x) + 0.5f - static_cast<float>(mW) * 0.5f,
                static_cast<float>(mH) * 0.5f - (static_cast<float>(y) + 0.5f)};
    }

    static Rgba over(Rgba a, Rgba b) {
        const float out = b.a + a.a * (1.0f - b.a);
        if (out <= 0.0f) return {b.r, b.g, b.b, 0.0f};
        auto m = [&](float ca, float cb) { return (cb * b.a + ca * a.a * (1.0f - b.a)) / out; };
        return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), out};
    }

    // Transparent pixels take the colour of their drawn neighbours, so that filtering leaves no
    // fringe of a foreign colour round the edges.
    void bleed() {
        std::vector<char> known(mPx.size());
        for (size_t i = 0; i < mPx.size(); ++i)
            known[i] = mPx[i].a > 0.0f;
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<Rgba> next = mPx;
            std::vector<char> nextKnown = known;
            for (int y = 0; y < mH; ++y) {
                for (int x = 0; x < mW; ++x) {
                    const size_t i =
                        static_cast<size_t>(y) * static_cast<size_t>(mW) + static_cast<size_t>(x);
                    if (known[i]) continue;
                    float r = 0, g = 0, b = 0, w = 0;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            if (nx < 0 || ny < 0 || nx >= mW || ny >= mH) continue;
                            const size_t j = static_cast<size_t>(ny) * static_cast<size_t>(mW) +
                                             static_cast<size_t>(nx);
                            if (!known[j]) continue;
                            const float k = std::max(mPx[j].a, 0.05f);
                            r += mPx[j].r * k;
                            g += mPx[j].g * k;
                            b += mPx[j].b * k;
                            w += k;
                        }
                    }
                    if (w > 0.0f) {
                        next[i] = {r / w, g / w, b / w, 0.0f};
                        nextKnown[i] = 1;
                    }
                }
            }
            mPx = std::move(next);
            known = std::move(nextKnown);
        }
    }

    int mW, mH;
    std::vector<Rgba> mPx;
};

const engine::Sprite* cached(const std::string& key,
                             const std::function<std::unique_ptr<engine::Sprite>()>& make) {
    static std::map<std::string, std::unique_ptr<engine::Sprite>> sprites;
    auto it = sprites.find(key);
    if (it == sprites.end()) it = sprites.emplace(key, make()).first;
    return it->second.get();
}

Vec2 halfOf(int w, int h) {
    return {static_cast<float>(w) * 0.5f - 0.5f, static_cast<float>(h) * 0.5f - 0.5f};
}

// Light from above: t runs 0 at the bottom of a shape of half-height h to 1 at its top.
float upness(Vec2 p, float h) {
    return std::clamp(p.y / (2.0f * h) + 0.5f, 0.0f, 1.0f);
}

}  // namespace

const engine::Sprite* roundedRect(int w, int h, int r) {
    const std::string key =
        "rect " + std::to_string(w) + "x" + std::to_string(h) + " r" + std::to_string(r);
    return cached(key, [&] {
        Painter p(w, h);
        const Vec2 half = halfOf(w, h);
        const float rr = std::min(static_cast<float>(r), std::min(half.x, half.y));
        p.fill([&](Vec2 q) { return sdBox(q, {0, 0}, half, rr); }, grey(1.0f));
        return p.finish("code/hud/" + key);
    });
}

const engine::Sprite* card(int w, int h, int r) {
    const std::string key =
        "card " + std::to_string(w) + "x" + std::to_string(h) + " r" + std::to_string(r);
    return cached(key, [&] {
        Painter p(w, h);
        const Vec2 half = halfOf(w, h);
        const float rr = std::min(static_cast<float>(r), std::min(half.x, half.y));
        const float hh = half.y;
        // A lighter top half and a bright rim: tinted dark and translucent it reads as glass.
        p.fill([&](Vec2 q) { return sdBox(q, {0, 0}, half, rr); }, grey(1.0f));
        p.fill(
            [&](Vec2 q) {
                return sdBox(q, {0, 0}, half - Vec2(2.5f), std::max(rr - 2.5f, 0.0f));
            },
            [&](Vec2 q) { return grey(0.78f + 0.12f * upness(q, hh)); });
        p.fill(
            [&](Vec2 q) {
                return std::max(sdBox(q, {0, 0}, half - Vec2(2.5f), std::max(rr - 2.5f, 0.0f)),
                                -q.y + hh * 0.1f);
            },
            grey(1.0f, 0.10f));
        return p.finish("code/hud/" + key);
    });
}

const engine::Sprite* disc(int d) {
    const std::string key = "disc " + std::to_string(d);
    return cached(key, [&] {
        Painter p(d, d);
        const float r = static_cast<float>(d) * 0.5f - 0.5f;
        p.fill([&](Vec2 q) { return sdCircle(q, {0, 0}, r); }, grey(1.0f));
        return p.finish("code/hud/" + key);
    });
}

const engine::Sprite* glow(int d) {
    const std::string key = "glow " + std::to_string(d);
    return cached(key, [&] {
        Painter p(d, d);
        const float r = static_cast<float>(d) * 0.5f;
        p.fill(
            [&](Vec2 q) {
                return sdCircle(q, {0, 0}, r);
            },
            [&](Vec2 q) {
                const float t = std::clamp(1.0f - glm::length(q) / r, 0.0f, 1.0f);
                return grey(1.0f, t * t);
            });
        return p.finish("code/hud/" + key);
    });
}

const engine::Sprite* clockIcon() {
    return cached("clock", [] {
        Painter p(64, 64);
        const Rgba goldTop = rgba(255, 222, 110), goldBottom = rgba(236, 150, 30);
        p.fill([](Vec2 q) { return sdCircle(q, {1, -2}, 27); }, rgba(0, 0, 0, 0.35f), 3.0f);
        p.fill([](Vec2 q) { return sdBox(q, {0, 27}, {6, 5}, 2); }, goldBottom);
        p.fill(
            [](Vec2 q) {
                return sdCircle(q, {0, 0}, 26);
            },
            [&](Vec2 q) { return mix(goldBottom, goldTop, upness(q, 26)); });
        p.fill(
            [](Vec2 q) {
                return sdCircle(q, {0, 0}, 20);
            },
            [](Vec2 q) { return mix(rgba(225, 230, 240), rgba(255, 255, 255), upness(q, 20)); });
        for (int k = 0; k < 4; ++k) {
            const Vec2 a = rotate({0, 16}, 90.0f * static_cast<float>(k)),
                       b = rotate({0, 13}, 90.0f * static_cast<float>(k));
            p.fill([=](Vec2 q) { return sdSegment(q, a, b, 1.5f); }, rgba(120, 124, 150));
        }
        const Rgba hand = rgba(44, 46, 70);
        p.fill([](Vec2 q) { return sdSegment(q, {0, 0}, {0, 14}, 2.2f); }, hand);
        p.fill([](Vec2 q) { return sdSegment(q, {0, 0}, {9, -5}, 2.2f); }, hand);
        p.fill([](Vec2 q) { return sdCircle(q, {0, 0}, 3.5f); }, rgba(230, 70, 60));
        return p.finish("code/hud/clock");
    });
}

const engine::Sprite* crownIcon() {
    return cached("crown", [] {
        Painter p(64, 64);
        const std::vector<Vec2> crown = {{-26, -14}, {26, -14}, {29, 16}, {14, 2},
                                         {0, 22},    {-14, 2},  {-29, 16}};
        const Rgba top = rgba(255, 226, 100), bottom = rgba(240, 156, 30),
                   dark = rgba(196, 110, 20);
        p.fill([&](Vec2 q) { return sdPolygon(q - Vec2(1, -2), crown) - 1.0f; },
               rgba(0, 0, 0, 0.35f), 3.0f);
        p.fill([&](Vec2 q) { return sdPolygon(q, crown) - 1.0f; }, dark);
        p.fill([&](Vec2 q) { return sdPolygon(q, crown) + 1.5f; },
               [&](Vec2 q) { return mix(bottom, top, upness(q, 18)); });
        for (Vec2 tip : {Vec2(-29, 16), Vec2(0, 22), Vec2(29, 16)}) {
            p.fill([=](Vec2 q) { return sdCircle(q, tip, 4.5f); }, dark);
            p.fill([=](Vec2 q) { return sdCircle(q, tip, 3.0f); }, rgba(255, 240, 170));
        }
        p.fill([](Vec2 q) { return sdBox(q, {0, -18}, {27, 6}, 3); }, dark);
        p.fill([](Vec2 q) { return sdBox(q, {0, -17.5f}, {25, 4}, 2); }, bottom);
        p.fill([](Vec2 q) { return sdCircle(q, {0, -17.5f}, 3.2f); }, rgba(230, 60, 70));
        return p.finish("code/hud/crown");
    });
}

const engine::Sprite* starIcon() {
    return cached("star", [] {
        Painter p(64, 64);
        std::vector<Vec2> star;
        for (int k = 0; k < 10; ++k) {
            const float r = k % 2 == 0 ? 29.0f : 13.0f;
            star.push_back(rotate({0, r}, -36.0f * static_cast<float>(k)));
        }
        const Rgba top = rgba(255, 230, 110), bottom = rgba(245, 160, 30),
                   dark = rgba(200, 112, 20);
        p.fill([&](Vec2 q) { return sdPolygon(q - Vec2(1, -2), star) - 1.0f; },
               rgba(0, 0, 0, 0.35f), 3.0f);
        p.fill([&](Vec2 q) { return sdPolygon(q, star) - 1.0f; }, dark);
        p.fill([&](Vec2 q) { return sdPolygon(q, star) + 1.5f; },
               [&](Vec2 q) { return mix(bottom, top, upness(q, 26)); });
        p.fill([&](Vec2 q) { return sdCircle(q, {-5, 6}, 5); }, rgba(255, 250, 220, 0.7f), 3.0f);
        return p.finish("code/hud/star");
    });
}

const engine::Sprite* diamondIcon() {
    return cached("diamond", [] {
        Painter p(64, 64);
        const std::vector<Vec2> gem = {{-28, 8}, {-16, 22}, {16, 22}, {28, 8}, {0, -28}};
        p.fill([&](Vec2 q) { return sdPolygon(q - Vec2(1, -2), gem) - 1.0f; }, rgba(0, 0, 0, 0.35f),
               3.0f);
        p.fill([&](Vec2 q) { return sdPolygon(q, gem) - 1.0f; }, rgba(20, 80, 170));
        p.fill([&](Vec2 q) { return sdPolygon(q, gem) + 1.0f; }, rgba(70, 190, 255));
        const auto facet = [&](std::vector<Vec2> v, Rgba c) {
            p.fill(
                [&gem, v](Vec2 q) { return std::max(sdPolygon(q, v), sdPolygon(q, gem) + 1.0f); },
                c);
        };
        facet({{-28, 8}, {0, 8}, {0, -28}}, rgba(60, 165, 245));
        facet({{0, 8}, {28, 8}, {0, -28}}, rgba(34, 124, 220));
        facet({{-28, 8}, {-16, 22}, {-8, 8}}, rgba(130, 220, 255));
        facet({{-8, 8}, {-16, 22}, {16, 22}, {8, 8}}, rgba(190, 242, 255));
        facet({{8, 8}, {16, 22}, {28, 8}}, rgba(100, 200, 255));
        p.fill(
            [](Vec2 q) {
                return std::min(sdBox(q, {-9, 15}, {1.2f, 5}, 1), sdBox(q, {-9, 15}, {5, 1.2f}, 1));
            },
            rgba(255, 255, 255, 0.9f));
        return p.finish("code/hud/diamond");
    });
}

const engine::Sprite* boltIcon() {
    return cached("bolt", [] {
        Painter p(64, 64);
        const std::vector<Vec2> bolt = {{8, 30}, {-18, -2}, {-3, -2}, {-9, -30}, {19, 6}, {3, 6}};
        p.fill([&](Vec2 q) { return sdPolygon(q - Vec2(1, -2), bolt) - 1.5f; },
               rgba(0, 0, 0, 0.35f), 3.0f);
        p.fill([&](Vec2 q) { return sdPolygon(q, bolt) - 1.5f; }, rgba(214, 110, 14));
        p.fill([&](Vec2 q) { return sdPolygon(q, bolt) + 1.0f; },
               [](Vec2 q) { return mix(rgba(255, 190, 40), rgba(255, 244, 150), upness(q, 30)); });
        return p.finish("code/hud/bolt");
    });
}

const engine::Sprite* videoIcon() {
    return cached("video", [] {
        Painter p(48, 48);
        const Sdf body = [](Vec2 q) {
            return std::min(sdBox(q, {-5, 0}, {14, 11}, 4),
                            sdPolygon(q, {{8, -1}, {21, 9}, {21, -9}, {8, 1}}) - 1.5f);
        };
        // The play mark is cut out of the body, so whatever lies behind shows through it.
        const Sdf play = [](Vec2 q) { return sdPolygon(q, {{-10, 6}, {-10, -6}, {0, 0}}) - 0.5f; };
        p.fill([&](Vec2 q) { return std::max(body(q), -play(q)); }, grey(1.0f));
        return p.finish("code/hud/video");
    });
}

const engine::Sprite* growIcon() {
    return cached("grow", [] {
        Painter p(64, 64);
        const std::vector<Vec2> arrow = {{0, 28},    {26, 3},  {10, 3}, {10, -27},
                                         {-10, -27}, {-10, 3}, {-26, 3}};
        p.fill([&](Vec2 q) { return sdPolygon(q - Vec2(1, -2), arrow) - 1.0f; }, grey(0.0f, 0.3f),
               3.0f);
        p.fill([&](Vec2 q) { return sdPolygon(q, arrow) - 1.0f; },
               [](Vec2 q) { return grey(0.86f + 0.14f * upness(q, 28)); });
        return p.finish("code/hud/grow");
    });
}

const engine::Sprite* guideArrow() {
    return cached("guide", [] {
        Painter p(96, 96);
        const std::vector<Vec2> dart = {{0, 44}, {34, -30}, {0, -14}, {-34, -30}};
        p.fill([&](Vec2 q) { return sdPolygon(q - Vec2(2, -4), dart) - 2.0f; }, grey(0.0f, 0.35f),
               4.0f);
        p.fill([&](Vec2 q) { return sdPolygon(q, dart) - 2.0f; }, grey(0.42f));
        // Two facets split along the middle, lit from the left.
        p.fill([&](Vec2 q) { return std::max(sdPolygon(q, dart) + 2.5f, q.x); },
               [](Vec2 q) { return grey(0.92f + 0.08f * upness(q, 40)); });
        p.fill([&](Vec2 q) { return std::max(sdPolygon(q, dart) + 2.5f, -q.x); },
               [](Vec2 q) { return grey(0.70f + 0.08f * upness(q, 40)); });
        return p.finish("code/hud/guide");
    });
}

const engine::Sprite* plane() {
    return cached("plane", [] {
        Painter p(300, 240);
        const std::vector<Vec2> wing =
            mirroredY({{-34, 0}, {-34, 16}, {-8, 112}, {16, 112}, {26, 16}, {26, 0}});
        const std::vector<Vec2> tail =
            mirroredY({{96, 0}, {96, 8}, {113, 46}, {128, 46}, {132, 8}, {132, 0}});
        const Sdf body = [](Vec2 q) {
            const float front = sdSegment(q, {-104, 0}, {56, 0}, 20);
            const float rear = sdPolygon(q, {{40, 20}, {138, 7}, {138, -7}, {40, -20}}) - 2.0f;
            return std::min(front, rear);
        };
        const Sdf whole = [&](Vec2 q) {
            return std::min({body(q), sdPolygon(q, wing), sdPolygon(q, tail),
                             sdSegment(q, {-130, -46}, {-130, 46}, 4)});
        };
        // Its shadow on the ground far below: soft and off to the lower right.
        p.fill([&](Vec2 q) { return whole(q - Vec2(14, -22)); }, rgba(0, 0, 0, 0.22f), 6.0f);

        const Rgba red = rgba(226, 66, 58), redLight = rgba(250, 110, 96),
                   redDark = rgba(160, 36, 40);
        const auto panel = [&](const std::vector<Vec2>& outline, float reach) {
            p.fill([&](Vec2 q) { return sdPolygon(q, outline); }, redDark);
            p.fill([&](Vec2 q) { return sdPolygon(q, outline) + 2.0f; },
                   [=](Vec2 q) {
                       // The leading edge (toward the nose) catches the light.
                       return mix(redLight, red, std::clamp((q.x + 30.0f) / reach, 0.0f, 1.0f));
                   });
        };
        panel(tail, 30.0f);
        panel(wing, 50.0f);
        // Lines along the wings where the flaps meet.
        for (float s : {1.0f, -1.0f}) {
            p.fill(
                [=](Vec2 q) {
                    return sdSegment(q, {14, 24 * s}, {8, 104 * s}, 1.0f);
                },
                rgba(160, 36, 40, 0.7f));
            p.fill(
                [=](Vec2 q) {
                    return sdBox(q, {-2, 92 * s}, {10, 5}, 2);
                },
                rgba(255, 255, 255, 0.9f));
        }

        p.fill(body, rgba(150, 156, 176));
        p.fill([&](Vec2 q) { return body(q) + 2.0f; },
               [](Vec2 q) {
                   const float across = std::clamp(q.y / 20.0f, -1.0f, 1.0f);
                   return grey(0.98f - 0.22f * across * across - 0.06f * std::max(-across, 0.0f));
               });
        // A red band and the red nose.
        p.fill([&](Vec2 q) { return std::max(body(q) + 2.0f, std::abs(q.x - 30.0f) - 6.0f); }, red);
        p.fill([&](Vec2 q) { return std::max(body(q) + 2.0f, q.x + 104.0f); }, red);
        p.fill([](Vec2 q) { return sdCircle(q, {-124, 0}, 7); }, rgba(90, 90, 104));
        // The cockpit glass with a glint.
        p.fill([](Vec2 q) { return sdBox(q, {-66, 0}, {20, 11}, 11); }, rgba(30, 52, 96));
        p.fill(
            [](Vec2 q) {
                return sdBox(q, {-66, 0}, {17, 8.5f}, 8.5f);
            },
            [](Vec2 q) { return mix(rgba(50, 110, 180), rgba(90, 170, 230), upness(q, 9)); });
        p.fill([](Vec2 q) { return sdBox(q, {-70, 4}, {8, 2}, 2); }, rgba(255, 255, 255, 0.75f));
        // The fin seen from above: a thin ridge on the tail.
        p.fill([](Vec2 q) { return sdSegment(q, {100, 0}, {138, 0}, 3.5f); }, redDark);
        p.fill([](Vec2 q) { return sdSegment(q, {100, 0.5f}, {136, 0.5f}, 2.0f); }, red);
        // The spinning propeller: a faint disc and two blurred blades.
        p.fill(
            [](Vec2 q) {
                return sdEllipse(q, {-132, 0}, {5, 48});
            },
            rgba(200, 205, 220, 0.35f), 2.0f);
        p.fill(
            [](Vec2 q) {
                return sdSegment(q, {-132, -44}, {-132, 44}, 2.5f);
            },
            rgba(70, 70, 84, 0.55f), 2.0f);
        return p.finish("code/hud/plane");
    });
}

const engine::Sprite* holeLogo() {
    return cached("hole", [] {
        Painter p(320, 320);
        p.fill([](Vec2 q) { return sdCircle(q, {0, -8}, 146); }, rgba(0, 0, 0, 0.35f), 10.0f);
        // A candy-striped rim, like the holes in the city.
        p.fill(
            [](Vec2 q) {
                return sdCircle(q, {0, 0}, 146);
            },
            [](Vec2 q) {
                const float a = std::atan2(q.y, q.x);
                const bool stripe = std::fmod(a * 6.0f / engine::kPi + 12.0f, 2.0f) < 1.0f;
                const Rgba base = stripe ? rgba(255, 204, 70) : rgba(255, 238, 170);
                return mix(mix(base, rgba(210, 130, 30), 0.35f), base, upness(q, 146));
            });
        p.fill([](Vec2 q) { return sdCircle(q, {0, 0}, 124); }, rgba(120, 70, 30));
        p.fill(
            [](Vec2 q) {
                return sdCircle(q, {0, 0}, 120);
            },
            [](Vec2 q) {
                const float t = std::clamp(glm::length(q - Vec2(0, 18)) / 130.0f, 0.0f, 1.0f);
                return mix(rgba(6, 7, 14), rgba(44, 48, 82), t * t);
            });
        struct Block {
            Vec2 at;
            float side, turn;
            Rgba colour;
        };
        const Block blocks[] = {{{-46, 34}, 40, 18, rgba(236, 86, 86)},
                                {{40, 58}, 30, -30, rgba(90, 170, 255)},
                                {{18, -8}, 22, 48, rgba(110, 210, 120)},
                                {{-14, -44}, 14, 12, rgba(255, 214, 80)}};
        for (const Block& b : blocks) {
            const float h = b.side * 0.5f;
            const auto local = [b](Vec2 q) { return rotate(q - b.at, -b.turn); };
            p.fill(
                [=](Vec2 q) {
                    return sdBox(local(q - Vec2(3, -5)), {0, 0}, {h, h}, h * 0.2f);
                },
                rgba(0, 0, 0, 0.4f), 4.0f);
            p.fill(
                [=](Vec2 q) {
                    return sdBox(local(q), {0, 0}, {h, h}, h * 0.2f);
                },
                [=](Vec2 q) {
                    return mix(mix(b.colour, rgba(0, 0, 0), 0.25f), b.colour, upness(local(q), h));
                });
            p.fill(
                [=](Vec2 q) {
                    return sdBox(local(q), {0, h * 0.55f}, {h * 0.8f, h * 0.3f}, h * 0.15f);
                },
                rgba(255, 255, 255, 0.25f));
        }
        return p.finish("code/hud/hole");
    });
}

const engine::Sprite* backdrop() {
    return cached("backdrop", [] {
        Painter p(8, 256);
        p.fill([](Vec2) { return -10.0f; },
               [](Vec2 q) { return mix(rgba(24, 26, 56), rgba(74, 92, 176), upness(q, 128)); });
        return p.finish("code/hud/backdrop");
    });
}

}  // namespace game::art
