#pragma once

#include "engine/Math.h"

namespace game {

// One plant of the level mode's field: a plain record drawn by direct mesh submission (its
// matrix is kept by the field, beside its draw list).
struct LevelBuild {
    int id = 0;                   // the plant kind of its section, 1 to 4
    bool isExit = true;           // still standing
    // Under the controller, draw offset included; fixed once planted (the field's cells, guide
    // and patches keep copies of it).
    engine::Vec3 position{0.0f};
    engine::Vec3 rotation{0.0f};  // Euler degrees
    engine::Vec3 scale{1.0f};
    engine::Vec3 size{0.0f};  // the kind's mesh bounds, unscaled
};

}  // namespace game
