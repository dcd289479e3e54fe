/*
 * Builds objects from templates and checks what the caller gets back. A template is a name plus a
 * builder function that instantiate runs on a fresh root object, by pointer or by a name looked up
 * in Resources. The rule at the centre is that awake waits until the builder has finished, so
 * references wired late in the builder are already set.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

using namespace engine;

namespace {
// Records whether its reference was wired before awake ran.
class Wired final : public Component {
  public:
    GameObject* target = nullptr;
    bool targetSetAtAwake = false;
    void awake() override { targetSetAtAwake = target != nullptr; }
};

// A root scaled by 2 with an unscaled child one unit along z, so that world positions show whether
// parent transforms are applied.
ObjectTemplate marker() {
    return {"marker", [](GameObject& root) {
                root.transform().localPosition = {1, 2, 3};
                root.transform().localScale = {2, 2, 2};
                GameObject* arm = root.createChild("arm");
                arm->transform().localPosition = {0, 0, 1};
                auto& w = root.addComponent<Wired>();
                w.target = arm;  // set after addComponent: awake must wait for the builder
            }};
}
}  // namespace

TEST(Template, InstantiateUnderParentKeepsLocalValuesAndWiresBeforeAwake) {
    Scene scene;
    GameObject* parent = scene.createObject("parent");
    parent->transform().localPosition = {10, 0, 0};
    const ObjectTemplate tpl = marker();
    GameObject* a = scene.instantiate(&tpl, parent);
    GameObject* b = scene.instantiate(&tpl, parent);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), parent);
    EXPECT_EQ(a->name(), "marker");
    EXPECT_EQ(a->transform().localPosition, Vec3(1, 2, 3));
    // The parent adds its offset to the local value: 10 + 1 = 11 in x.
    EXPECT_EQ(a->transform().worldPosition(), Vec3(11, 2, 3));
    // The arm sits one unit forward, scaled by two.
    const Vec3 arm = a->find("arm")->transform().worldPosition();
    // The root sits at z = 3 and doubles the arm's offset: 3 + 2 * 1 = 5.
    EXPECT_NEAR(arm.z, 5.0f, 1e-5f);
    EXPECT_TRUE(a->getComponent<Wired>()->targetSetAtAwake);
    // The builder runs afresh for each instance, so the two do not share an arm.
    EXPECT_NE(a->getComponent<Wired>()->target, b->getComponent<Wired>()->target);
}

TEST(Template, ByNameThroughResourcesAndUnknownNameGivesNull) {
    Scene scene;
    Resources res(".");
    res.registerTemplate(marker());
    // Lookup by name goes through the scene's resources, so they are set before the first
    // instantiate.
    scene.setResources(&res);
    EXPECT_NE(scene.instantiate("marker"), nullptr);
    EXPECT_EQ(scene.instantiate("no such template"), nullptr);
    // The cast settles which overload is called.
    EXPECT_EQ(scene.instantiate(static_cast<const ObjectTemplate*>(nullptr)), nullptr);
}

TEST(Template, InactiveTemplateRootAwakesOnlyWhenActivated) {
    Scene scene;
    ObjectTemplate tpl{"hidden", [](GameObject& root) {
                           root.setActive(false);
                           root.addComponent<Wired>();
                       }};
    GameObject* o = scene.instantiate(&tpl);
    auto* w = o->getComponent<Wired>();
    // The target is set after the builder is done, so the flag can turn true only if awake runs
    // later than this.
    w->target = o;
    EXPECT_FALSE(w->targetSetAtAwake);
    o->setActive(true);
    EXPECT_TRUE(w->targetSetAtAwake);
}
