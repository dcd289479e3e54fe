#pragma once

namespace engine {

class GameObject;
class Scene;
class Transform;

// Base of every behaviour attached to a GameObject. Hooks never run on inactive objects or
// disabled components.
class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Once, when the object is first active in the hierarchy, before any other hook.
    virtual void awake() {}
    // Once, right before the first update() or lateUpdate() that reaches this component.
    virtual void start() {}
    // Every frame, in creation order.
    virtual void update() {}
    // Every frame, after every component's update().
    virtual void lateUpdate() {}

    GameObject& gameObject() const { return *mObject; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return mEnabled; }
    // False for data components (renderers, colliders, widgets), which the frame never visits.
    bool hasFrameHooks() const { return mFrameHooks; }
    void setEnabled(bool on);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

  protected:
    // Data components (renderers, colliders, widgets) pass false: they have no update() or
    // lateUpdate(), so the frame never visits them. awake() and start() still run.
    explicit Component(bool frameHooks) : mFrameHooks(frameHooks) {}

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* mObject = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mAwakeQueued = false;
    bool mFrameHooks = true;
    long mSkipPass = -1;  // the pass during which this became runnable; it waits for the next
    long mRegistryIndex = -1;
    long mFrameIndex = -1;
};

}  // namespace engine
