#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

// A node of the scene: a name, an active flag, a transform, owned children and components.
class GameObject final {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }

    Scene& scene() const { return *mScene; }
    Transform& transform() { return mTransform; }
    const Transform& transform() const { return mTransform; }

    bool activeSelf() const { return mActive; }
    // Active itself and every ancestor active, and not destroyed.
    // Kept up to date by setActive, setParent and destroy, so the frame never walks parents.
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    void setActive(bool active);
    bool isDestroyed() const { return mDestroyed; }

    GameObject* parent() const { return mParent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return mChildren; }
    GameObject* createChild(std::string name);
    // Moves this object under another parent, keeping its local values.
    void setParent(GameObject& parent);
    // First direct child with this name, or a '/'-separated path of names.
    GameObject* find(std::string_view path) const;
    bool isDescendantOf(const GameObject& ancestor) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : mComponents) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (const auto& child : mChildren) {
            if (auto* t = child->getComponentInChildren<T>()) return t;
        }
        return nullptr;
    }

    template <class T>
    void getComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : mComponents) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& child : mChildren)
            child->getComponentsInChildren(out);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

  private:
    friend class Scene;

    void attach(std::unique_ptr<Component> component);
    void onBecameActive();
    // Sets activeInHierarchy over this subtree after a change of this object or its parent, and
    // tells the scene which frame slots can run.
    void refreshActiveInHierarchy();

    Scene* mScene;
    std::string mName;
    Transform mTransform;
    bool mActive = true;
    bool mDestroyed = false;
    bool mActiveInHierarchy = true;
    GameObject* mParent = nullptr;
    std::vector<std::unique_ptr<GameObject>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
};

}  // namespace engine
