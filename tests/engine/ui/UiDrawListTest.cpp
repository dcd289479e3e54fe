/*
 * Checks what the UI hands to the renderer: a flat list of image and text items in paint order, a
 * separate list of world labels, and the pieces a bordered sprite is cut into. Tests build widgets
 * on the fixture's canvas, call a build function and compare the items with positions worked out
 * by hand. A list is a snapshot, so it has to be built again after a widget changes. The
 * nine-slice tests need no scene and feed hand-made items straight to the slicing function.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Resources.h"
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
    // Shared by names() and the test bodies: after a call to names() it holds the items just
    // named, so a test can go on to index it without building again.
    engine::UiDrawList list;

    // Rebuilds the list and turns each item into "object:kind". Anything that is not text is
    // reported as an image, so a partly filled bar shows up as two images under one name,
    // background first and then fill.
    std::vector<std::string> names() {
        scene.ui().buildDrawList(list);
        std::vector<std::string> out;
        for (const auto& item : list) {
            out.push_back(item.object->name() +
                          (item.kind == UiDrawItem::Kind::Text ? ":text" : ":image"));
        }
        return out;
    }

    // Maps a point of the item's unit rectangle to the canvas. The rectangle runs from -0.5 to 0.5
    // on both axes, so (-0.5, -0.5) is the bottom left corner, (0, 0) the centre and (0.5, 0.5)
    // the top right.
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
    // This object carries two widgets, an image and an input field. The image comes first in the
    // list, and the placeholder supplies the text item while nothing has been typed.
    name->addComponent<engine::InputField>().placeholder = "Input your name...";
    auto* empty = scene.createObject("EmptyLabel", canvasObject);
    empty->addComponent<engine::Text>();  // no text, no item

    auto* hudObject = scene.createObject("Hud");
    hudObject->addComponent<engine::Canvas>().sortOrder = -1;  // under the menu
    panel("Score", {0, 600}, {200, 60}, hudObject);

    // Score is created last but comes first, because its canvas has the lower sort order. Within
    // the other canvas a parent precedes its children, and siblings keep the order in which they
    // were created.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Score:image", "Back:image", "Title:text", "Bar:image",
                                        "Bar:image", "Name:image", "Name:text"}));

    // Inactive objects and disabled widgets draw nothing; neither does a disabled canvas.
    title->setActive(false);
    // Only the image component is switched off, so the input field on the same object still yields
    // its text. Deactivating an object, as done with the title, removes everything on it.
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
    // The outer image gets 0.8 * 0.5 = 0.4, its own alpha times its group's. The inner image and
    // the label lie under both groups and get 1 * 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(list[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(list[0].color.r, 1.0f);  // only alpha is touched
    EXPECT_FLOAT_EQ(list[1].color.a, 0.25f);
    EXPECT_FLOAT_EQ(list[2].color.a, 0.25f);

    // A group at zero hides its subtree from drawing, not from the hit test.
    outer->getComponent<engine::CanvasGroup>()->alpha = 0.0f;
    EXPECT_TRUE(names().empty());
    // The inner panel is still the topmost hit at the centre, so fading a group out does not let
    // touches through to what lies behind it.
    EXPECT_EQ(scene.ui().hitTest(screenAt({0, 0})).object, inner);
}

TEST_F(UiDrawList, ImageAndBarRectanglesAreResolvedOnTheCanvas) {
    auto* group = scene.createObject("Group", canvasObject);
    group->transform().localPosition = {100, 200, 0};
    group->transform().localScale = {2, 2, 1};
    auto& bar = scene.createObject("Bar", group)->addComponent<engine::Bar>();
    // The group doubles the bar to 400 x 40 around (100, 200), which gives x -100..300 and y
    // 180..220. A quarter of that width is 100, so the fill ends at x = 0.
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

// NaN needs its own row because every comparison with it is false, so a clamp built from plain
// comparisons could let it through. It has to come out as an empty bar, while infinity comes out
// as a full one.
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
    // Setting the offset also places the content, so the list can be built without running a frame
    // first. It comes after the sizes and the content pointer, which it depends on.
    view.setOffset({0, 0});
    panel("Row", {200, -50}, {380, 100}, view.content);

    scene.ui().buildDrawList(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].clip);
    EXPECT_TRUE(list[1].clip);
    // The clip is stored as left, bottom, right, top in canvas units: a 400 x 600 viewport centred
    // on (0, -100) spans x -200..200 and y -400..200. The content starts at the top left, (-200,
    // 200), so the row at (200, -50) has its centre at (0, 150).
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

    // Inner sits between the two panels in the hierarchy, yet its item comes last because its
    // canvas has the higher sort order. The hit test agrees with the paint order and returns that
    // item.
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
    // This label has no text, so it must not be listed.
    scene.createObject("Blank")->addComponent<engine::Text3D>();

    std::vector<engine::Text3DItem> labels;
    scene.ui().buildLabelList(labels);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "Player");
    // The position is the sum of the parent's (5, 0, 3) and the label's own (0, 2, 0), so a label
    // moves with the object it hangs on.
    EXPECT_EQ(labels[0].position, engine::Vec3(5, 2, 3));
    EXPECT_FLOAT_EQ(labels[0].height, 0.5f);
    EXPECT_TRUE(names().empty());  // not on any canvas

    hole->setActive(false);
    scene.ui().buildLabelList(labels);
    EXPECT_TRUE(labels.empty());
    // The parent is made active again first, so that the empty list at the end can only come from
    // destroying it.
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
    // Both scales multiply into the font size: 40 * 2 * 1.5 = 120. Item 0 is the outer panel's
    // image, so the label is item 1.
    EXPECT_NEAR(list[1].fontSize, 120.0f, 1e-3f);
    inner->transform().localScale = {1, 1, 1};
    outer->transform().localScale = {1, 1, 1};
    scene.ui().buildDrawList(list);
    EXPECT_NEAR(list[1].fontSize, 40.0f, 1e-3f);
}

namespace {

// Builds a solid white, opaque sprite with four bytes per pixel. Widgets and draw items refer to a
// sprite by address, so the caller must keep the returned value alive for as long as a list or an
// item that uses it is read.
engine::Sprite spriteOfSize(int w, int h) {
    engine::Sprite s;
    s.path = "test/sliced";
    s.width = w;
    s.height = h;
    s.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    s.id = 7;
    return s;
}

}  // namespace

TEST_F(UiDrawList, ASlicedBarShortensItsFillInsteadOfCroppingIt) {
    const engine::Sprite sprite = spriteOfSize(128, 64);
    auto& bar = scene.createObject("Bar", canvasObject)->addComponent<engine::Bar>();
    bar.size = {400, 40};
    bar.backgroundSprite = bar.fillSprite = &sprite;
    bar.slice = {32, 32, 32, 32};
    // With borders set, the fill becomes narrower and keeps the full texture rectangle; without
    // them it would show only the left quarter of the sprite. A quarter of 400 is 100, so the fill
    // runs from x = -200 to -100.
    bar.setFill(0.25f);

    scene.ui().buildDrawList(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].slice, bar.slice);
    EXPECT_EQ(list[1].slice, bar.slice);
    // The whole pill, only shorter: its round right end stays.
    EXPECT_EQ(list[1].uvRect, Vec4(0, 0, 1, 1));
    EXPECT_EQ(list[1].size, Vec2(100, 40));
    EXPECT_EQ(corner(list[1], 0.5f, 0.5f), Vec2(-100, 20));
}

TEST_F(UiDrawList, ImagesCarryTheirBordersAndTheirOwnSize) {
    const engine::Sprite sprite = spriteOfSize(96, 96);
    auto* group = scene.createObject("Group", canvasObject);
    group->transform().localScale = {2, 2, 1};
    auto* card = panel("Card", {10, 0}, {300, 100}, group);
    auto& image = *card->getComponent<engine::Image>();
    image.sprite = &sprite;
    image.slice = {32, 30, 28, 26};
    panel("Plain", {0, 0}, {50, 50});

    scene.ui().buildDrawList(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].slice, Vec4(32, 30, 28, 26));
    // The borders are measured against the widget's own size; the group's scale then applies
    // to all of it, as it does to an animated panel.
    EXPECT_EQ(list[0].size, Vec2(300, 100));
    // The group's scale also doubles the card's position: the centre moves from 10 to 20 and the
    // half width from 150 to 300, so the right edge is at 320. The top edge is at 50 * 2 = 100.
    EXPECT_EQ(corner(list[0], 0.5f, 0.5f), Vec2(320, 100));
    EXPECT_EQ(list[1].slice, Vec4(0.0f));
}

// Pieces of a sliced sprite: how many, the first corner's size in the rectangle's units, and
// where the first corner's inner edge falls in the sprite.
struct SliceCase {
    // Shown in the failure trace to tell which row of the table went wrong.
    const char* what;
    // In pixels; the borders are divided by it to find where they fall in the texture.
    Vec2 spriteSize;
    // Border widths in the order left, bottom, right, top.
    Vec4 slice;
    Vec2 size;
    // The part of the sprite in use, as u0, v0, u1, v1.
    Vec4 uvRect;
    int pieces;
    Vec2 cornerUnits;  // of the first piece (bottom left)
    Vec2 cornerUv;     // the first piece's u1, v1
};

TEST(UiNineSlice, PiecesTileTheRectangleAndKeepTheCorners) {
    const Vec4 full{0, 0, 1, 1};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Borders that do not fit shrink by one common factor. In the too low case 32 + 32 = 64 must
    // fit into a height of 40, so the factor is 40 / 64 = 0.625, corners become 20 x 20 and the
    // middle row vanishes, leaving 3 * 2 = 6 pieces. The texture split stays at 32 / 96. Borders
    // of 80 on a 96 pixel sprite are first cut to half of it, 48 each. With a crop, the split is a
    // share of the crop: 1/3 of 0.5 is 1/6.
    const SliceCase cases[] = {
        {"no borders", {96, 96}, Vec4(0.0f), {300, 100}, full, 1, {300, 100}, {1, 1}},
        {"all round", {96, 96}, Vec4(32), {300, 100}, full, 9, {32, 32}, {1 / 3.0f, 1 / 3.0f}},
        {"own border on each side",
         {100, 50},
         {10, 5, 20, 15},
         {400, 200},
         full,
         9,
         {10, 5},
         {0.1f, 0.1f}},
        {"too low: all corners shrink alike",
         {96, 96},
         Vec4(32),
         {200, 40},
         full,
         6,
         {20, 20},
         {1 / 3.0f, 1 / 3.0f}},
        {"exactly the corners", {64, 32}, Vec4(16), {32, 32}, full, 4, {16, 16}, {0.25f, 0.5f}},
        {"left and right only",
         {480, 110},
         {60, 0, 60, 0},
         {720, 110},
         full,
         3,
         {60, 110},
         {0.125f, 1}},
        {"borders wider than the sprite",
         {96, 96},
         Vec4(80),
         {400, 400},
         full,
         9,
         {48, 48},
         {0.5f, 0.5f}},
        {"bad borders count as none",
         {96, 96},
         {-5, nan, 0, 0},
         {300, 100},
         full,
         1,
         {300, 100},
         {1, 1}},
        {"cropped sprite",
         {96, 96},
         Vec4(32),
         {300, 100},
         {0, 0, 0.5f, 1},
         9,
         {32, 32},
         {1 / 6.0f, 1 / 3.0f}},
        {"no size", {96, 96}, Vec4(32), {0, 100}, full, 1, {0, 100}, {1, 1}},
    };
    for (const SliceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Sprite sprite =
            spriteOfSize(static_cast<int>(c.spriteSize.x), static_cast<int>(c.spriteSize.y));
        UiDrawItem item;
        item.sprite = &sprite;
        item.slice = c.slice;
        item.size = c.size;
        item.uvRect = c.uvRect;
        engine::UiSlicePieces pieces;
        const int n = engine::nineSlice(item, pieces);
        // The checks below index the pieces from this count, so a wrong count ends the test here,
        // and the remaining cases do not run.
        ASSERT_EQ(n, c.pieces);
        const Vec4 first = pieces[0].rect;
        // Piece rectangles use the same unit square as the draw items, so their extent is
        // multiplied by the item's size to compare it in canvas units. In the case without a width
        // this gives zero, although the piece itself spans the whole square.
        EXPECT_NEAR((first.z - first.x) * c.size.x, c.cornerUnits.x, 1e-3f);
        EXPECT_NEAR((first.w - first.y) * c.size.y, c.cornerUnits.y, 1e-3f);
        EXPECT_EQ(Vec2(first), Vec2(-0.5f, -0.5f));
        EXPECT_EQ(Vec2(pieces[0].uv), Vec2(c.uvRect));
        EXPECT_NEAR(pieces[0].uv.z, c.cornerUv.x, 1e-5f);
        EXPECT_NEAR(pieces[0].uv.w, c.cornerUv.y, 1e-5f);
        // The pieces cover the whole rectangle without overlap, and the last one reaches the
        // sprite's (or its crop's) far corner.
        float area = 0.0f;
        for (int i = 0; i < n; ++i) {
            const Vec4 r = pieces[static_cast<size_t>(i)].rect;
            // Each piece must have a positive extent. Otherwise an empty piece would go unnoticed,
            // and a flipped one could cancel out an overlap in the area sum.
            EXPECT_GT(r.z, r.x);
            EXPECT_GT(r.w, r.y);
            area += (r.z - r.x) * (r.w - r.y);
        }
        EXPECT_NEAR(area, 1.0f, 1e-5f);
        // Pieces run from the bottom left to the top right, so the last one must end at the
        // opposite corner from where the first began. With a single piece both checks look at the
        // same one.
        EXPECT_EQ(Vec2(pieces[static_cast<size_t>(n - 1)].rect.z,
                       pieces[static_cast<size_t>(n - 1)].rect.w),
                  Vec2(0.5f, 0.5f));
        EXPECT_NEAR(pieces[static_cast<size_t>(n - 1)].uv.z, c.uvRect.z, 1e-5f);
        EXPECT_NEAR(pieces[static_cast<size_t>(n - 1)].uv.w, c.uvRect.w, 1e-5f);
    }
}

TEST(UiNineSlice, WithoutASpriteTheRectangleIsWhole) {
    UiDrawItem item;
    // Borders are set, but without a sprite there is no pixel size to measure them against, so
    // they are ignored and the item's own texture rectangle is passed on unchanged.
    item.slice = Vec4(32);
    item.size = {300, 100};
    engine::UiSlicePieces pieces;
    ASSERT_EQ(engine::nineSlice(item, pieces), 1);
    EXPECT_EQ(pieces[0].rect, Vec4(-0.5f, -0.5f, 0.5f, 0.5f));
    EXPECT_EQ(pieces[0].uv, item.uvRect);
}
