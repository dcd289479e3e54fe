/*
 * Checks the mapping between screen pixels and canvas units, whose origin is the centre of the
 * screen and whose reference size is 720 x 1280. The table of cases tests the static conversions
 * in both directions and against the matrix form. The fixture tests then go on through an object's
 * parents into its local space, where a screen point first becomes a canvas point and is then
 * taken back through the transforms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"

using engine::Canvas;
using engine::Vec2;

namespace {

struct ConversionCase {
    Vec2 screenSize;
    Vec2 screen;
    Vec2 canvas;
};

// The test library finds this through the argument's namespace, so it must stay beside the struct;
// without it a failing case would be printed as raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.screenSize.x << "x" << c.screenSize.y << " at (" << c.screen.x << ", " << c.screen.y
        << ")";
}

class CanvasConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(CanvasConversion, ScreenPointMapsToCanvasUnitsAndBack) {
    const auto& c = GetParam();
    const Vec2 got = Canvas::screenToCanvas(c.screen, c.screenSize);
    EXPECT_NEAR(got.x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(got.y, c.canvas.y, 1e-3f);
    // Starts from the expected canvas point and not from the result above, so errors in the two
    // directions can't cancel out.
    const Vec2 back = Canvas::canvasToScreen(c.canvas, c.screenSize);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
    // The last component is 1 so that the matrix's translation, which puts the origin at the
    // screen's centre, takes effect.
    const auto m = Canvas::canvasToScreenMatrix(c.screenSize) * engine::Vec4(c.canvas, 0, 1);
    EXPECT_NEAR(m.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(m.y, c.screen.y, 1e-3f);
}

// 540 x 960 scales by 0.75; 1920 x 1080 fits the height (0.84375) and centres the width, so
// the canvas starts at x = 960 - 360 * 0.84375 = 656.25.
INSTANTIATE_TEST_SUITE_P(
    ScreenSizes, CanvasConversion,
    ::testing::Values(ConversionCase{{720, 1280}, {360, 640}, {0, 0}},
                      ConversionCase{{720, 1280}, {0, 0}, {-360, -640}},
                      ConversionCase{{540, 960}, {0, 0}, {-360, -640}},
                      ConversionCase{{540, 960}, {540, 960}, {360, 640}},
                      ConversionCase{{540, 960}, {345, 480}, {100, 0}},
                      ConversionCase{{1920, 1080}, {656.25f, 0}, {-360, -640}},
                      ConversionCase{{1920, 1080}, {1044.375f, 624.375f}, {100, 100}},
                      ConversionCase{{1920, 1080}, {0, 540}, {-960 / 0.84375f, 0}},
                      ConversionCase{{1440, 1280}, {1080, 640}, {360, 0}}));

// The scale is the smaller of width / 720 and height / 1280, so the whole reference area fits. For
// 1080 x 2400 these are 1.5 and 1.875, and 1.5 wins.
TEST(CanvasScale, FitsTheReferenceUniformly) {
    EXPECT_FLOAT_EQ(Canvas::scaleFor({720, 1280}), 1.0f);
    EXPECT_FLOAT_EQ(Canvas::scaleFor({540, 960}), 0.75f);
    EXPECT_FLOAT_EQ(Canvas::scaleFor({1920, 1080}), 0.84375f);
    EXPECT_FLOAT_EQ(Canvas::scaleFor({1080, 2400}), 1.5f);  // a tall phone: width decides
    // A minimised window reports no area; conversions stay finite.
    EXPECT_FLOAT_EQ(Canvas::scaleFor({0, 0}), 1.0f);
    const Vec2 p = Canvas::screenToCanvas({10, 10}, {0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

class CanvasLocalSpace : public uitest::UiFixture {};

TEST_F(CanvasLocalSpace, ScreenPointGoesThroughTheTransformChain) {
    scene.setScreenSize({540, 960});
    auto* parent = scene.createObject("Parent", canvasObject);
    parent->transform().localPosition = {100, 50, 0};
    parent->transform().localScale = {2, 2, 1};
    auto* child = scene.createObject("Child", parent);
    child->transform().localPosition = {10, 0, 0};
    // The canvas object's own transform plays no part.
    canvasObject->transform().localPosition = {999, 999, 0};

    // Child's origin is canvas (120, 50): screen (270 + 90, 480 + 37.5) at scale 0.75.
    const Vec2 screen{360.0f, 517.5f};
    const Vec2 inChild = canvas->screenPointToLocal(*child, screen);
    EXPECT_NEAR(inChild.x, 0.0f, 1e-3f);
    EXPECT_NEAR(inChild.y, 0.0f, 1e-3f);
    // One level up, the same point is (120 - 100) / 2 = 10 along x, which is the child's own
    // position.
    const Vec2 inParent = canvas->screenPointToLocal(*parent, screen);
    EXPECT_NEAR(inParent.x, 10.0f, 1e-3f);
    EXPECT_NEAR(inParent.y, 0.0f, 1e-3f);

    // With a rotation and an uneven scale the local point still round-trips.
    child->transform().localEulerAngles = {0, 0, 90};
    child->transform().localScale = {0.5f, 3.0f, 1.0f};
    // Traced by hand: the scale gives (2.5, -21), the quarter turn (21, 2.5), the child's position
    // (31, 2.5), and the parent's scale and position (162, 55) on the canvas.
    const Vec2 local{5.0f, -7.0f};
    const auto c = canvas->localToCanvas(*child) * engine::Vec4(local, 0, 1);
    const Vec2 back = canvas->screenPointToLocal(*child, canvas->canvasToScreen(Vec2(c)));
    EXPECT_NEAR(back.x, local.x, 1e-3f);
    EXPECT_NEAR(back.y, local.y, 1e-3f);
}

TEST_F(CanvasLocalSpace, ObjectScaledToNothingHasNoLocalPoint) {
    auto* o = panel("Gone", {0, 0}, {100, 100});
    // A scale of zero can't be undone. The infinite result lies outside a rectangle of whatever
    // size, where a zero would have counted as a hit on the centre.
    o->transform().localScale = {0, 0, 1};
    const Vec2 p = canvas->screenPointToLocal(*o, screenAt({0, 0}));
    EXPECT_TRUE(std::isinf(p.x));
    EXPECT_FALSE(scene.ui().hitTest(screenAt({0, 0})));
}

TEST_F(CanvasLocalSpace, CanvasOfFindsTheNearestEnabledCanvas) {
    auto* a = panel("A", {0, 0}, {10, 10});
    auto* b = panel("B", {0, 0}, {10, 10}, a);
    EXPECT_EQ(Canvas::of(*b), canvas);
    auto* outside = scene.createObject("Outside");
    EXPECT_EQ(Canvas::of(*outside), nullptr);
    // This is the only canvas above the panel, so with it disabled the search finds nothing and
    // gives null.
    canvas->setEnabled(false);
    EXPECT_EQ(Canvas::of(*b), nullptr);
}

}  // namespace
