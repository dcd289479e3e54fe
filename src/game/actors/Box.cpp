/*
 * Activates the one look that matches the type and spins it by a fixed step per frame, whatever
 * the frame time.
 */
#include "game/actors/Box.h"

#include "engine/GameObject.h"

namespace game {

void Box::setType(int type) {
    mType = type;
    for (size_t k = 0; k < shows.size(); ++k) {
        if (shows[k]) shows[k]->setActive(static_cast<int>(k) + 1 == type);
    }
}

void Box::lateUpdate() {
    for (engine::GameObject* look : shows) {
        if (look && look->activeSelf()) look->transform().localEulerAngles.y += 1.0f;
    }
}

}  // namespace game
