/*
 * Turns a collider's local box into world bounds through transformBounds().
 */
#include "engine/BoxCollider.h"

#include "engine/GameObject.h"

namespace engine {

Bounds BoxCollider::worldBounds() const {
    return transformBounds(transform().worldMatrix(), center, size);
}

}  // namespace engine
