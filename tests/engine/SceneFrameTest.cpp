/*
 * Drives a Scene frame by frame and compares the order of component hooks with what is expected.
 * Recorder components append each hook to one journal owned by the fixture, and their callbacks
 * change the scene in the middle of a pass. The frame these tests pin down is an update pass, a
 * late pass, the end-of-frame routines and then the freeing of destroyed objects. Creating an
 * active component writes an awake entry at once, so many tests clear the journal before the frame
 * they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Writes every hook it receives into a shared journal as "name:hook".
class Recorder final : public Component {
  public:
    // The journal is kept by reference, so it must still exist whenever a hook runs.
    Recorder(std::vector<std::string>& journal, std::string name)
        : mJournal(journal), mName(std::move(name)) {}
    void awake() override { mJournal.push_back(mName + ":awake"); }
    void start() override { mJournal.push_back(mName + ":start"); }
    void update() override {
        mJournal.push_back(mName + ":update");
        // The entry is written before the callback runs, so whatever the callback sets off lands
        // after it in the journal.
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override {
        mJournal.push_back(mName + ":late");
        if (onLate) onLate();
    }
    // Empty unless a test sets them; the hooks check first because calling an empty std::function
    // throws.
    std::function<void()> onUpdate, onLate;

  private:
    std::vector<std::string>& mJournal;
    std::string mName;
};

struct SceneFrame : ::testing::Test {
    Scene scene;
    std::vector<std::string> journal;
    // The name serves both the object and its journal entries. With no parent given, null is
    // passed on to createObject.
    Recorder& add(const std::string& name, GameObject* parent = nullptr) {
        return scene.createObject(name, parent)->addComponent<Recorder>(journal, name);
    }
};

}  // namespace

TEST_F(SceneFrame, RunsAllUpdatesThenAllLateUpdatesInCreationOrder) {
    add("a");
    add("b");
    journal.clear();
    scene.runFrame(0.016f);
    // Start is not a pass of its own: it comes right before a component's first hook, so b starts
    // after a has already updated.
    const std::vector<std::string> want{"a:start",  "a:update", "b:start",
                                        "b:update", "a:late",   "b:late"};
    EXPECT_EQ(journal, want);
    journal.clear();
    scene.runFrame(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(SceneFrame, AwakeAtCreationWhenActiveOtherwiseAtFirstActivation) {
    GameObject* off = scene.createObject("off");
    // Has to come before addComponent, or the component would awake as soon as it is added.
    off->setActive(false);
    off->addComponent<Recorder>(journal, "off");
    add("on");
    EXPECT_EQ(journal, (std::vector<std::string>{"on:awake"}));

    scene.runFrame(0.016f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "off:update"), 0);

    journal.clear();
    // Switching on, off and on again shows that awake belongs to the first activation alone.
    off->setActive(true);
    off->setActive(false);
    off->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"off:awake"}));  // once only
}

TEST_F(SceneFrame, InactiveParentAndDisabledComponentSkipHooks) {
    GameObject* parent = scene.createObject("parent");
    Recorder& child = add("child", parent);
    Recorder& disabled = add("disabled");
    disabled.setEnabled(false);
    // The child's own flags stay on; the inactive parent alone holds it back. Its start is then
    // put off until the first frame in which the parent is active, while the disabled component
    // writes nothing in either frame.
    parent->setActive(false);
    journal.clear();
    scene.runFrame(0.016f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.isActiveAndEnabled());
    parent->setActive(true);
    scene.runFrame(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"child:start", "child:update", "child:late"}));
}

TEST_F(SceneFrame, ObjectActivatedDuringUpdateFirstRunsInTheNextPass) {
    GameObject* later = scene.createObject("later");
    later->setActive(false);
    Recorder& first = add("first");
    later->addComponent<Recorder>(journal, "later");  // after 'first' in creation order
    // Runs in the middle of the update pass, before the pass would reach 'later' in creation
    // order.
    first.onUpdate = [&] { later->setActive(true); };
    scene.runFrame(0.016f);
    journal.erase(std::remove(journal.begin(), journal.end(), "first:awake"), journal.end());
    // Not updated in the pass that activated it even though it comes later; its first pass is late.
    const std::vector<std::string> want{"first:start", "first:update", "later:awake",
                                        "first:late",  "later:start",  "later:late"};
    EXPECT_EQ(journal, want);
}

TEST_F(SceneFrame, DeactivatedDuringPassIsSkippedAtOnce) {
    Recorder& a = add("a");
    GameObject* bObj = scene.createObject("b");
    bObj->addComponent<Recorder>(journal, "b");
    // a was created first, so b is switched off before its turn and gets neither start nor update
    // in this frame.
    a.onUpdate = [&] { bObj->setActive(false); };
    journal.clear();
    scene.runFrame(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "a:update", "a:late"}));
}

TEST_F(SceneFrame, ComponentCreatedDuringUpdateWaitsForTheNextPass) {
    Recorder& a = add("a");
    a.onUpdate = [&] {
        // The count is already 1 during the first frame. The check keeps later frames from
        // spawning more.
        if (scene.time().frameCount == 1) add("spawned");
    };
    journal.clear();
    scene.runFrame(0.016f);
    // The spawned component is not updated in the pass that made it, but runs from the late pass
    // on.
    const auto pos = [&](const std::string& s) {
        // Index of the first match, or the journal's length when the entry is absent.
        return std::find(journal.begin(), journal.end(), s) - journal.begin();
    };
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "spawned:update"), 0);
    EXPECT_LT(pos("spawned:awake"), pos("spawned:start"));
    EXPECT_LT(pos("spawned:start"), pos("spawned:late"));
}

// Destroying works in two steps: hooks stop at once for the object and everything under it, while
// the memory and the name lookup last until the end of the frame. The grandchild was never
// destroyed by name, yet it writes nothing and leaves the registry with its parent.
TEST_F(SceneFrame, DestroyDuringFrameSkipsAtOnceAndFreesAtTheEnd) {
    Recorder& killer = add("killer");
    GameObject* victim = scene.createObject("victim");
    victim->addComponent<Recorder>(journal, "victim");
    GameObject* grandChild = scene.createObject("grandchild", victim);
    grandChild->addComponent<Recorder>(journal, "grandchild");
    bool victimStillThereAtEndOfFrame = false;
    killer.onUpdate = [&] {
        scene.destroy(victim);
        scene.destroy(victim);  // twice is harmless
        // Queued during update and run before the freeing step, which is why the lookup still
        // finds the victim.
        scene.atEndOfFrame(
            [&] { victimStillThereAtEndOfFrame = scene.root().find("victim") != nullptr; });
    };
    journal.clear();
    scene.runFrame(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"killer:start", "killer:update", "killer:late"}));
    EXPECT_TRUE(victimStillThereAtEndOfFrame);
    EXPECT_EQ(scene.root().find("victim"), nullptr);
    // Only the killer is left in the registry after compaction.
    EXPECT_EQ(scene.components().size(), 1u);
}

TEST_F(SceneFrame, ListDestroyedLastToFirstLeavesNothing) {
    std::vector<GameObject*> list;
    for (int i = 0; i < 5; ++i) {
        list.push_back(scene.createObject("item" + std::to_string(i)));
        list.back()->addComponent<Recorder>(journal, "item");
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        scene.destroy(*it);
    // The frame below frees the objects, so the pointers are dropped before they dangle.
    list.clear();
    scene.runFrame(0.016f);
    EXPECT_TRUE(scene.root().children().empty());
    EXPECT_TRUE(scene.components().empty());
}

TEST_F(SceneFrame, FrameTimeIsClampedAndCounted) {
    scene.runFrame(5.0f);
    // The step is held between 0 and 1/3 second: 5 becomes 1/3, -1 becomes 0 and 0.25 passes
    // unchanged. Clamped frames still count, which gives 3 at the end.
    EXPECT_FLOAT_EQ(scene.time().deltaTime, 1.0f / 3.0f);
    scene.runFrame(-1.0f);
    EXPECT_FLOAT_EQ(scene.time().deltaTime, 0.0f);
    scene.runFrame(0.25f);
    EXPECT_FLOAT_EQ(scene.time().deltaTime, 0.25f);
    EXPECT_EQ(scene.time().frameCount, 3);
}

TEST_F(SceneFrame, EndOfFrameRoutinesRunAfterLateUpdateAndOnlyOnce) {
    Recorder& a = add("a");
    a.onUpdate = [&] {
        // Queued in the first frame alone, so a second "routine" entry could come only from the
        // scene running it again.
        if (scene.time().frameCount == 1) scene.atEndOfFrame([&] { journal.push_back("routine"); });
    };
    journal.clear();
    scene.runFrame(0.016f);
    EXPECT_EQ(journal.back(), "routine");
    journal.clear();
    scene.runFrame(0.016f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "routine"), 0);
}

// A match builds and frees thousands of objects; the scene's lists must come back to their size
// afterwards, with the survivors' places in them still right.
TEST_F(SceneFrame, BuildAndFreeRoundsLeaveTheListsAsTheyWere) {
    // The survivors are created before the rounds, and one frame is run before the sizes are taken
    // as the baseline.
    Recorder& keep = add("keep");
    GameObject* shown = scene.createObject("shown");
    MeshRenderer& kept = shown->addComponent<MeshRenderer>();
    scene.runFrame(0.016f);
    const size_t components = scene.components().size();
    const size_t slots = scene.frameSlots();
    const size_t renderers = scene.meshRenderers().size();
    for (int round = 0; round < 5; ++round) {
        std::vector<GameObject*> built;
        for (int i = 0; i < 40; ++i) {
            Recorder& r = add("tmp");
            r.gameObject().addComponent<MeshRenderer>();
            built.push_back(&r.gameObject());
        }
        // The first frame lets the new objects run, and the second one, after destroy, frees them.
        // Comparing sizes each round catches a leak of even one slot.
        scene.runFrame(0.016f);
        for (GameObject* o : built)
            scene.destroy(o);
        scene.runFrame(0.016f);
        EXPECT_EQ(scene.components().size(), components) << "round " << round;
        EXPECT_EQ(scene.frameSlots(), slots) << "round " << round;
        EXPECT_EQ(scene.meshRenderers().size(), renderers) << "round " << round;
    }
    ASSERT_EQ(scene.meshRenderers().size(), 1u);
    // The size alone would not show which renderer survived, so the pointer is compared too.
    EXPECT_EQ(scene.meshRenderers()[0], &kept);

    // The survivors moved down their lists: enabling, disabling and freeing must find them there.
    Recorder& later = add("later");
    // If the stored place were stale, this would switch off the wrong entry or none, and the
    // journal would show it.
    keep.setEnabled(false);
    journal.clear();
    scene.runFrame(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"later:start", "later:update", "later:late"}));
    keep.setEnabled(true);
    later.setEnabled(false);
    journal.clear();
    scene.runFrame(0.016f);
    // keep had its start in the very first frame, so enabling it again brings no second one.
    EXPECT_EQ(journal, (std::vector<std::string>{"keep:update", "keep:late"}));
    scene.destroy(shown);
    scene.runFrame(0.016f);
    EXPECT_TRUE(scene.meshRenderers().empty());
}
