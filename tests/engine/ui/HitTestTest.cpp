#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using engine::Vec2;

namespace {

class UiHitTest : public uitest::UiFixture {};

TEST_F(UiHitTest, TopMostOfOverlappingButtonsGetsTheClick) {
    int a = 0, b = 0;
    auto& back = button("Back", {0, 0}, {300, 300}, a);
    auto& front = button("Front", {100, 0}, {300, 300}, b);

    // The overlap (x in -50..150) belongs to the later sibling; the rest of Back is still Back's.
    EXPECT_EQ(scene.ui().hitTest(screenAt({50, 0})).button, &front);
    EXPECT_EQ(scene.ui().hitTest(screenAt({-120, 0})).button, &back);
    EXPECT_TRUE(scene.ui().click(screenAt({50, 0})));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);

    // A child is drawn after its parent, so it is on top of it; the parent's later sibling is
    // on top of both.
    int c = 0;
    auto& onBack = button("OnBack", {-50, 0}, {100, 100}, c, &back.gameObject());
    EXPECT_EQ(scene.ui().hitTest(screenAt({-120, 0})).button, &back);
    EXPECT_EQ(scene.ui().hitTest(screenAt({-80, 0})).button, &onBack);
    EXPECT_EQ(scene.ui().hitTest(screenAt({-20, 0})).button, &front);
}

TEST_F(UiHitTest, OpaquePanelBlocksTheButtonBehindIt) {
    int clicks = 0;
    button("Play", {0, 0}, {200, 100}, clicks);
    auto* overlay = panel("Overlay", {0, 0}, {720, 1280});

    const auto hit = scene.ui().hitTest(screenAt({0, 0}));
    EXPECT_EQ(hit.object, overlay);
    EXPECT_EQ(hit.button, nullptr);
    EXPECT_FALSE(scene.ui().click(screenAt({0, 0})));
    EXPECT_TRUE(scene.ui().isPointerOverUi(screenAt({0, 0})));
    EXPECT_EQ(clicks, 0);

    // A decorative image that takes no hits lets the click through.
    overlay->getComponent<engine::Image>()->raycastTarget = false;
    EXPECT_TRUE(scene.ui().click(screenAt({0, 0})));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiHitTest, InactiveOrDisabledPanelDoesNotBlock) {
    int clicks = 0;
    auto& play = button("Play", {0, 0}, {200, 100}, clicks);
    auto* holder = scene.createObject("Holder", canvasObject);
    auto* overlay = panel("Overlay", {0, 0}, {720, 1280}, holder);

    holder->setActive(false);  // inactive through its parent
    EXPECT_EQ(scene.ui().hitTest(screenAt({0, 0})).button, &play);
    holder->setActive(true);
    EXPECT_EQ(scene.ui().hitTest(screenAt({0, 0})).button, nullptr);

    overlay->getComponent<engine::Image>()->setEnabled(false);
    EXPECT_EQ(scene.ui().hitTest(screenAt({0, 0})).button, &play);
    overlay->getComponent<engine::Image>()->setEnabled(true);

    holder->addComponent<engine::CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(scene.ui().hitTest(screenAt({0, 0})).button, &play);

    // A destroyed panel stops blocking at once, before it is freed.
    holder->getComponent<engine::CanvasGroup>()->blocksRaycasts = true;
    EXPECT_EQ(scene.ui().hitTest(screenAt({0, 0})).button, nullptr);
    scene.destroy(holder);
    EXPECT_EQ(scene.ui().hitTest(screenAt({0, 0})).button, &play);
}

