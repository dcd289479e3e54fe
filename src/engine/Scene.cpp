/*
 * Owns the object tree and runs each frame over flat lists of components. runFrame() bounds the
 * time step, takes input, runs the update pass and then the late pass, draws, calls the
 * end-of-frame functions and finally frees destroyed objects. Each component with hooks has one
 * slot across the parallel mFrame lists, and remembers its index. Unregistering only empties a
 * slot, so the indices hold until freeDestroyed() closes the gaps between passes.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderBackend.h"
#include "engine/Resources.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Scene::Scene()
    : mRoot(std::make_unique<GameObject>(*this, "Scene")), mUi(std::make_unique<UiSystem>(*this)) {}

Scene::~Scene() {
    // Objects first: their components unregister from the lists below as they go.
    mRoot.reset();
    mUi.reset();
}

Resources& Scene::resources() {
    // Resources set from outside win; otherwise the scene creates its own at the first request.
    if (mResources) return *mResources;
    if (!mOwnResources) mOwnResources = std::make_unique<Resources>(Resources::defaultRoot());
    return *mOwnResources;
}

void Scene::setResourceRoot(const std::filesystem::path& root) {
    // Frees the scene's earlier own resources along with every sprite, mesh or template pointer
    // taken from them.
    mOwnResources = std::make_unique<Resources>(root);
}

GameObject* Scene::createObject(std::string name, GameObject* parent) {
    GameObject& p = parent ? *parent : *mRoot;
    auto child = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = child.get();
    raw->mParent = &p;
    // Copied from the parent, so an object made under an inactive parent starts out inactive too.
    raw->mActiveInHierarchy = p.mActiveInHierarchy;
    p.mChildren.push_back(std::move(child));
    return raw;
}

GameObject* Scene::instantiate(const ObjectTemplate* tpl, GameObject* parent) {
    if (!tpl || !tpl->build) return nullptr;
    // Holds back awake() until the template has finished building; the hold ends when this
    // function returns, so components wake with the whole object in place.
    AwakeHold hold(*this);
    GameObject* object = createObject(tpl->name, parent);
    tpl->build(*object);
    return object;
}

GameObject* Scene::instantiate(std::string_view templateName, GameObject* parent) {
    return instantiate(resources().findTemplate(templateName), parent);
}

void Scene::destroy(GameObject* object) {
    // The root cannot be destroyed, and a second call for the same object does nothing, so it is
    // queued once.
    if (!object || object == mRoot.get() || object->mDestroyed) return;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* cur = stack.back();
        stack.pop_back();
        cur->mDestroyed = true;
        if (cur->mActiveInHierarchy) {
            // Must be cleared before runnableChanged(), which reads it to work out the slot's new
            // bits. The object stays in memory until freeDestroyed(), but its hooks no longer run.
            cur->mActiveInHierarchy = false;
            for (auto& c : cur->mComponents)
                runnableChanged(*c);
        }
        for (const auto& child : cur->mChildren)
            stack.push_back(child.get());
    }
    mDestroyed.push_back(object);
}

void Scene::freeDestroyed() {
    // A pass is walking the lists by index and may be inside a method of a destroyed object, so
    // nothing is freed until it ends.
    if (mInPass) return;
    if (!mDestroyed.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(mDestroyed);
        // Only parents that survive are touched; a destroyed subtree goes with its top object.
        std::vector<GameObject*> parents;
        for (GameObject* o : batch) {
            bool nested = false;
            // If a child and then its parent were destroyed, both are in the batch. The child is
            // skipped here, because it is freed with its parent.
            for (const GameObject* a = o->mParent; a; a = a->mParent) {
                if (a->mDestroyed) {
                    nested = true;
                    break;
                }
            }
            if (!nested && std::find(parents.begin(), parents.end(), o->mParent) == parents.end()) {
                parents.push_back(o->mParent);
            }
        }
        for (GameObject* p : parents) {
            // Freeing the objects unregisters their components, which empties slots and sets the
            // flags tested below, so the lists are closed up after this step.
            std::erase_if(p->mChildren,
                          [](const std::unique_ptr<GameObject>& c) { return c->mDestroyed; });
        }
    }
    // The lists keep their order, so only the entries after the first freed slot move; what is
    // freed is mostly recent (effects), and renumbering every component would fetch them all.
    if (mComponentsFreed) {
        // For example, A, null, B, null, C becomes A, B, C: the first gap is at 1, so A keeps its
        // index, and B and C are renumbered 1 and 2.
        const auto first = std::find(mComponents.begin(), mComponents.end(), nullptr);
        const auto from = static_cast<size_t>(first - mComponents.begin());
        mComponents.erase(std::remove(first, mComponents.end(), nullptr), mComponents.end());
        for (size_t i = from; i < mComponents.size(); ++i)
            mComponents[i]->mRegistryIndex = static_cast<long>(i);
        mComponentsFreed = false;
    }
    // Every match builds and frees thousands of buildings: the frame and renderer lists are
    // closed up too, or their empty slots would pile up match after match.
    if (mFrameSlotsFreed) {
        const auto first = std::find(mFrameComponents.begin(), mFrameComponents.end(), nullptr);
        size_t kept = static_cast<size_t>(first - mFrameComponents.begin());
        for (size_t i = kept; i < mFrameComponents.size(); ++i) {
            Component* c = mFrameComponents[i];
            if (!c) continue;
            // The index and all five lists move together; a list left out would give this
            // component another one's sleep or runnable state.
            c->mFrameIndex = static_cast<long>(kept);
            mFrameComponents[kept] = c;
            mFrameRunnable[kept] = mFrameRunnable[i];
            mFrameAsleep[kept] = mFrameAsleep[i];
            mFrameSleepLeft[kept] = mFrameSleepLeft[i];
            mFrameSkipPass[kept] = mFrameSkipPass[i];
            ++kept;
        }
        mFrameComponents.resize(kept);
        mFrameRunnable.resize(kept);
        mFrameAsleep.resize(kept);
        mFrameSleepLeft.resize(kept);
        mFrameSkipPass.resize(kept);
        mFrameSlotsFreed = false;
    }
    if (mRendererSlotsFreed) {
        const auto first = std::find(mMeshRenderers.begin(), mMeshRenderers.end(), nullptr);
        const auto from = static_cast<size_t>(first - mMeshRenderers.begin());
        mMeshRenderers.erase(std::remove(first, mMeshRenderers.end(), nullptr),
                             mMeshRenderers.end());
        // Renderers use mFrameIndex as their place in this list, so it is renumbered just as the
        // frame slots are.
        for (size_t i = from; i < mMeshRenderers.size(); ++i)
            static_cast<Component*>(mMeshRenderers[i])->mFrameIndex = static_cast<long>(i);
        mRendererSlotsFreed = false;
    }
}

void Scene::atEndOfFrame(std::function<void()> fn) {
    mEndOfFrame.push_back(std::move(fn));
}

void Scene::runFrame(float dt) {
    mGraphics.clear();
    if (!(dt > 0.0f)) dt = 0.0f;  // also catches NaN
    mTime.deltaTime = std::min(dt, Time::kMaxDeltaTime);
    mTime.time += mTime.deltaTime;
    ++mTime.frameCount;

    mInput.beginFrame();
    mHost.dispatch();
    mUi->processInput();

    runPass(false);
    // The late pass starts only after the update pass has gone through all its slots, so
    // lateUpdate() sees what this frame's updates did.
    runPass(true);

    if (mRenderer) mRenderer->render(*this);

    std::vector<std::function<void()>> routines;
    // Swapped out first, so a function that calls atEndOfFrame() queues for the next frame and
    // does not disturb the loop.
    routines.swap(mEndOfFrame);
    for (auto& r : routines)
        r();

    freeDestroyed();
}

void Scene::runPass(bool late) {
    mInPass = true;
    // Each pass has its own number, so a skip mark from an earlier pass stops matching by itself
    // and needs no clearing.
    ++mPassId;
    const auto bit = static_cast<unsigned char>(late ? FrameHooks::Late : FrameHooks::Update);
    const float dt = mTime.deltaTime;
    // The size is fixed up front: components registered during the pass lie beyond n and are not
    // visited.
    const size_t n = mFrameComponents.size();
    for (size_t i = 0; i < n; ++i) {
        if (!(mFrameRunnable[i] & bit)) continue;
        if (mFrameAsleep[i]) {
            // The countdown runs where the component would have run, from these lists alone.
            if (!late || mFrameSkipPass[i] == mPassId) continue;
            // Only the late pass counts down, so time is taken off once per frame. With 0.05 s
            // left and steps of 0.02 s, the third late pass reaches -0.01, wakes the component and
            // goes on to run its lateUpdate().
            mFrameSleepLeft[i] -= dt;
            if (mFrameSleepLeft[i] > 0.0f) continue;
            mFrameAsleep[i] = 0;
        }
        Component* c = mFrameComponents[i];
        // The slot may have been emptied by an earlier component in this pass, so c is tested
        // before it is used.
        if (!c || !c->mEnabled || c->mSkipPass == mPassId || !c->mAwoken) continue;
        if (!c->mObject->activeInHierarchy()) continue;
        if (!c->mStarted) {
            // start() runs once, in whichever pass reaches the component first, which for one with
            // only a late hook is the late pass.
            c->mStarted = true;
            c->start();
            // start() may have disabled or removed its own component. The slot is checked first,
            // because once it is empty c may no longer exist.
            if (!mFrameComponents[i] || !c->mEnabled || !c->mObject->activeInHierarchy()) continue;
        }
        if (late) {
            c->lateUpdate();
        } else {
            c->update();
        }
    }
    mInPass = false;
}

void Scene::registerComponent(Component& c) {
    c.mRegistryIndex = static_cast<long>(mComponents.size());
    mComponents.push_back(&c);
    // Components with hooks go into the frame lists alone, so a camera or renderer is listed as
    // such only when it has none.
    if (c.mHooks != FrameHooks::None) {
        c.mFrameIndex = static_cast<long>(mFrameComponents.size());
        mFrameComponents.push_back(&c);
        mFrameRunnable.push_back(
            c.mEnabled && c.mObject->mActiveInHierarchy ? static_cast<unsigned char>(c.mHooks) : 0);
        mFrameAsleep.push_back(0);
        mFrameSleepLeft.push_back(0.0f);
        mFrameSkipPass.push_back(-1);
    } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
        mCameras.push_back(cam);
    } else if (auto* r = dynamic_cast<MeshRenderer*>(&c)) {
        c.mFrameIndex = static_cast<long>(mMeshRenderers.size());  // renderers have no frame slot
        mMeshRenderers.push_back(r);
    }
}

void Scene::unregisterComponent(Component& c) {
    if (c.mRegistryIndex >= 0 && static_cast<size_t>(c.mRegistryIndex) < mComponents.size() &&
        mComponents[c.mRegistryIndex] == &c) {
        // Emptied rather than erased, which would shift the indices of later components and upset
        // a running pass.
        mComponents[c.mRegistryIndex] = nullptr;
        mComponentsFreed = true;
    }
    c.mRegistryIndex = -1;
    const auto slot = static_cast<size_t>(c.mFrameIndex);
    if (c.mHooks != FrameHooks::None) {
        if (c.mFrameIndex >= 0 && slot < mFrameComponents.size() && mFrameComponents[slot] == &c) {
            mFrameComponents[slot] = nullptr;
            mFrameRunnable[slot] = 0;
            mFrameAsleep[slot] = 0;
            mFrameSlotsFreed = true;
        }
    } else if (c.mFrameIndex >= 0 && slot < mMeshRenderers.size() && mMeshRenderers[slot] == &c) {
        mMeshRenderers[slot] = nullptr;
        mRendererSlotsFreed = true;
    } else {
        // Cameras carry no index and are found by search; for other components without hooks this
        // removes nothing.
        std::erase(mCameras, &c);
    }
    c.mFrameIndex = -1;
    // Otherwise the end of an AwakeHold would use a pointer to a component that is gone.
    if (c.mAwakeQueued) std::erase(mPendingAwake, &c);
}

long Scene::frameSlot(const Component& c) const {
    const auto slot = static_cast<size_t>(c.mFrameIndex);
    // The hooks test matters because a renderer's mFrameIndex points into mMeshRenderers, not the
    // frame lists.
    if (c.mHooks != FrameHooks::None && c.mFrameIndex >= 0 && slot < mFrameComponents.size() &&
        mFrameComponents[slot] == &c) {
        return c.mFrameIndex;
    }
    return -1;
}

void Scene::runnableChanged(Component& c) {
    const long slot = frameSlot(c);
    if (slot < 0) return;
    // This copy lets a pass skip idle components without touching them, so it must be refreshed
    // after each change of mEnabled or mActiveInHierarchy.
    mFrameRunnable[static_cast<size_t>(slot)] =
        c.mEnabled && c.mObject->mActiveInHierarchy ? static_cast<unsigned char>(c.mHooks) : 0;
}

void Scene::sleep(Component& c, float seconds) {
    const long slot = frameSlot(c);
    // The countdown runs in the late pass alone, so without a late hook it would never end.
    if (slot < 0 ||
        !(static_cast<unsigned char>(c.mHooks) & static_cast<unsigned char>(FrameHooks::Late))) {
        log("Scene: a component without a late hook cannot sleep; it stays awake");
        return;
    }
    mFrameAsleep[static_cast<size_t>(slot)] = 1;
    // Zero or less still sleeps, until the next late pass that reaches the component.
    mFrameSleepLeft[static_cast<size_t>(slot)] = seconds;
}

void Scene::wake(Component& c) {
    const long slot = frameSlot(c);
    if (slot >= 0) mFrameAsleep[static_cast<size_t>(slot)] = 0;
}

bool Scene::isAsleep(const Component& c) const {
    const long slot = frameSlot(c);
    return slot >= 0 && mFrameAsleep[static_cast<size_t>(slot)];
}

float Scene::sleepLeft(const Component& c) const {
    const long slot = frameSlot(c);
    // wake() leaves the countdown as it was, so the value means something only while isAsleep() is
    // true.
    return slot >= 0 ? mFrameSleepLeft[static_cast<size_t>(slot)] : 0.0f;
}

void Scene::becameRunnable(Component& c) {
    // Whatever becomes runnable during a pass waits for the next pass.
    if (mInPass) {
        // The mark is kept twice: on the component for the check before its hooks run, and in the
        // lists for the sleep countdown, which does not touch the component.
        c.mSkipPass = mPassId;
        const long slot = frameSlot(c);
        if (slot >= 0) mFrameSkipPass[static_cast<size_t>(slot)] = mPassId;
    }
    if (c.mAwoken || c.mAwakeQueued) return;
    if (mAwakeHolds > 0) {
        c.mAwakeQueued = true;
        mPendingAwake.push_back(&c);
        return;
    }
    // Set before the call, so that awake() cannot be entered again if it makes the component
    // runnable once more.
    c.mAwoken = true;
    c.awake();
}

Camera* Scene::mainCamera() const {
    // Cameras stay in the order they were registered, so the earliest active one wins.
    for (Camera* cam : mCameras) {
        if (cam->isActiveAndEnabled()) return cam;
    }
    return nullptr;
}

Scene::AwakeHold::AwakeHold(Scene& scene) : mScene(scene) {
    ++mScene.mAwakeHolds;
}

Scene::AwakeHold::~AwakeHold() {
    // Holds nest, as when a template's build instantiates another; only the outermost one releases
    // the queue.
    if (--mScene.mAwakeHolds > 0) return;
    // Awake in the order the components were added; awake() may add more, which join the queue.
    for (size_t i = 0; i < mScene.mPendingAwake.size(); ++i) {
        Component* c = mScene.mPendingAwake[i];
        c->mAwakeQueued = false;
        // One that is inactive by now leaves the queue with mAwoken still false, so a later
        // becameRunnable() can wake it.
        if (c->mAwoken || !c->mObject->activeInHierarchy()) continue;
        c->mAwoken = true;
        c->awake();
    }
    mScene.mPendingAwake.clear();
}

}  // namespace engine
