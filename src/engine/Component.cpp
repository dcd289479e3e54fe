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
    if (mObject) scene().enabledChanged(*this);
    if (on && mObject && mObject->activeInHierarchy()) scene().becameRunnable(*this);
}

bool Component::isActiveAndEnabled() const {
    return mEnabled && mObject && mObject->activeInHierarchy();
}

}  // namespace engine
