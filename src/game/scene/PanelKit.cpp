/*
 * Builds the reusable pieces of the UI panels: the animated frame, sprite pictures, boxes,
 * ribbons, buttons and name tags. Each function adds nodes under the parent it is given and keeps
 * no state of its own. Everything drawn from a sprite goes through picture(), and the callers then
 * set slice margins or raycasting on the image that it returns. Captions start out empty, so the
 * caller fills them through the text pointer it gets back.
 */
#include "game/scene/PanelKit.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/AppearOnShow.h"

namespace game::panel {

namespace {
using engine::Vec2;
using engine::Vec3;
}  // namespace

Frame frame(engine::Scene& scene, engine::GameObject* canvas, const std::string& name) {
    Frame f;
    f.root = ui::node(scene, canvas, name);
    f.root->addComponent<engine::CanvasGroup>();
    ui::image(scene, f.root, "Backdrop", {0, 0}, {720, 1280}, ui::rgb(6, 8, 22, 0.8f), true);
    // Content is a sibling of the backdrop, so the scale tween below pops the panel's contents
    // while the dimming stays full size. The tween finds this node by name, so the two strings
    // must match.
    f.content = ui::node(scene, f.root, "Content");
    using engine::Ease;
    using engine::TweenProperty;
    auto& animator = f.root->addComponent<engine::Animator>();
    // The fade ends at 0.15 s, halfway through the 0.3 s scale, whose OutBack ease overshoots full
    // size before settling.
    animator.addState(AppearOnShow::kState, {{"", TweenProperty::Alpha, Vec3(0.0f), Vec3(1.0f),
                                              0.15f, 0.0f, Ease::Linear},
                                             {"Content", TweenProperty::LocalScale, Vec3(0.72f),
                                              Vec3(1.0f), 0.3f, 0.0f, Ease::OutBack}});
    f.root->addComponent<AppearOnShow>().animator = &animator;
    return f;
}

engine::Image* picture(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                       Vec2 pos, Vec2 size, const std::string& sprite, engine::Color color) {
    engine::Image* img = ui::image(scene, parent, name, pos, size, color);
    img->sprite = scene.resources().sprite(sprite);
    return img;
}

engine::Image* box(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                   Vec2 pos, Vec2 size, engine::Color color) {
    engine::Image* img = picture(scene, parent, name, pos, size, "UI/panel", color);
    img->slice = engine::Vec4(32.0f);
    return img;
}

engine::Text* ribbon(engine::Scene& scene, engine::GameObject* parent, Vec2 pos, float width,
                     engine::Color color) {
    engine::Image* band = picture(scene, parent, "Ribbon", pos, {width, 110}, "UI/ribbon", color);
    band->slice = engine::Vec4(60.0f, 0.0f, 60.0f, 0.0f);
    // The title is 120 narrower than the band, matching the two 60-unit end slices: a width of 400
    // leaves 280 for text.
    return ui::text(scene, &band->gameObject(), "Title", {0, 6}, "", 50, kWhite,
                    engine::TextAlign::Center, {width - 120.0f, 70});
}

engine::GameObject* button(engine::Scene& scene, engine::GameObject* parent,
                           const std::string& name, Vec2 pos, Vec2 size, engine::Color color,
                           const std::string& icon, engine::Text** caption,
                           std::function<void()> onClick) {
    engine::Image* bg = picture(scene, parent, name, pos, size, "UI/button", color);
    bg->slice = engine::Vec4(36.0f);
    bg->raycastTarget = true;
    engine::GameObject* o = &bg->gameObject();
    // For a 300 by 100 button the icon is 56 wide and centred at x = -86, spanning -114 to -58.
    // The caption is then 128 wide round x = 16.8, so it starts at -47.2, clear of the icon.
    const float iconSize = size.y * 0.56f;
    float textX = 0.0f;
    if (!icon.empty()) {
        // The icon near the left end; the caption stays near the middle, nudged right of it.
        picture(scene, o, "Icon", {-size.x * 0.5f + 36.0f + iconSize * 0.5f, 4},
                {iconSize, iconSize}, icon);
        textX = iconSize * 0.3f;
    }
    // The lower lip of the picture is darker: the face's middle sits a little higher.
    engine::Text* label = ui::text(
        scene, o, "Caption", {textX, 4}, "", size.y * 0.4f, kWhite, engine::TextAlign::Center,
        {size.x - (icon.empty() ? 40.0f : 2.0f * iconSize + 60.0f), size.y * 0.7f});
    // Callers that never change the caption may pass null.
    if (caption) *caption = label;
    o->addComponent<engine::Button>().onClick = std::move(onClick);
    return o;
}

engine::GameObject* roundButton(engine::Scene& scene, engine::GameObject* parent,
                                const std::string& name, Vec2 pos, float diameter,
                                engine::Color color, const std::string& icon,
                                std::function<void()> onClick) {
    engine::Image* rim = picture(scene, parent, name, pos, {diameter, diameter}, "UI/disc", kWhite);
    rim->raycastTarget = true;
    engine::GameObject* o = &rim->gameObject();
    // The face is 10 smaller than the white disc behind it, which leaves a rim 5 wide all round.
    picture(scene, o, "Face", {0, 0}, {diameter - 10.0f, diameter - 10.0f}, "UI/disc", color);
    picture(scene, o, "Icon", {0, 0}, {diameter * 0.55f, diameter * 0.55f}, icon);
    o->addComponent<engine::Button>().onClick = std::move(onClick);
    return o;
}

engine::Text* nameTag(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                      Vec2 pos, float width, float fontSize) {
    engine::Image* bg =
        picture(scene, parent, name, pos, {width, fontSize + 16.0f}, "UI/pill", kNameBg);
    bg->slice = engine::Vec4(16.0f);
    // Returns the text, not the pill; to move or hide the whole tag, go through the text's parent.
    return ui::text(scene, &bg->gameObject(), "Text", {0, 0}, "", fontSize, kWhite,
                    engine::TextAlign::Center, {width - 16.0f, fontSize + 12.0f});
}

}  // namespace game::panel
