/*
 * Spawns diamond objects in a burst and steers them home each late frame. playFlyDiamond leaves
 * each one inactive in flys with a random wait; lateUpdate then counts the wait down, shows the
 * diamond, moves it in a straight line and finally destroys it and drops its pointer from the
 * list.
 */
#include "game/actors/Effect.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/actors/Fly.h"
#include "game/data/Tools.h"

namespace game {

namespace {
constexpr float kFlySpeed = 1000.0f;  // units per second
}

Effect::Effect() : mTools(&Tools::getInstance()) {}

void Effect::playFlyDiamond(engine::Vec3 startPos, engine::Vec3 endPos, int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* o = scene().instantiate(flyTemplate, &gameObject());
        Fly* fly = o ? o->getComponent<Fly>() : nullptr;
        if (!fly) {
            scene().destroy(o);
            return;
        }
        // The draw order (x spread, y spread, delay) is part of a seeded replay.
        const int a = mTools->random(-150, 150);
        const int b = mTools->random(0, 100);
        o->transform().localPosition = {startPos.x + static_cast<float>(a),
                                        startPos.y + static_cast<float>(b), 0.0f};
        // Hidden until its wait runs out; lateUpdate switches it on.
        o->setActive(false);
        fly->destPos = endPos;
        fly->time = static_cast<float>(mTools->random(0, 100)) / 200.0f;
        flys.push_back(fly);
    }
}

void Effect::lateUpdate() {
    const float dt = scene().time().deltaTime;
    const float step = dt * kFlySpeed;
    // Backwards, so that erasing entry i shifts only entries already handled.
    for (auto i = static_cast<std::ptrdiff_t>(flys.size()) - 1; i >= 0; --i) {
        Fly* fly = flys[static_cast<std::size_t>(i)];
        if (fly->time > 0.0f) {
            fly->time -= dt;
            continue;
        }
        engine::GameObject& o = fly->gameObject();
        if (!o.activeSelf()) o.setActive(true);
        const engine::Vec3 d = fly->destPos - o.transform().localPosition;
        const float dist = glm::length(d);
        // Less than one step left counts as arrival, so a diamond cannot overshoot and turn back.
        if (dist < step) {
            scene().destroy(&o);
            flys.erase(flys.begin() + i);
        } else {
            o.transform().localPosition += d * step / dist;
        }
    }
}

}  // namespace game
