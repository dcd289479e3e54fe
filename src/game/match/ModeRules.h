#pragma once

#include "engine/Math.h"
#include "game/data/GameMode.h"

namespace game {

// What differs between the modes at the start and through a match, in one place.
struct ModeRules {
    int holes = 10;               // the hero and the bots
    float clockSeconds = 120.0f;  // the match clock at the start
    bool clockRuns = true;        // an ordinary level ends when the plants are gone, not by time
    bool plantField = false;      // the level mode plays on the plant field, the others the city
    engine::Vec3 cameraAngles{60.0f, 0.0f, 0.0f};  // the view while it follows the hero
    // The field is first shown a little steeper as the match starts, then the view follows.
    bool tiltOnStart = false;
    engine::Vec3 startAngles{0.0f};
};

// The rules of a mode (a reward level is a level of its own kind). A number outside the three
// modes plays as the city race does, as it always has.
ModeRules modeRules(GameMode mode, bool rewardLevel);

// Where the camera sits above the hero: the city view rises with the hero's level, the plant
// field's stays put.
engine::Vec3 cameraOffset(const ModeRules& rules, int heroLevel);

}  // namespace game
