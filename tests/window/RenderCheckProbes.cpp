/*
 * Reads colours out of drawn frames and checks the render-check scene by sampling chosen spots. A
 * picture's bytes run from the top row down while callers count y from the bottom, so the reading
 * and cropping code converts between the two. The scene check projects world points through the
 * camera and canvas points through the canvas mapping, then compares the pixels there with loose
 * colour tests. Flat areas are read at one pixel; text and sprite details are searched for in a
 * small box, since their exact pixels can shift.
 */
#include "RenderCheckProbes.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"

namespace windowtest {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

Color Picture::at(int x, int y) const {
    // Points outside read the nearest edge pixel, so probes near a border stay in range. The
    // picture must hold at least one pixel, or the clamp's upper bound falls below its lower one.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // Flips y to the stored row: in a 540 x 960 picture (0, 0) is row 959, so its red byte is at
    // 959 * 540 * 3 = 1553580.
    const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
    return {rgb[i] / 255.0f, rgb[i + 1] / 255.0f, rgb[i + 2] / 255.0f, 1.0f};
}

Picture Picture::loadPng(const std::string& file) {
    Picture p;
    int n = 0;
    // The last argument asks for three channels whatever the file holds, which the size computed
    // below relies on; n only receives the file's own count.
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &n, 3);
    // A file that can't be loaded gives a picture with empty rgb and no test failure here, so the
    // caller has to check.
    if (!data) return p;
    p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    return p;
}

// A negative width or height gives an empty picture. Parts reaching past the border are filled
// with repeated edge pixels, because at() clamps.
Picture Picture::crop(int x, int y, int w, int h) const {
    Picture p;
    p.width = std::max(0, w);
    p.height = std::max(0, h);
    p.rgb.reserve(static_cast<size_t>(p.width) * p.height * 3);
    for (int row = p.height - 1; row >= 0; --row)  // stored top-down
        for (int col = 0; col < p.width; ++col) {
            const Color c = at(x + col, y + row);
            // Rounding brings back the original byte after at() divided it by 255; plain
            // truncation could land one lower.
            for (float v : {c.r, c.g, c.b})
                p.rgb.push_back(static_cast<std::uint8_t>(std::lround(v * 255.0f)));
        }
    return p;
}

namespace {

std::string describe(const Color& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return buf;
}

// True when some pixel in the box around centre passes the test.
bool anyNear(const Picture& p, Vec2 centre, int rx, int ry,
             const std::function<bool(Color)>& test) {
    // Both ends are included, so radii of 30 and 10 search 61 x 21 pixels.
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x)
            if (test(p.at(static_cast<int>(centre.x) + x, static_cast<int>(centre.y) + y)))
                return true;
    return false;
}

bool white(Color c) {
    return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}
bool yellowish(Color c) {
    return c.r > 0.85f && c.g > 0.7f && c.b < 0.5f;
}
// Compares channels with each other rather than with a fixed brightness: (0.2, 0.4, 0.2) passes,
// while the brighter but paler (0.8, 0.9, 0.8) does not.
bool greenish(Color c) {
    return c.g > c.r + 0.15f && c.g > c.b + 0.15f;
}
bool reddish(Color c) {
    return c.r > 0.55f && c.r > c.g + 0.3f && c.r > c.b + 0.3f;
}

}  // namespace

