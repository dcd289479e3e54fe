/*
 * Builds a match's settings by overwriting the defaults of ModeRules where a mode differs, and
 * derives the camera's offset from them.
 */
#include "game/match/ModeRules.h"

#include <cmath>

namespace game {

ModeRules modeRules(GameMode mode, bool rewardLevel) {
    ModeRules r;
    if (rewardLevel) r.clockSeconds = 30.0f;
    if (mode == GameMode::Clear) r.holes = 1;
    if (mode == GameMode::Level) {
        r.holes = rewardLevel ? 1 : 5;
        r.clockRuns = rewardLevel;
        r.plantField = true;
        r.cameraAngles = {45.0f, 37.0f, 0.0f};
        r.tiltOnStart = true;
        r.startAngles = {50.0f, 37.0f, 0.0f};
    }
    return r;
}

engine::Vec3 cameraOffset(const ModeRules& rules, int heroLevel) {
    if (rules.plantField) return {-13.0f, 30.0f, -17.0f};
    const float h = 30.0f + 1.3f * static_cast<float>(heroLevel);
    // Dividing by tan 60° matches the 60 degree view pitch at any height: level 0 gives h = 30 and
    // z of about -17.3.
    return {0.0f, h, -h / std::tan(60.0f * engine::kDeg2Rad)};
}

}  // namespace game
