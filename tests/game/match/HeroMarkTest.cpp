#include <gtest/gtest.h>

#include <vector>

#include "LogicFixture.h"
#include "engine/BoxCollider.h"
#include "engine/MeshRenderer.h"
#include "game/actors/HeroMark.h"
#include "game/actors/Hole.h"
#include "game/data/GameData.h"
#include "game/scene/HoleTemplate.h"

using game::Hole;
using testing_support::LogicFixture;

namespace {

struct ModeCase {
    int mode;
    int level;
};

struct HeroMarkTest : LogicFixture, ::testing::WithParamInterface<ModeCase> {
    void SetUp() override {
        LogicFixture::SetUp();
        writeMap(houses(20));
        build();
    }
    static bool shows(const Hole& h) {
        return h.heroMark && h.heroMark->activeInHierarchy() &&
               h.heroMark->getComponent<game::HeroMark>();
    }
};

// The hero carries the ring in every mode, and no bot ever does, even one in the hero's skin.
TEST_P(HeroMarkTest, OnlyTheHeroIsMarked) {
    startMatch(GetParam().mode, GetParam().level);
    ASSERT_LT(runUntilStarted(), 1000);
    const std::vector<Hole*>& holes = logic().getHoles();
    ASSERT_FALSE(holes.empty());
    Hole& hero = *holes.front();
    EXPECT_TRUE(shows(hero));
    for (size_t i = 1; i < holes.size(); ++i) {
        holes[i]->setSkin(hero.getSkinId(), hero.getSkinIndex());
        EXPECT_FALSE(shows(*holes[i])) << "bot " << i;
    }
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_TRUE(shows(hero));
    for (size_t i = 1; i < holes.size(); ++i)
        EXPECT_FALSE(shows(*holes[i])) << "bot " << i << " after 30 frames";

    // Drawn on the skin's height with both its parts, and only a look: it brings no collider,
    // so the hero's footprint is that of its body alone.
    const auto* mark = hero.heroMark->getComponent<game::HeroMark>();
    ASSERT_TRUE(mark->ring && mark->glow);
    EXPECT_TRUE(mark->ring->isActiveAndEnabled());
    EXPECT_TRUE(mark->glow->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(hero.heroMark->transform().localPosition.y,
                    hero.skin->transform().localPosition.y);
    std::vector<engine::BoxCollider*> colliders;
    hero.heroMark->getComponentsInChildren(colliders);
    EXPECT_TRUE(colliders.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryMode, HeroMarkTest,
                         ::testing::Values(ModeCase{1, 1}, ModeCase{2, 1}, ModeCase{3, 1},
                                           ModeCase{3, 4}),
                         [](const auto& info) {
                             return "mode" + std::to_string(info.param.mode) + "level" +
                                    std::to_string(info.param.level);
                         });

// The roster id alone decides it: a hole made the hero shows the ring, the same kind of hole
// made a bot does not, whatever skin either wears.
TEST(HeroMarkInit, FollowsTheRosterIdNotTheSkin) {
    engine::KeyValueStore::resetSharedInMemory();
    game::GameData::getInstance().reset();
    game::GameData::getInstance().initData();
    engine::Resources res{engine::Resources::defaultRoot()};
    engine::Scene scene;
    scene.setResources(&res);
    engine::GameObject* parent = scene.createObject("Logic");
    const engine::ObjectTemplate tpl = game::holeTemplate();
    auto make = [&](int id) -> Hole& {
        Hole& h = *scene.instantiate(&tpl, parent)->getComponent<Hole>();
        h.init(id, "h" + std::to_string(id));
        h.setSkin(1, 3);
        return h;
    };
    Hole& hero = make(0);
    Hole& bot = make(1);
    scene.runFrame(1.0f / 60.0f);
    ASSERT_TRUE(hero.heroMark && bot.heroMark);
    EXPECT_TRUE(hero.heroMark->activeInHierarchy());
    EXPECT_FALSE(bot.heroMark->activeInHierarchy());
    bot.init(0, "now the hero");
    hero.init(2, "now a bot");
    EXPECT_TRUE(bot.heroMark->activeInHierarchy());
    EXPECT_FALSE(hero.heroMark->activeInHierarchy());
    game::GameData::getInstance().reset();
    engine::KeyValueStore::resetSharedInMemory();
}

}  // namespace
