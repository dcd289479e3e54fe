/*
 * Raises the show object's local height by three units per second and destroys its own game object
 * at two.
 */
#include "game/actors/AddDiamond.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace game {

void AddDiamond::update() {
    if (!show) return;
    auto& pos = show->transform().localPosition;
    pos.y += 3.0f * scene().time().deltaTime;
    if (pos.y >= 2.0f) scene().destroy(&gameObject());
}

}  // namespace game
