/*
 * Builds the interface pieces that the screens share, each as a game object under a given parent.
 * The helpers rest on one another: picture() makes an image and attaches a sprite, sliced() adds a
 * nine-slice border for panel(), face() and pill(), and buttons, bars and name tags are put
 * together from those. The functions hand back raw pointers and keep no state here, so a caller
 * stores whatever it will change later. frame() makes a whole screen root and gives it a pop-in
 * animation through the tween helpers at the end.
 */
#include "game/scene/ScreenKit.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"
#include "game/scene/AppearOnShow.h"
#include "game/scene/HudArt.h"
#include "game/screens/AudioPlayer.h"

namespace game::kit {

namespace {

// A tinted picture from the file at path, nine-sliced with the given border (in pixels).
engine::Image* sliced(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                      Vec2 pos, Vec2 size, engine::Color color, std::string_view path,
                      float border) {
    engine::Image* img = picture(scene, parent, name, pos, size, path, color);
    // The corners keep their pixels; a box smaller than two corners squeezes them.
    img->slice = engine::Vec4(std::min(border, std::min(size.x, size.y) * 0.5f));
    return img;
}

}  // namespace

const engine::Sprite* sprite(engine::Scene& scene, std::string_view path) {
    return art::load(scene.resources(), path);
}

engine::Image* picture(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                       Vec2 pos, Vec2 size, std::string_view path, engine::Color color) {
    // The image exists whether or not the sprite loads. A null sprite leaves it with its size and
    // tint, so callers can use the result without a check.
    engine::Image* img = ui::image(scene, parent, name, pos, size, color);
    img->sprite = sprite(scene, path);
    return img;
}

engine::Image* panel(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                     Vec2 pos, Vec2 size, engine::Color color) {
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

// Returns the Bar, not the track image; the track is reached through the bar's game object, which
// carries both components.
engine::Bar* pillBar(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                     Vec2 pos, Vec2 size, engine::Color background, engine::Color fill) {
    // The rounded track is a nine-sliced pill; the fill runs inside it, clear of its round ends.
    // Both on one object, so that hiding the bar hides its track.
    engine::Image* track = pill(scene, parent, name, pos, size, background);
    auto& bar = track->gameObject().addComponent<engine::Bar>();
    // A quarter of the height, at most 6. For a 300 x 40 bar the inset is 6, so the fill area is
    // 300 - (12 + 12) = 276 wide and 40 - 12 = 28 high. The extra 0.3 of the height in the width
    // keeps the fill off the round ends.
    const float inset = std::min(size.y * 0.25f, 6.0f);
    bar.size = size - Vec2(inset * 2.0f + size.y * 0.3f, inset * 2.0f);
    bar.backgroundColor = ui::rgb(0, 0, 0, 0.0f);
    bar.fillColor = fill;
    return &bar;
}

engine::Image* overlay(engine::Scene& scene, engine::GameObject* parent, engine::Color color) {
    return ui::image(scene, parent, "Overlay", {0, 0}, kScreen, color, true);
}

engine::Image* backdrop(engine::Scene& scene, engine::GameObject* parent) {
    // Uses the default white tint, so the picture keeps its own colours. Only a null sprite brings
    // in the blue below, which would otherwise tint the picture.
    engine::Image* img = picture(scene, parent, "Backdrop", {0, 0}, kScreen, "UI/backdrop");
    img->raycastTarget = true;
    // Without the picture, the page's deep blue as a plain colour.
    if (!img->sprite) img->color = ui::rgb(36, 46, 110);
    return img;
}

// Leaves the root active. The result builders add their contents first and switch the root off as
// their last step before registering the screen.
Frame frame(engine::Scene& scene, engine::GameObject* canvas, const std::string& name) {
    Frame f;
    f.root = ui::node(scene, canvas, name);
    f.root->addComponent<engine::CanvasGroup>();
    // Made before Content, so the shade is the earlier child and the content lies over it.
    overlay(scene, f.root, kShade);
    f.content = ui::node(scene, f.root, "Content");
    auto& animator = f.root->addComponent<engine::Animator>();
    // The state is stored under the name that AppearOnShow declares, so both sides must go on
    // using that constant. The second tween finds its target by name: renaming the Content node
    // above means changing the string here too. The shade is outside Content, so it fades without
    // being scaled.
    animator.addState(AppearOnShow::kState,
                      {fade("", 0, 1, 0.15f), scale("Content", Vec3(0.72f), Vec3(1.0f), 0.3f)});
    f.root->addComponent<AppearOnShow>().animator = &animator;
    return f;
}

// The player pointer is copied into the handler when the button is built. It must outlive the
// button, and a player created later does not reach buttons already made with null. An empty
// onClick is allowed and leaves a button that only makes the sound.
void onPress(engine::GameObject& o, AudioPlayer* audio, std::function<void()> onClick) {
    o.addComponent<engine::Button>().onClick = [audio, onClick = std::move(onClick)] {
        if (audio) audio->playButton();
        if (onClick) onClick();
    };
}

engine::GameObject* button(engine::Scene& scene, engine::GameObject* parent,
                           const std::string& name, Vec2 pos, Vec2 size, engine::Color color,
                           AudioPlayer* audio, std::function<void()> onClick,
                           const ButtonParts& parts) {
    engine::Image* img = face(scene, parent, name, pos, size, color);
    img->raycastTarget = true;
    // The out pointers in parts are written during this call and not kept, so they may point at
    // locals of the caller, as the result screens do with their close caption.
    if (parts.face) *parts.face = img;
    engine::GameObject* o = &img->gameObject();
    const bool icon = !parts.icon.empty();
    // Icon and caption sizes follow the button's height. A 380 x 112 button gets an icon of about
    // 62.7, centred at x = -190 + 36 + 31.4 = -122.6.
    const float iconSize = size.y * 0.56f;
    if (icon) {
        // The icon near the left end; the caption stays near the middle, nudged right of it.
        picture(scene, o, "Icon", {-size.x * 0.5f + 36.0f + iconSize * 0.5f, 4},
                {iconSize, iconSize}, parts.icon);
    }
    // With an icon, the label loses two icon widths plus 60: on that 380 x 112 button it is about
    // 194.6 wide and its centre moves right by 18.8. Without one it is 340 wide and centred. The
    // text starts empty, so a caller that asks for a caption has to fill it.
    if (parts.caption) {
        // The lower lip of the picture is darker: the face's middle sits a little higher.
        *parts.caption =
            ui::text(scene, o, "Caption", {icon ? iconSize * 0.3f : 0.0f, 4}, "", size.y * 0.4f,
                     kWhite, engine::TextAlign::Center,
                     {size.x - (icon ? 2.0f * iconSize + 60.0f : 40.0f), size.y * 0.7f});
    }
    onPress(*o, audio, std::move(onClick));
    return o;
}

engine::GameObject* roundButton(engine::Scene& scene, engine::GameObject* parent,
                                const std::string& name, Vec2 pos, float diameter,
                                engine::Color color, std::string_view icon, AudioPlayer* audio,
                                std::function<void()> onClick, bool rimmed) {
    // With a rim, this outer disc is the white ring and the coloured face is a smaller child. The
    // tap target is the outer disc in both cases, so the rim responds as well.
    engine::Image* disc =
        picture(scene, parent, name, pos, {diameter, diameter}, "UI/disc", rimmed ? kWhite : color);
    disc->raycastTarget = true;
    engine::GameObject* o = &disc->gameObject();
    float faceSize = diameter;
    if (rimmed) {
        // Leaves a ring 5 units wide all round. A rimmed button of 84 has a face of 74 and an icon
        // of about 45.9; without the rim the icon is about 52.1.
        faceSize = diameter - 10.0f;
        picture(scene, o, "Face", {0, 0}, {faceSize, faceSize}, "UI/disc", color);
    }
    picture(scene, o, "Icon", {0, 0}, {faceSize * 0.62f, faceSize * 0.62f}, icon);
    onPress(*o, audio, std::move(onClick));
    return o;
}

engine::GameObject* closeButton(engine::Scene& scene, engine::GameObject* parent, Vec2 pos,
                                AudioPlayer* audio, std::function<void()> onClick, bool rimmed) {
    return roundButton(scene, parent, "BtnClose", pos, 84.0f, kRed, "UI/icon_close", audio,
                       std::move(onClick), rimmed);
}

engine::Text* ribbonTitle(engine::Scene& scene, engine::GameObject* parent, Vec2 pos,
                          const std::string& caption, engine::Color color, float width,
                          float fontSize) {
    // The banner is white, tinted; its folded ends keep their pixels at any width.
    engine::Image* band = picture(scene, parent, "Ribbon", pos, {width, 110}, "UI/ribbon", color);
    // Unlike sliced(), this does not shrink the border for small sizes. The width should stay
    // above 120, the two 60-pixel ends together, which is also what the label's width gives up: a
    // 500 ribbon leaves 380 for text.
    band->slice = {60, 0, 60, 0};
    return ui::text(scene, &band->gameObject(), "Title", {0, 8}, caption, fontSize, kWhite,
                    engine::TextAlign::Center, {width - 120.0f, 70});
}

engine::Text* nameTag(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                      Vec2 pos, float width, float fontSize) {
    // The pill's height follows the font: size 32 gives a pill 48 high with a label box of 44. The
    // label is a child of the pill, so hiding the label's own object leaves the pill on screen.
    engine::Image* bg = pill(scene, parent, name, pos, {width, fontSize + 16.0f}, kNameBg);
    return ui::text(scene, &bg->gameObject(), "Text", {0, 0}, "", fontSize, kWhite,
                    engine::TextAlign::Center, {width - 16.0f, fontSize + 12.0f});
}

// The amount is read from the configuration at each call, and the returned text does not follow
// later changes.
std::string rewardCaption() {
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

engine::Tween fade(const std::string& target, float from, float to, float duration, float delay) {
    // Alpha travels in the same Vec3 fields as positions and scales, so the one number is copied
    // to all three components. The easing is linear because OutBack, the default of the other two,
    // runs past its end value before settling.
    return {target, engine::TweenProperty::Alpha, Vec3(from), Vec3(to), duration,
            delay,  engine::Ease::Linear,         false};
}

}  // namespace game::kit
