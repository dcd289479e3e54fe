/*
 * Runs a tip through two stages picked by the text's own height, so no separate state is kept.
 */
#include "game/actors/GameTip.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
constexpr float kTopHeight = 200.0f;  // canvas units
constexpr float kRiseSpeed = 400.0f;  // canvas units per second
}  // namespace

void GameTip::setText(const std::string& text) {
    if (show) show->text = text;
}

void GameTip::setColor(engine::Color color) {
    if (show) show->color = color;
}

void GameTip::lateUpdate() {
    if (!show) return;
    const float dt = scene().time().deltaTime;
    auto& pos = show->transform().localPosition;
    if (pos.y < kTopHeight) {
        pos.y += kRiseSpeed * dt;
        return;
    }
    // Alpha falls by 1 per second: an opaque tip fades for one second, one set to alpha 0.5 for
    // half that.
    show->color.a -= dt;
    if (show->color.a <= 0.0f) {
        show->color.a = 0.0f;
        scene().destroy(&gameObject());
    }
}

}  // namespace game
