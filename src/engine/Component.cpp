/*
 * Keeps a component's enabled flag and forwards the rest to the owning object's scene, which does
 * the sleep bookkeeping. The sleep calls do nothing while no object owns the component, whereas
 * transform() and scene() need an owner.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return mObject->transform();
}

Scene& Component::scene() const {
    return mObject->scene();
}

void Component::setEnabled(bool on) {
    if (mEnabled == on) return;
    mEnabled = on;
    // Without an owner only the flag changes; GameObject::attach() introduces the component to the
    // scene later.
    if (mObject) scene().runnableChanged(*this);
    if (on && mObject && mObject->activeInHierarchy()) scene().becameRunnable(*this);
}

bool Component::isActiveAndEnabled() const {
    return mEnabled && mObject && mObject->activeInHierarchy();
}

void Component::sleepFor(float seconds) {
    if (mObject) scene().sleep(*this, seconds);
}

void Component::wake() {
    if (mObject) scene().wake(*this);
}

bool Component::asleep() const {
    return mObject && scene().isAsleep(*this);
}

float Component::sleepLeft() const {
    return mObject ? scene().sleepLeft(*this) : 0.0f;
}

}  // namespace engine
