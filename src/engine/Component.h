#pragma once

namespace engine {

// Which frame hooks a component has; the frame visits it only in the passes it has hooks for.
enum class FrameHooks : unsigned char { None = 0, Update = 1, Late = 2, Both = 3 };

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
    bool hasFrameHooks() const { return mHooks != FrameHooks::None; }
    void setEnabled(bool on);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // A countdown that keeps the component out of the frame without leaving its place in it:
    // while asleep, its update() and lateUpdate() are skipped, and each late pass that would
    // have visited it takes that frame's deltaTime off the countdown, without touching the
    // component. In the pass the countdown reaches zero or below it wakes, and its lateUpdate()
    // runs in that same pass. Only for a component with a lateUpdate() hook that is in a scene.
    void sleepFor(float seconds);
    // Ends the countdown now; the next pass visits the component as usual.
    void wake();
    bool asleep() const;
    // What is left of the countdown (zero or below once it woke the component by itself).
    float sleepLeft() const;

  protected:
    // Data components (renderers, colliders, widgets) pass false: they have no update() or
    // lateUpdate(), so the frame never visits them. awake() and start() still run.
    explicit Component(bool frameHooks)
        : mHooks(frameHooks ? FrameHooks::Both : FrameHooks::None) {}
    // A component with only one of the two hooks is visited only by that pass.
    explicit Component(FrameHooks hooks) : mHooks(hooks) {}

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* mObject = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mAwakeQueued = false;
    FrameHooks mHooks = FrameHooks::Both;
    long mSkipPass = -1;  // the pass during which this became runnable; it waits for the next
    long mRegistryIndex = -1;
    long mFrameIndex = -1;
};

}  // namespace engine
