#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Bar.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text3D.h"

using engine::UiDrawItem;
using engine::Vec2;
using engine::Vec4;

namespace {

class UiDrawList : public uitest::UiFixture {
  protected:
    engine::UiDrawList list;

    std::vector<std::string> names() {
        scene.ui().buildDrawList(list);
        std::vector<std::string> out;
        for (const auto& item : list) {
            out.push_back(item.object->name() +
                          (item.kind == UiDrawItem::Kind::Text ? ":text" : ":image"));
        }
        return out;
    }

    Vec2 corner(const UiDrawItem& item, float x, float y) {
        return Vec2(item.canvasMatrix * Vec4(x, y, 0, 1));
    }
};

TEST_F(UiDrawList, ItemsComeInHierarchyPreOrderCanvasByCanvas) {
    auto* back = panel("Back", {0, 0}, {720, 1280});
    auto* title = scene.createObject("Title", back);
    title->addComponent<engine::Text>().text = "Devour";
    auto* bar = scene.createObject("Bar", back);
    bar->addComponent<engine::Bar>().setFill(0.5f);
    auto* name = panel("Name", {0, -100}, {400, 80});
    name->addComponent<engine::InputField>().placeholder = "Input your name...";
    auto* empty = scene.createObject("EmptyLabel", canvasObject);
    empty->addComponent<engine::Text>();  // no text, no item

    auto* hudObject = scene.createObject("Hud");
    hudObject->addComponent<engine::Canvas>().sortOrder = -1;  // under the menu
    panel("Score", {0, 600}, {200, 60}, hudObject);

    EXPECT_EQ(names(),
              (std::vector<std::string>{"Score:image", "Back:image", "Title:text", "Bar:image",
                                        "Bar:image", "Name:image", "Name:text"}));

    // Inactive objects and disabled widgets draw nothing; neither does a disabled canvas.
    title->setActive(false);
    name->getComponent<engine::Image>()->setEnabled(false);
    hudObject->getComponent<engine::Canvas>()->setEnabled(false);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Back:image", "Bar:image", "Bar:image", "Name:text"}));
}

TEST_F(UiDrawList, AlphaOfNestedGroupsMultipliesIntoTheColours) {
    auto* outer = panel("Outer", {0, 0}, {400, 400});
    outer->getComponent<engine::Image>()->color = {1, 0, 0, 0.8f};
    outer->addComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto* inner = panel("Inner", {0, 0}, {100, 100}, outer);
    inner->addComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& label = scene.createObject("Label", inner)->addComponent<engine::Text>();
    label.text = "x";
    label.color = {0, 0, 1, 1};

    scene.ui().buildDrawList(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FLOAT_EQ(list[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(list[0].color.r, 1.0f);  // only alpha is touched
    EXPECT_FLOAT_EQ(list[1].color.a, 0.25f);
    EXPECT_FLOAT_EQ(list[2].color.a, 0.25f);

    // A group at zero hides its subtree from drawing, not from the hit test.
    outer->getComponent<engine::CanvasGroup>()->alpha = 0.0f;
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(scene.ui().hitTest(screenAt({0, 0})).object, inner);
}

TEST_F(UiDrawList, ImageAndBarRectanglesAreResolvedOnTheCanvas) {
    auto* group = scene.createObject("Group", canvasObject);
    group->transform().localPosition = {100, 200, 0};
    group->transform().localScale = {2, 2, 1};
    auto& bar = scene.createObject("Bar", group)->addComponent<engine::Bar>();
    bar.size = {200, 20};
    bar.setFill(0.25f);

    scene.ui().buildDrawList(list);
    ASSERT_EQ(list.size(), 2u);
    // Background: 400 x 40 centred on (100, 200).
    EXPECT_EQ(corner(list[0], -0.5f, -0.5f), Vec2(-100, 180));
    EXPECT_EQ(corner(list[0], 0.5f, 0.5f), Vec2(300, 220));
    // Fill: the left quarter, with the sprite cropped to match.
    EXPECT_EQ(corner(list[1], -0.5f, -0.5f), Vec2(-100, 180));
    EXPECT_EQ(corner(list[1], 0.5f, 0.5f), Vec2(0, 220));
    EXPECT_FLOAT_EQ(list[1].uvRect.z, 0.25f);

    bar.setFill(0.0f);
    scene.ui().buildDrawList(list);
    EXPECT_EQ(list.size(), 1u);  // an empty bar has no fill item
}

TEST(UiBar, FillIsClampedToZeroToOne) {
    engine::Bar bar;
    for (auto [in, out] :
         std::vector<std::pair<float, float>>{{0.3f, 0.3f},
                                              {1.5f, 1.0f},
                                              {-0.2f, 0.0f},
                                              {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                              {std::numeric_limits<float>::infinity(), 1.0f}}) {
        bar.setFill(in);
        EXPECT_FLOAT_EQ(bar.fill(), out) << in;
    }
}

TEST_F(UiDrawList, ScrollViewContentCarriesTheViewportClip) {
    auto* viewObject = scene.createObject("Scroll", canvasObject);
    viewObject->transform().localPosition = {0, -100, 0};
    // The scroll view's own frame is not clipped by its viewport, only what lies under it.
    viewObject->addComponent<engine::Image>().size = {420, 620};
    auto& view = viewObject->addComponent<engine::ScrollView>();
    view.viewportSize = {400, 600};
    view.content = scene.createObject("Content", viewObject);
    view.contentSize = {400, 1000};
    view.setOffset({0, 0});
    panel("Row", {200, -50}, {380, 100}, view.content);

    scene.ui().buildDrawList(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].clip);
    EXPECT_TRUE(list[1].clip);
    EXPECT_EQ(list[1].clipRect, Vec4(-200, -400, 200, 200));
    EXPECT_EQ(corner(list[1], 0, 0), Vec2(0, 150));
}

TEST_F(UiDrawList, NestedCanvasIsDrawnOnItsOwn) {
    panel("Under", {0, 0}, {100, 100});
    auto* inner = scene.createObject("Inner", canvasObject);
    inner->transform().localPosition = {300, 0, 0};  // a canvas ignores its own transform
    inner->addComponent<engine::Canvas>().sortOrder = 1;
    auto* item = panel("InInner", {0, 0}, {10, 10}, inner);
    panel("Over", {0, 0}, {100, 100});

    EXPECT_EQ(names(), (std::vector<std::string>{"Under:image", "Over:image", "InInner:image"}));
    EXPECT_EQ(corner(list[2], 0, 0), Vec2(0, 0));
    EXPECT_EQ(scene.ui().hitTest(screenAt({0, 0})).object, item);
}

TEST_F(UiDrawList, LabelsInTheWorldAreListedApart) {
    auto* hole = scene.createObject("Hole");
    hole->transform().localPosition = {5, 0, 3};
    auto* nameObject = scene.createObject("Name", hole);
    nameObject->transform().localPosition = {0, 2, 0};
    auto& label = nameObject->addComponent<engine::Text3D>();
    label.text = "Player";
    label.height = 0.5f;
    scene.createObject("Blank")->addComponent<engine::Text3D>();

    std::vector<engine::Text3DItem> labels;
    scene.ui().buildLabelList(labels);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "Player");
    EXPECT_EQ(labels[0].position, engine::Vec3(5, 2, 3));
    EXPECT_FLOAT_EQ(labels[0].height, 0.5f);
    EXPECT_TRUE(names().empty());  // not on any canvas

    hole->setActive(false);
    scene.ui().buildLabelList(labels);
    EXPECT_TRUE(labels.empty());
    hole->setActive(true);
    scene.destroy(hole);
    scene.runFrame(uitest::kDt);
    scene.ui().buildLabelList(labels);
    EXPECT_TRUE(labels.empty());
}

}  // namespace

// A label grows and shrinks with its objects like an image does, so a pop-in animation that
// scales a panel scales its text too; rotation alone leaves the size alone.
TEST_F(UiDrawList, TextSizeFollowsTheScaleOfItsObjects) {
    auto* outer = panel("Outer", {0, 0}, {400, 400});
    outer->transform().localScale = {2, 2, 1};
    auto* inner = scene.createObject("Inner", outer);
    inner->transform().localScale = {1.5f, 1.5f, 1};
    inner->transform().localEulerAngles = {0, 0, 30};
    auto& label = inner->addComponent<engine::Text>();
    label.text = "10";
    label.fontSize = 40;

    scene.ui().buildDrawList(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NEAR(list[1].fontSize, 120.0f, 1e-3f);
    inner->transform().localScale = {1, 1, 1};
    outer->transform().localScale = {1, 1, 1};
    scene.ui().buildDrawList(list);
    EXPECT_NEAR(list[1].fontSize, 40.0f, 1e-3f);
}
