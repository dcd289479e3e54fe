/*
 * Maintains the object tree, in which each parent owns its children, and reports changes to the
 * scene. Whether an object is active in the hierarchy is cached per object, so changes to its flag
 * or parent must go through refreshActiveInHierarchy(). When that turns an object on,
 * onBecameActive() follows and announces the components of the active subtree.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : mScene(&scene), mName(std::move(name)), mTransform(*this) {}

GameObject::~GameObject() {
    // Children first, then our components, so nothing outlives what it points to in the registry.
    mChildren.clear();
    // All components leave the registry before the first is destroyed, so it holds no pointer to a
    // dead sibling while their destructors run.
    for (auto& c : mComponents)
        mScene->unregisterComponent(*c);
    mComponents.clear();
}

void GameObject::setActive(bool active) {
    if (mActive == active || mDestroyed) return;
    // Taken before the flag changes, because only a real switch from off to on may announce the
    // components. Under an inactive parent, setActive(true) stores the flag and announces nothing.
    const bool wasActive = activeInHierarchy();
    mActive = active;
    refreshActiveInHierarchy();
    if (!wasActive && activeInHierarchy()) onBecameActive();
}

void GameObject::onBecameActive() {
    // Pre-order: an object's components before its children's.
    for (auto& c : mComponents)
        mScene->becameRunnable(*c);
    for (auto& child : mChildren) {
        // A child switched off by itself stays off, along with its subtree, when its parent comes
        // on.
        if (child->mActive && !child->mDestroyed) child->onBecameActive();
    }
}

void GameObject::refreshActiveInHierarchy() {
    // Reads the parent's cached value, not its ancestors, so the parent must be up to date first.
    const bool now = mActive && !mDestroyed && (!mParent || mParent->mActiveInHierarchy);
    // An unchanged result means the subtree below is already right, so the walk is skipped.
    if (now == mActiveInHierarchy) return;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->mActiveInHierarchy = now;
        for (auto& c : o->mComponents)
            mScene->runnableChanged(*c);
        for (auto& child : o->mChildren) {
            // An inactive or destroyed child's subtree is off either way.
            if (child->mActive && !child->mDestroyed && child->mActiveInHierarchy != now)
                stack.push_back(child.get());
        }
    }
}

GameObject* GameObject::createChild(std::string name) {
    return mScene->createObject(std::move(name), this);
}

void GameObject::setParent(GameObject& parent) {
    // Moving under itself or a descendant would make a cycle of owners. An object without a parent
    // is refused too, as there is no child list to take it from.
    if (&parent == mParent || &parent == this || parent.isDescendantOf(*this) || !mParent) return;
    const bool wasActive = activeInHierarchy();
    auto& siblings = mParent->mChildren;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& p) { return p.get() == this; });
    // Ownership is moved out before the erase, which would otherwise destroy this object in the
    // middle of its own method.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    // Must be set before the refresh below, which reads the new parent's state.
    mParent = &parent;
    parent.mChildren.push_back(std::move(self));
    refreshActiveInHierarchy();
    if (!wasActive && activeInHierarchy()) onBecameActive();
}

GameObject* GameObject::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : mChildren) {
        if (child->mName == head) {
            if (slash == std::string_view::npos) return child.get();
            // Names may repeat among siblings: for "a/b", if the first "a" has no "b", the search
            // goes on to the next "a".
            if (auto* found = child->find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

bool GameObject::isDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* o = mParent; o; o = o->mParent) {
        if (o == &ancestor) return true;
    }
    return false;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before the scene is told, since the component reaches its scene and transform through
    // this pointer.
    c.mObject = this;
    mComponents.push_back(std::move(component));
    mScene->registerComponent(c);
    // On an inactive object this waits until onBecameActive() makes the same call.
    if (activeInHierarchy()) mScene->becameRunnable(c);
}

}  // namespace engine
