#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Active itself and every ancestor active, and nothing destroyed: the walk the flag replaces.
bool walkedActive(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent()) {
        if (!p->activeSelf() || p->isDestroyed()) return false;
    }
    return true;
}

// Counts its hooks; with FrameHooks::Late it is never visited by the update pass.
class Counter final : public Component {
  public:
    explicit Counter(FrameHooks hooks = FrameHooks::Both) : Component(hooks) {}
    void update() override { ++updates; }
    void lateUpdate() override {
        ++lates;
        if (onLate) onLate();
    }
    int updates = 0, lates = 0;
    std::function<void()> onLate;
};

}  // namespace

TEST(ActiveInHierarchy, StaysExactThroughToggleReparentAndDestroy) {
    Scene scene;
    GameObject* a = scene.createObject("a");
    GameObject* b = a->createChild("b");
    GameObject* c = b->createChild("c");
    GameObject* d = c->createChild("d");
    GameObject* e = scene.createObject("e");
    GameObject* f = e->createChild("f");
    const std::vector<GameObject*> all{a, b, c, d, e, f};
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"grandparent off", [&] { a->setActive(false); }},
        {"child off under an off parent", [&] { c->setActive(false); }},
        {"grandparent on, child still off", [&] { a->setActive(true); }},
        {"child on", [&] { c->setActive(true); }},
        {"other root off", [&] { e->setActive(false); }},
        {"moved under an inactive parent", [&] { b->setParent(*f); }},
        {"that parent's root on", [&] { e->setActive(true); }},
        {"moved back under an active one", [&] { b->setParent(*a); }},
        {"child created under an off object",
         [&] {
             d->setActive(false);
             d->createChild("g");
         }},
        {"off object on again", [&] { d->setActive(true); }},
        {"destroyed", [&] { scene.destroy(c); }},
        {"toggled after the destroy",
         [&] {
             a->setActive(false);
             a->setActive(true);
         }},
    };
    for (const auto& [what, step] : steps) {
        step();
        for (GameObject* o : all) {
            EXPECT_EQ(o->activeInHierarchy(), walkedActive(*o)) << what << ": " << o->name();
            for (const auto& child : o->children())
                EXPECT_EQ(child->activeInHierarchy(), walkedActive(*child)) << what;
        }
    }
    EXPECT_FALSE(d->activeInHierarchy());
}

TEST(FrameHooks, ALateOnlyComponentIsNeverVisitedByTheUpdatePass) {
    Scene scene;
    auto& late = scene.createObject("late")->addComponent<Counter>(FrameHooks::Late);
    auto& upd = scene.createObject("update")->addComponent<Counter>(FrameHooks::Update);
    auto& both = scene.createObject("both")->addComponent<Counter>();
    for (int i = 0; i < 3; ++i)
        scene.runFrame(0.1f);
    EXPECT_EQ(late.updates, 0);
    EXPECT_EQ(late.lates, 3);
    EXPECT_EQ(upd.updates, 3);
    EXPECT_EQ(upd.lates, 0);
    EXPECT_EQ(both.updates, 3);
    EXPECT_EQ(both.lates, 3);
    // Deactivating the parent takes it off both passes until it comes back.
    late.gameObject().setActive(false);
    scene.runFrame(0.1f);
    EXPECT_EQ(late.lates, 3);
    late.gameObject().setActive(true);
    scene.runFrame(0.1f);
    EXPECT_EQ(late.lates, 4);
}

// The countdown drops exactly as a component counting deltaTime itself would, only in frames
// that would have visited it, and wakes it in the late pass it reaches zero.
TEST(FrameSleep, CountsDownLikeTheComponentWouldAndWakesInThatPass) {
    Scene scene;
    GameObject* parent = scene.createObject("parent");
    auto& c = parent->createChild("sleeper")->addComponent<Counter>(FrameHooks::Late);
    scene.runFrame(0.1f);
    c.sleepFor(1.0f);
    EXPECT_TRUE(c.asleep());
    float own = 1.0f;  // what the component's own countdown would hold
    const std::vector<float> dts{0.1f,  1.0f / 60.0f, 0.25f, 0.0f, 1.0f / 3.0f,
                                 0.07f, 0.3f,         0.3f,  0.3f, 0.3f};
    int frame = 0;
    bool woke = false;
    for (float dt : dts) {
        ++frame;
        // An inactive parent and a disabled component both stop the count.
        if (frame == 3) parent->setActive(false);
        if (frame == 4) parent->setActive(true);
        if (frame == 5) c.setEnabled(false);
        if (frame == 6) c.setEnabled(true);
        const bool visited = frame != 3 && frame != 5;
        const int lates = c.lates;
        scene.runFrame(dt);
        if (!visited) {
            EXPECT_EQ(c.lates, lates) << frame;
            continue;
        }
        own -= std::min(dt, Time::kMaxDeltaTime);
        EXPECT_EQ(c.sleepLeft(), own) << frame;
        if (own > 0.0f) {
            EXPECT_TRUE(c.asleep()) << frame;
            EXPECT_EQ(c.lates, lates) << frame;
        } else {
            EXPECT_FALSE(c.asleep()) << frame;
            EXPECT_EQ(c.lates, lates + 1) << frame;
            woke = true;
            break;
        }
    }
    EXPECT_TRUE(woke);
    EXPECT_EQ(c.updates, 0);
    scene.runFrame(0.1f);
    EXPECT_EQ(c.lates, 3);  // awake: visited every frame again
}

TEST(FrameSleep, WakeEndsItAndAComponentBroughtBackDuringAPassWaitsForTheNext) {
    Scene scene;
    // Runs before the sleeper in the late pass.
    auto& switcher = scene.createObject("switcher")->addComponent<Counter>(FrameHooks::Late);
    auto& c = scene.createObject("sleeper")->addComponent<Counter>(FrameHooks::Late);
    c.sleepFor(100.0f);
    scene.runFrame(0.1f);
    EXPECT_EQ(c.lates, 0);
    c.wake();
    scene.runFrame(0.1f);
    EXPECT_EQ(c.lates, 1);

    // Asleep and disabled, then enabled during the late pass by a component before it: that
    // pass neither counts nor visits it; the next one counts, wakes it and runs it.
    c.sleepFor(0.05f);
    c.setEnabled(false);
    switcher.onLate = [&] {
        c.setEnabled(true);
        switcher.onLate = nullptr;
    };
    scene.runFrame(0.1f);
    EXPECT_EQ(c.lates, 1);
    EXPECT_FLOAT_EQ(c.sleepLeft(), 0.05f);
    EXPECT_TRUE(c.asleep());
    scene.runFrame(0.1f);
    EXPECT_EQ(c.lates, 2);
    EXPECT_FALSE(c.asleep());
}

TEST(FrameSleep, AComponentWithoutALateHookCannotSleep) {
    Scene scene;
    auto& c = scene.createObject("u")->addComponent<Counter>(FrameHooks::Update);
    c.sleepFor(5.0f);
    EXPECT_FALSE(c.asleep());
    scene.runFrame(0.1f);
    EXPECT_EQ(c.updates, 1);
}
