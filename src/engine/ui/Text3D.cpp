/*
 * Keeps a world label in the UI system's label list from its first awake until its destruction.
 */
#include "engine/ui/Text3D.h"

#include "engine/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Text3D::awake() {
    if (mRegistered) return;
    scene().ui().registerLabel(*this);
    mRegistered = true;
}

Text3D::~Text3D() {
    if (mRegistered) scene().ui().unregisterLabel(*this);
}

}  // namespace engine
