#include "game/scene/FrontEndKit.h"

#include <algorithm>

#include <cstdint>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"
#include "game/scene/FrontEndArt.h"
#include "game/scene/HudArt.h"
#include "game/screens/AudioPlayer.h"

namespace game::front {

namespace {

int px(float v) {
    return std::max(1, static_cast<int>(v + 0.5f));
}

// A tinted nine-slice picture from the file at path (slice border in pixels), or a painted
// stand-in made for exactly this size.
engine::Image* sliced(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                      Vec2 pos, Vec2 size, engine::Color color, std::string_view path, float border,
                      const engine::Sprite* fallback) {
    engine::Image* img = ui::image(scene, parent, name, pos, size, color);
    if (const engine::Sprite* file = scene.resources().sprite(path)) {
        img->sprite = file;
        // The corners keep their pixels; a box smaller than two corners squeezes them.
        const float b = std::min(border, std::min(size.x, size.y) * 0.5f);
        img->slice = engine::Vec4(b);
    } else {
        img->sprite = fallback;
    }
    return img;
}

// The painted stand-in of a panel: big ones at half their size (a plain rounded panel scales
// up well), so that start-up does not spend its time painting screens of pixels.
const engine::Sprite* cardFor(Vec2 size, int radius) {
    const int w = px(size.x), h = px(size.y);
    if (w <= 320 && h <= 320) return art::card(w, h, radius);
    return art::card((w + 1) / 2, (h + 1) / 2, radius / 2);
}

}  // namespace

const engine::Sprite* sprite(engine::Scene& scene, std::string_view path,
                             const engine::Sprite* fallback) {
    if (const engine::Sprite* file = scene.resources().sprite(path)) return file;
    return fallback;
}

engine::Image* picture(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                       Vec2 pos, Vec2 size, std::string_view path, const engine::Sprite* fallback,
                       engine::Color color) {
    engine::Image* img = ui::image(scene, parent, name, pos, size, color);
    img->sprite = sprite(scene, path, fallback);
    return img;
}

engine::Image* panel(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                     Vec2 pos, Vec2 size, engine::Color color) {
    return sliced(scene, parent, name, pos, size, color, "UI/panel", 32.0f, cardFor(size, 28));
}

engine::Image* face(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                    Vec2 pos, Vec2 size, engine::Color color) {
    return sliced(scene, parent, name, pos, size, color, "UI/button", 36.0f,
                  cardFor(size, std::min(30, px(size.y) / 2)));
}

engine::Image* pill(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                    Vec2 pos, Vec2 size, engine::Color color) {
    return sliced(scene, parent, name, pos, size, color, "UI/pill", 16.0f,
                  art::roundedRect(px(size.x), px(size.y), px(size.y) / 2));
}

engine::Bar* pillBar(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                     Vec2 pos, Vec2 size, engine::Color background, engine::Color fill) {
    engine::Bar* bar = ui::bar(scene, parent, name, pos, size, background, fill);
    // Painted at the bar's own size: a nine-slice pill would squeeze as the fill crops it.
    const auto* shape = art::roundedRect(px(size.x), px(size.y), px(size.y) / 2);
    bar->backgroundSprite = shape;
    bar->fillSprite = shape;
    return bar;
}

engine::Image* overlay(engine::Scene& scene, engine::GameObject* parent) {
    return ui::image(scene, parent, "Overlay", {0, 0}, kScreen, kDim, true);
}

engine::Image* backdrop(engine::Scene& scene, engine::GameObject* parent) {
    engine::Image* img = ui::image(scene, parent, "Backdrop", {0, 0}, kScreen, kWhite, true);
    img->sprite = sprite(scene, "UI/backdrop", art::backdrop());
    return img;
}

engine::GameObject* button(engine::Scene& scene, engine::GameObject* parent,
                           const std::string& name, Vec2 pos, Vec2 size, engine::Color color,
                           AudioPlayer* audio, std::function<void()> onClick,
                           engine::Image** faceOut) {
    engine::Image* img = face(scene, parent, name, pos, size, color);
    img->raycastTarget = true;
    if (faceOut) *faceOut = img;
    engine::GameObject* o = &img->gameObject();
    o->addComponent<engine::Button>().onClick = [audio, onClick = std::move(onClick)] {
        if (audio) audio->playButton();
        if (onClick) onClick();
    };
    return o;
}

engine::GameObject* closeButton(engine::Scene& scene, engine::GameObject* parent, Vec2 pos,
                                AudioPlayer* audio, std::function<void()> onClick) {
    engine::Image* disc = ui::image(scene, parent, "BtnClose", pos, {84, 84}, kRed, true);
    disc->sprite = sprite(scene, "UI/disc", art::disc(84));
    engine::GameObject* o = &disc->gameObject();
    picture(scene, o, "Icon", {0, 0}, {52, 52}, "UI/icon_close", frontart::closeIcon());
    o->addComponent<engine::Button>().onClick = [audio, onClick = std::move(onClick)] {
        if (audio) audio->playButton();
        if (onClick) onClick();
    };
    return o;
}

engine::Text* ribbonTitle(engine::Scene& scene, engine::GameObject* parent, Vec2 pos,
                          const std::string& caption) {
    engine::Image* band = ui::image(scene, parent, "Title", pos, {480, 110}, kWhite);
    if (const engine::Sprite* file = scene.resources().sprite("UI/ribbon")) {
        band->sprite = file;
        band->slice = {60, 0, 60, 0};
    } else {
        band->sprite = frontart::ribbon();
    }
    return ui::text(scene, &band->gameObject(), "Text", {0, 8}, caption, 46, kWhite,
                    engine::TextAlign::Center, {360, 70});
}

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
    return {target, engine::TweenProperty::Alpha, Vec3(from), Vec3(to), duration,
            delay,  engine::Ease::Linear,         false};
}

}  // namespace game::front
