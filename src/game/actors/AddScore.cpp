#include "game/actors/AddScore.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Text3D.h"

namespace game {

namespace {
constexpr float kWait = 0.2f;      // seconds hidden
constexpr float kLifetime = 0.7f;  // seconds until it is gone
}  // namespace

void AddScore::setScore(int num) {
    mActionTime = 0.0f;
    if (!show) return;
    show->text = "+" + std::to_string(num);
    show->gameObject().setActive(false);
}

void AddScore::lateUpdate() {
    const float dt = scene().time().deltaTime;
    mActionTime += dt;
    if (mActionTime < kWait) return;
    if (show) {
        show->gameObject().setActive(true);
        show->transform().localPosition.y += 10.0f * dt;
        show->color.a = std::max(0.0f, show->color.a - 2.0f * dt);
    }
    if (mActionTime >= kLifetime) scene().destroy(&gameObject());
}

}  // namespace game