TEST_F(UiHitTest, ClippedOutChildOfAScrollViewIsNotHit) {
    int behind = 0, inside = 0, outside = 0;
    auto& under = button("Under", {0, -400}, {720, 400}, behind);
    auto* viewObject = scene.createObject("Scroll", canvasObject);
    auto& view = viewObject->addComponent<engine::ScrollView>();
    view.viewportSize = {400, 400};
    view.raycastTarget = false;
    view.content = scene.createObject("Content", viewObject);
    view.contentSize = {400, 1000};
    view.setOffset({0, 0});
    // Content origin is the viewport's top-left (-200, 200); items go down from there.
    auto& first = button("First", {200, -100}, {300, 100}, inside, view.content);
    button("Far", {200, -500}, {300, 100}, outside, view.content);  // canvas y = -300: clipped

    EXPECT_EQ(scene.ui().hitTest(screenAt({0, 100})).button, &first);
    const auto clipped = scene.ui().hitTest(screenAt({0, -300}));
    EXPECT_EQ(clipped.button, &under);
    EXPECT_TRUE(scene.ui().click(screenAt({0, -300})));
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(behind, 1);

    // Scrolled into view, the same item is hit.
    view.setOffset({0, 400});
    EXPECT_EQ(scene.ui().hitTest(screenAt({0, 100})).button->gameObject().name(), "Far");
}

TEST_F(UiHitTest, LabelOnAButtonPassesTheClickUp) {
    int clicks = 0;
    auto& b = button("Button", {0, 0}, {200, 80}, clicks);
    auto* labelObject = scene.createObject("Label", &b.gameObject());
    auto& label = labelObject->addComponent<engine::Text>();
    label.size = {400, 80};  // wider than the button
    label.raycastTarget = true;

    auto hit = scene.ui().hitTest(screenAt({150, 0}));
    EXPECT_EQ(hit.object, labelObject);
    EXPECT_EQ(hit.button, &b);

    // A button that is not interactable swallows the click instead of passing it on.
    int outer = 0;
    auto& card = button("Card", {0, 0}, {600, 600}, outer);
    auto& inner = button("Inner", {0, 0}, {100, 100}, clicks, &card.gameObject());
    inner.interactable = false;
    hit = scene.ui().hitTest(screenAt({0, 0}));
    EXPECT_EQ(hit.object, &inner.gameObject());
    EXPECT_EQ(hit.button, nullptr);
    EXPECT_FALSE(scene.ui().click(screenAt({0, 0})));
    EXPECT_EQ(outer, 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiHitTest, ButtonHitAreaFollowsItsTransformChain) {
    int clicks = 0;
    auto* group = scene.createObject("Group", canvasObject);
    group->transform().localPosition = {200, 300, 0};
    group->transform().localScale = {2, 2, 1};
    auto* o = scene.createObject("Sized", group);
    auto& b = o->addComponent<engine::Button>();  // no Image: its own size is the area
    b.size = {50, 50};
    b.onClick = [&] { ++clicks; };

    EXPECT_EQ(scene.ui().hitTest(screenAt({245, 345})).button, &b);  // 50 units x 2 = 100 wide
    EXPECT_FALSE(scene.ui().hitTest(screenAt({255, 300})));

    group->transform().localEulerAngles = {0, 0, 45};
    // The corner of the unrotated square is now outside the diamond.
    EXPECT_FALSE(scene.ui().hitTest(screenAt({245, 345})));
    EXPECT_EQ(scene.ui().hitTest(screenAt({200, 365})).button, &b);
}

TEST_F(UiHitTest, LaterCanvasAndHigherSortOrderAreOnTop) {
    int low = 0, high = 0;
    auto& under = button("Under", {0, 0}, {200, 200}, low);
    auto* popupCanvas = scene.createObject("Popup");
    auto& popup = popupCanvas->addComponent<engine::Canvas>();
    auto& top = button("Top", {0, 0}, {200, 200}, high, popupCanvas);

    EXPECT_EQ(scene.ui().hitTest(screenAt({0, 0})).button, &top);
    popup.sortOrder = -1;
    EXPECT_EQ(scene.ui().hitTest(screenAt({0, 0})).button, &under);
    popupCanvas->setActive(false);
    popup.sortOrder = 5;
    EXPECT_EQ(scene.ui().hitTest(screenAt({0, 0})).button, &under);
}

}  // namespace
