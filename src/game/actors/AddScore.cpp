#include "game/actors/AddScore.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Text3D.h"
#include "game/actors/Hole.h"

namespace game {

namespace {
constexpr float kWait = 0.2f;      // seconds hidden
constexpr float kLifetime = 0.7f;  // seconds until it is gone
constexpr float kToName = 1.25f;   // line height against the name's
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
        // A little taller than the hole's name, which keeps about one size on screen as the
        // camera rises with the hole.
        if (const engine::GameObject* body = gameObject().parent())
            show->height = kToName * Hole::nameHeightFor(body->transform().lossyScale().x);
        show->gameObject().setActive(true);
        show->transform().localPosition.y += 10.0f * dt;
        show->color.a = std::max(0.0f, show->color.a - 2.0f * dt);
    }
    if (mActionTime >= kLifetime) scene().destroy(&gameObject());
}

}  // namespace game
