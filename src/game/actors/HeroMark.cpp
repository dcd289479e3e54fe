#include "game/actors/HeroMark.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "game/actors/Hole.h"

namespace game {

void HeroMark::lateUpdate() {
    // On the skin's height, which the hole sets in its own late hook just before.
    if (hole && hole->skin)
        transform().localPosition.y = hole->skin->transform().localPosition.y;
    mTime = std::fmod(mTime + scene().time().deltaTime, kPeriod);
    if (glow) {
        const float wave = 0.5f - 0.5f * std::cos(2.0f * engine::kPi * mTime / kPeriod);
        glow->ownMaterial().color.a = kGlowLow + (kGlowHigh - kGlowLow) * wave;
    }
}

}  // namespace game
