#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/HostBridge.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Template.h"
#include "engine/Time.h"

namespace engine {

class AudioBackend;
class Camera;
class MeshRenderer;
class RenderBackend;
class Resources;
class UiSystem;

// Owns every object and runs the frame. See runFrame for the order of one frame.
class Scene final {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& root() { return *mRoot; }

    // A new, active object under parent (the root when null).
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Builds a template under parent, keeping the template's local values. Null template: null.
    GameObject* instantiate(const ObjectTemplate* tpl, GameObject* parent = nullptr);
    // By name through the resources; an unknown name gives null.
    GameObject* instantiate(std::string_view templateName, GameObject* parent = nullptr);
    // Marks the object and its children destroyed now (skipped by every later hook) and frees
    // them at the end of the frame. Null and repeated calls are harmless.
    void destroy(GameObject* object);
    // Frees what destroy() marked; runFrame does this itself at its end.
    void freeDestroyed();

    // One frame: (0) time, host messages, UI input; (1) update(); (2) lateUpdate();
    // (3) drawing; (4) end-of-frame routines; (5) destroyed objects freed.
    void runFrame(float dt);
    // Runs fn after this frame is drawn (step 4). Queued during step 4, it runs next frame.
    void atEndOfFrame(std::function<void()> fn);

    Time& time() { return mTime; }
    const Time& time() const { return mTime; }
    Input& input() { return mInput; }
    Graphics& graphics() { return mGraphics; }
    HostBridge& host() { return mHost; }
    UiSystem& ui() { return *mUi; }

    Resources& resources();
    void setResources(Resources* resources) { mResources = resources; }
    // The scene's own resources load from root instead of the default; call before loading.
    void setResourceRoot(const std::filesystem::path& root);
    AudioBackend* audio() const { return mAudio; }
    void setAudio(AudioBackend* audio) { mAudio = audio; }
    RenderBackend* renderer() const { return mRenderer; }
    void setRenderer(RenderBackend* renderer) { mRenderer = renderer; }

    // The game asks the program to end (the desktop window closes after this frame).
    void requestQuit() { mQuitRequested = true; }
    bool quitRequested() const { return mQuitRequested; }

    // Drawable size in pixels; 720 x 1280 unless the platform or a test says otherwise.
    Vec2 screenSize() const { return mScreenSize; }
    void setScreenSize(Vec2 size) { mScreenSize = size; }

    // The first active, enabled camera in creation order, or null.
    Camera* mainCamera() const;

    // Components in creation order (null entries are freed ones, removed at the end of a frame).
    const std::vector<Component*>& components() const { return mComponents; }
    // Mesh renderers in creation order (null entries as above), for the renderer.
    const std::vector<MeshRenderer*>& meshRenderers() const { return mMeshRenderers; }
    // Slots of the update list, freed ones included until the end of the frame.
    size_t frameSlots() const { return mFrameComponents.size(); }

    // While any hold exists, components added are awoken only when the last hold ends, so a
    // builder can wire references before awake() runs.
    class AwakeHold final {
      public:
        explicit AwakeHold(Scene& scene);
        ~AwakeHold();
        AwakeHold(const AwakeHold&) = delete;
        AwakeHold& operator=(const AwakeHold&) = delete;

      private:
        Scene& mScene;
    };

  private:
    friend class GameObject;
    friend class Component;

    void registerComponent(Component& c);
    void unregisterComponent(Component& c);
    // Awakes (or queues, under a hold) the components of an object newly active in the hierarchy.
    void becameRunnable(Component& c);
    void runPass(bool late);
    // The component's enabled flag or its object's activity changed.
    void runnableChanged(Component& c);
    // The frame slot of a component with frame hooks, or -1.
    long frameSlot(const Component& c) const;
    void sleep(Component& c, float seconds);
    void wake(Component& c);
    bool isAsleep(const Component& c) const;
    float sleepLeft(const Component& c) const;

    std::unique_ptr<GameObject> mRoot;
    std::vector<Component*> mComponents;
    std::vector<Component*>
        mFrameComponents;  // those with update()/lateUpdate(); what a pass visits
    // Enabled-and-active flags beside the list, so that a pass skips the thousands of sleeping
    // buildings without touching their memory.
    // Per slot: the component's FrameHooks bits while it is enabled and active, else 0.
    std::vector<unsigned char> mFrameRunnable;
    // Per slot: asleep, the countdown, and the pass in which it became runnable (skipped).
    std::vector<unsigned char> mFrameAsleep;
    std::vector<float> mFrameSleepLeft;
    std::vector<long> mFrameSkipPass;
    std::vector<MeshRenderer*> mMeshRenderers;
    std::vector<Component*> mPendingAwake;
    std::vector<Camera*> mCameras;
    std::vector<GameObject*> mDestroyed;
    std::vector<std::function<void()>> mEndOfFrame;
    int mAwakeHolds = 0;
    bool mInPass = false;
    long mPassId = 0;
    bool mComponentsFreed = false;
    bool mFrameSlotsFreed = false;
    bool mRendererSlotsFreed = false;

    Time mTime;
    Input mInput;
    Graphics mGraphics;
    HostBridge mHost;
    std::unique_ptr<UiSystem> mUi;
    Resources* mResources = nullptr;
    std::unique_ptr<Resources> mOwnResources;
    AudioBackend* mAudio = nullptr;
    RenderBackend* mRenderer = nullptr;
    Vec2 mScreenSize{720.0f, 1280.0f};
    bool mQuitRequested = false;
};

}  // namespace engine
