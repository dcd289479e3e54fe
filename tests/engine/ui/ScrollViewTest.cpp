#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "UiFixture.h"
#include "engine/ui/ScrollView.h"

using engine::Vec2;

namespace {

struct ClampCase {
    Vec2 viewport;
    Vec2 content;
    bool horizontal;
    Vec2 asked;
    Vec2 got;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << "content " << c.content.x << "x" << c.content.y << " asked " << c.asked.x << ", "
        << c.asked.y;
}

class ScrollViewClamp : public uitest::UiFixture,
                        public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ScrollViewClamp, OffsetStaysWithinTheContent) {
    const auto& c = GetParam();
    auto* o = scene.createObject("Scroll", canvasObject);
    auto& view = o->addComponent<engine::ScrollView>();
    view.viewportSize = c.viewport;
    view.contentSize = c.content;
    view.horizontal = c.horizontal;
    view.content = scene.createObject("Content", o);
    view.setOffset(c.asked);
    EXPECT_FLOAT_EQ(view.offset().x, c.got.x);
    EXPECT_FLOAT_EQ(view.offset().y, c.got.y);
    // The content's top-left sits at the viewport's top-left, moved by the offset.
    const auto& p = view.content->transform().localPosition;
    EXPECT_FLOAT_EQ(p.x, -c.viewport.x * 0.5f - c.got.x);
    EXPECT_FLOAT_EQ(p.y, c.viewport.y * 0.5f + c.got.y);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollViewClamp,
    ::testing::Values(ClampCase{{400, 600}, {400, 1000}, false, {0, 150}, {0, 150}},
                      ClampCase{{400, 600}, {400, 1000}, false, {0, -50}, {0, 0}},
                      ClampCase{{400, 600}, {400, 1000}, false, {0, 5000}, {0, 400}},
                      ClampCase{{400, 600}, {400, 1000}, false, {80, 100}, {0, 100}},  // no x
                      ClampCase{{400, 600}, {900, 1000}, true, {800, 100}, {500, 100}},
                      ClampCase{{400, 600}, {300, 200}, true, {50, 50}, {0, 0}},  // fits: no scroll
                      ClampCase{{400, 600}, {400, 1000}, false, {0, kNaN}, {0, 0}}));

class ScrollViewDrag : public uitest::UiFixture {
  protected:
    engine::ScrollView* view = nullptr;
    int clicks = 0;

    ScrollViewDrag() {
        auto* o = scene.createObject("Scroll", canvasObject);
        o->transform().localPosition = {0, -100, 0};
        view = &o->addComponent<engine::ScrollView>();
        view->viewportSize = {600, 800};
        view->contentSize = {600, 2000};
        view->content = scene.createObject("Content", o);
        // First row: content (300, -100) is canvas (0, 200).
        button("Item", {300, -100}, {500, 150}, clicks, view->content);
        scene.runFrame(uitest::kDt);
    }
};

TEST_F(ScrollViewDrag, DragScrollsWithTheFingerAndCancelsTheClick) {
    drag({{0, 200}, {0, 250}, {0, 350}});
    EXPECT_FLOAT_EQ(view->offset().y, 150.0f);
    EXPECT_EQ(clicks, 0);
    // The item moved with the content (now y 275..425, cut at the viewport's top, 300).
    EXPECT_FALSE(scene.ui().hitTest(screenAt({0, 200})).button);
    EXPECT_TRUE(scene.ui().hitTest(screenAt({0, 290})).button);
    EXPECT_FALSE(scene.ui().hitTest(screenAt({0, 350})).button);

    drag({{0, 250}, {0, 150}});  // back down
    EXPECT_FLOAT_EQ(view->offset().y, 50.0f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewDrag, SmallWobbleIsStillAClick) {
    drag({{0, 200}, {4, 205}, {3, 208}});  // under the threshold
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(view->offset().y, 0.0f);
}

TEST_F(ScrollViewDrag, DragPastTheEndsClampsAndDragOutsideDoesNothing) {
    drag({{0, 200}, {0, 0}, {0, -400}});  // pulling the top down
    EXPECT_FLOAT_EQ(view->offset().y, 0.0f);
    drag({{0, -400}, {0, 500}});  // from the bottom of the viewport, far up
    EXPECT_FLOAT_EQ(view->offset().y, 900.0f);
    drag({{0, 500}, {0, 600}, {0, 300}});  // starts above the viewport (top at y = 300)
    EXPECT_FLOAT_EQ(view->offset().y, 900.0f);

    // On a smaller screen the drag is measured in canvas units, not pixels.
    scene.setScreenSize({540, 960});
    view->setOffset({0, 0});
    drag({{0, 200}, {0, 300}});
    EXPECT_NEAR(view->offset().y, 100.0f, 1e-3f);
}

TEST_F(ScrollViewDrag, ContentSizeShrinkReclampsNextFrame) {
    view->setOffset({0, 1000});
    view->contentSize = {600, 1000};
    scene.runFrame(uitest::kDt);
    EXPECT_FLOAT_EQ(view->offset().y, 200.0f);
}

}  // namespace
