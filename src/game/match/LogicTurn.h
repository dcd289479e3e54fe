#pragma once

// What one hole's turn of the hole pass gathers; shared by the parts of the match controller.
#include <vector>

#include "engine/Math.h"
#include "game/match/Logic.h"

namespace game {

struct Logic::Turn {
    engine::Vec3 pos{0.0f};
    int edge = 0;
    float r = 0.0f;
    std::vector<Hole*> prey, threat;
    std::vector<Build*> nearBuilds;
};

// A screen point outside the screen rectangle.
inline bool offScreen(const engine::Vec3& screen, engine::Vec2 size) {
    return screen.x < 0.0f || screen.x > size.x || screen.y < 0.0f || screen.y > size.y;
}

}  // namespace game