void expectRenderCheckPicture(const Picture& pic, engine::Scene& scene,
                              const app::RenderCheckRefs& refs) {
    // A failed ASSERT returns from this function only; the caller carries on unless it checks for
    // the failure itself.
    ASSERT_GT(pic.width, 0);
    ASSERT_EQ(pic.rgb.size(), static_cast<size_t>(pic.width) * pic.height * 3);
    const Vec2 size(static_cast<float>(pic.width), static_cast<float>(pic.height));
    // Set before any world point is projected, so that the results are pixels of this picture.
    scene.setScreenSize(size);
    const engine::Camera& cam = *refs.camera;
    auto world = [&](Vec3 w) {
        const Vec3 s = cam.worldToScreenPoint(w);
        return Vec2(s.x, s.y);
    };
    auto canvas = [&](Vec2 c) { return engine::Canvas::canvasToScreen(c, size); };
    auto px = [&](Vec2 s) { return pic.at(static_cast<int>(s.x), static_cast<int>(s.y)); };

    // Not blank: a real picture has many colours.
    std::set<std::uint32_t> colours;
    // Steps 21 bytes, which is every seventh pixel, and packs each into one 24-bit key for the
    // set.
    for (size_t i = 0; i + 2 < pic.rgb.size(); i += 3 * 7)
        colours.insert((pic.rgb[i] << 16) | (pic.rgb[i + 1] << 8) | pic.rgb[i + 2]);
    EXPECT_GT(colours.size(), 50u);

    const Color ground = px(world(Vec3(4.5f, 0.0f, 0.5f)));
    EXPECT_TRUE(greenish(ground)) << "ground " << describe(ground);

    const Color redTop = px(world(Vec3(-2.2f, 1.5f, 2.1f)));
    EXPECT_TRUE(reddish(redTop)) << "red box " << describe(redTop);

    const Color blue = px(world(Vec3(2.2f, 1.0f, 1.75f)));
    EXPECT_GT(blue.b, blue.r + 0.3f) << "blue box " << describe(blue);

    // The see-through box is nearer than the red one: through it the red still shows, lightened.
    const Color throughGlass = px(world(Vec3(-2.2f, 0.4f, 0.75f)));
    EXPECT_GT(throughGlass.r, throughGlass.g + 0.1f)
        << "red behind glass " << describe(throughGlass);
    // Compared with the bare red top read above: red alone would also pass if the glass were not
    // drawn at all.
    EXPECT_GT(throughGlass.g, redTop.g + 0.1f) << "glass tints " << describe(throughGlass);
    const Color groundThroughGlass = px(world(Vec3(-3.2f, 0.0f, -0.3f)));
    // The glass can narrow green's lead below the 0.15 that greenish() wants, so any lead over red
    // is enough.
    EXPECT_TRUE(greenish(groundThroughGlass) || groundThroughGlass.g > groundThroughGlass.r)
        << describe(groundThroughGlass);
    EXPECT_GT(groundThroughGlass.r, ground.r + 0.1f) << "glass over ground is lighter";

    // One of the direct-drawn instanced boxes, on top of its face.
    const Color inst = px(world(Vec3(0.3f, 0.36f, 10.3f)));
    EXPECT_TRUE(inst.r > 0.6f && inst.r > inst.g && inst.g > inst.b)
        << "instance " << describe(inst);

    // World labels face the camera over their boxes.
    EXPECT_TRUE(anyNear(pic, world(Vec3(2.2f, 2.7f, 2.5f)), 30, 10, white)) << "English label";
    EXPECT_TRUE(anyNear(pic, world(Vec3(-2.2f, 2.6f, 1.5f)), 60, 12, yellowish)) << "Chinese label";

    // The canvas, wherever the window puts it.
    const Color panel = px(canvas(Vec2(-330.0f, 620.0f)));
    EXPECT_TRUE(panel.b > panel.r && panel.r < 0.3f && panel.g < 0.3f)
        << "panel " << describe(panel);
    EXPECT_TRUE(anyNear(pic, canvas(Vec2(0.0f, 600.0f)), 40, 12, white)) << "title";
    EXPECT_TRUE(anyNear(pic, canvas(Vec2(0.0f, 535.0f)), 60, 10, yellowish)) << "Chinese caption";
    const Color button = px(canvas(Vec2(-140.0f, -520.0f)));
    EXPECT_TRUE(button.r > 0.9f && button.g > 0.35f && button.g < 0.65f && button.b < 0.25f)
        << "button " << describe(button);
    EXPECT_TRUE(anyNear(pic, canvas(Vec2(0.0f, -520.0f)), 20, 10, white)) << "button label";
    EXPECT_TRUE(anyNear(pic, canvas(Vec2(-250.0f, -330.0f)), 40, 40, white)) << "sprite light";
    // Searches the same box as the light probe, so the sprite must show both of its colours; a
    // plain white block would fail here.
    EXPECT_TRUE(anyNear(pic, canvas(Vec2(-250.0f, -330.0f)), 40, 40, [](Color c) {
        return c.b > 0.6f && c.r < 0.3f;
    })) << "sprite dark";
    EXPECT_TRUE(anyNear(pic, canvas(Vec2(250.0f, -330.0f)), 40, 12, white)) << "clock";

    // The scroll view shows two of its three rows; the third is clipped away.
    const Color row0 = px(canvas(Vec2(0.0f, -290.0f)));
    const Color row1 = px(canvas(Vec2(0.0f, -370.0f)));
    // One more 80-unit step down, where a third row would be; green there means the background
    // shows instead.
    const Color below = px(canvas(Vec2(0.0f, -450.0f)));
    EXPECT_TRUE(row0.r > 0.8f && row0.g < 0.45f) << "row 0 " << describe(row0);
    EXPECT_TRUE(row1.b > 0.8f && row1.r < 0.45f) << "row 1 " << describe(row1);
    EXPECT_TRUE(greenish(below)) << "clipped row shows " << describe(below);
}

}  // namespace windowtest
