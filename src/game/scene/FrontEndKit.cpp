/*
 * Builds the front end's widgets as objects under a given parent and hands back pointers to them,
 * or to their image, text or bar, so callers can adjust them further. Most pictured pieces start
 * as a tinted ui::image and then take their sprite through one lookup that may yield null, which
 * leaves just the tinted rectangle. Stretchable shapes add a nine-slice border on top, and both
 * kinds of button share one helper that attaches the click handling. The only state kept between
 * calls is the set of missing pictures already logged. The last functions create no objects: they
 * return a caption or tween descriptions.
 */
#include "game/scene/FrontEndKit.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"
#include "game/screens/AudioPlayer.h"

namespace game::front {

namespace {

// A tinted picture from the file at path, nine-sliced with the given border (in pixels).
engine::Image* sliced(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                      Vec2 pos, Vec2 size, engine::Color color, std::string_view path,
                      float border) {
    engine::Image* img = ui::image(scene, parent, name, pos, size, color);
    img->sprite = sprite(scene, path);
    // The corners keep their pixels; a box smaller than two corners squeezes them.
    img->slice = engine::Vec4(std::min(border, std::min(size.x, size.y) * 0.5f));
    return img;
}

// Makes an existing object pressable. The audio pointer is captured, not owned, so the player must
// outlive the button; null just means a silent press.
engine::Button& pressSound(engine::GameObject* o, AudioPlayer* audio,
                           std::function<void()> onClick) {
    auto& b = o->addComponent<engine::Button>();
    b.onClick = [audio, onClick = std::move(onClick)] {
        if (audio) audio->playButton();
        // Calling an empty std::function would throw, so a button may be built without an action.
        if (onClick) onClick();
    };
    return b;
}

}  // namespace

const engine::Sprite* sprite(engine::Scene& scene, std::string_view path) {
    const engine::Sprite* s = scene.resources().sprite(path);
    if (!s) {
        // Once per picture: the screens still work, with plain rectangles in its place.
        static std::set<std::string, std::less<>> reported;
        // insert() reports true only for a path not yet in the set. The set is static, so a path
        // logged for one scene stays quiet in later ones.
        if (reported.insert(std::string(path)).second)
            engine::log("front end: picture '" + std::string(path) + "' missing; drawn plain");
    }
    return s;
}

engine::Image* picture(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                       Vec2 pos, Vec2 size, std::string_view path, engine::Color color) {
    engine::Image* img = ui::image(scene, parent, name, pos, size, color);
    img->sprite = sprite(scene, path);
    return img;
}

engine::Image* panel(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                     Vec2 pos, Vec2 size, engine::Color color) {
    // The full 32 border needs both sides to be at least 64; a panel 50 high gets min(32, 25) =
    // 25.
    return sliced(scene, parent, name, pos, size, color, "UI/panel", 32.0f);
}

engine::Image* face(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                    Vec2 pos, Vec2 size, engine::Color color) {
    return sliced(scene, parent, name, pos, size, color, "UI/button", 36.0f);
}

engine::Image* pill(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                    Vec2 pos, Vec2 size, engine::Color color) {
    return sliced(scene, parent, name, pos, size, color, "UI/pill", 16.0f);
}

engine::Bar* pillBar(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                     Vec2 pos, Vec2 size, engine::Color background, engine::Color fill) {
    // The rounded track is a nine-sliced pill; the fill runs inside it, clear of its round ends.
    // Both on one object, so that hiding the bar hides its track.
    engine::Image* track = pill(scene, parent, name, pos, size, background);
    auto& bar = track->gameObject().addComponent<engine::Bar>();
    // A quarter of the height, capped at 6 from a height of 24 upwards, so thick bars keep a thin
    // margin.
    const float inset = std::min(size.y * 0.25f, 6.0f);
    // The width also loses 0.3 of the height to clear the round ends. A 300 x 24 track has an
    // inset of 6, giving a fill area of 280.8 x 12.
    bar.size = size - Vec2(inset * 2.0f + size.y * 0.3f, inset * 2.0f);
    // Zero alpha keeps the bar's own background from covering the pill that serves as its track.
    bar.backgroundColor = ui::rgb(0, 0, 0, 0.0f);
    bar.fillColor = fill;
    return &bar;
}

engine::Image* overlay(engine::Scene& scene, engine::GameObject* parent) {
    return ui::image(scene, parent, "Overlay", {0, 0}, kScreen, kDim, true);
}

engine::Image* backdrop(engine::Scene& scene, engine::GameObject* parent) {
    engine::Image* img = ui::image(scene, parent, "Backdrop", {0, 0}, kScreen, kWhite, true);
    img->sprite = sprite(scene, "UI/backdrop");
    // Without the picture, the page's deep blue as a plain colour.
    if (!img->sprite) img->color = ui::rgb(36, 46, 110);
    return img;
}

engine::GameObject* button(engine::Scene& scene, engine::GameObject* parent,
                           const std::string& name, Vec2 pos, Vec2 size, engine::Color color,
                           AudioPlayer* audio, std::function<void()> onClick,
                           engine::Image** faceOut) {
    engine::Image* img = face(scene, parent, name, pos, size, color);
    img->raycastTarget = true;
    // Lets the caller keep the face, for instance to recolour it later, while the return value is
    // the object to hang icons and captions on.
    if (faceOut) *faceOut = img;
    engine::GameObject* o = &img->gameObject();
    pressSound(o, audio, std::move(onClick));
    return o;
}

engine::GameObject* closeButton(engine::Scene& scene, engine::GameObject* parent, Vec2 pos,
                                AudioPlayer* audio, std::function<void()> onClick) {
    engine::Image* disc = picture(scene, parent, "BtnClose", pos, {84, 84}, "UI/disc", kRed);
    disc->raycastTarget = true;
    engine::GameObject* o = &disc->gameObject();
    // A child of the disc, centred on it, so the cross moves and hides with the button.
    picture(scene, o, "Icon", {0, 0}, {52, 52}, "UI/icon_close");
    pressSound(o, audio, std::move(onClick));
    return o;
}

engine::Text* ribbonTitle(engine::Scene& scene, engine::GameObject* parent, Vec2 pos,
                          const std::string& caption) {
    // The banner is white, tinted gold.
    engine::Image* band =
        picture(scene, parent, "Title", pos, {480, 110}, "UI/ribbon", ui::rgb(252, 176, 44));
    // Fixed ends of 60 leave 480 - 120 = 360 between them, exactly the width of the caption's box.
    band->slice = {60, 0, 60, 0};
    return ui::text(scene, &band->gameObject(), "Text", {0, 8}, caption, 46, kWhite,
                    engine::TextAlign::Center, {360, 70});
}

std::string rewardCaption() {
    // The reward is read at the moment of the call, so a caption already made does not follow a
    // later change of the setting.
    return "+" +
           engine::toDecimal(static_cast<std::int64_t>(GameConfig::getInstance().getVideoReward()));
}

engine::Tween move(const std::string& target, Vec3 from, Vec3 to, float duration, float delay,
                   engine::Ease ease) {
    return {target, engine::TweenProperty::LocalPosition, from, to, duration, delay, ease, false};
}

engine::Tween scale(const std::string& target, Vec3 from, Vec3 to, float duration, float delay,
                    engine::Ease ease) {
    return {target, engine::TweenProperty::LocalScale, from, to, duration, delay, ease, false};
}

// Tween values are vectors whatever the property, so the alpha is copied into all three
// components. The ease is linear because the OutBack default of move and scale would overshoot the
// end alpha.
engine::Tween fade(const std::string& target, float from, float to, float duration, float delay) {
    return {target, engine::TweenProperty::Alpha, Vec3(from), Vec3(to), duration,
            delay,  engine::Ease::Linear,         false};
}

}  // namespace game::front
