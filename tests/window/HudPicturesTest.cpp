#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "game/data/GameData.h"
#include "game/hud/GameUI.h"
#include "game/scene/GameScene.h"
#include "game/screens/Loading.h"
#include "game/screens/ScreenTable.h"

// The HUD and the loading screen of the real scene take their pictures from the files under
// assets/UI/ (the test runs with DEVOUR_ASSETS at the source tree's assets).
namespace {

std::string pathOf(const engine::GameObject& o) {
    std::string out = o.name();
    for (const engine::GameObject* p = o.parent(); p && p->parent(); p = p->parent())
        out = p->name() + "/" + out;
    return out;
}

TEST(HudPictures, EveryPictureOfTheHudAndTheLoadingScreenComesFromItsFile) {
    engine::KeyValueStore::resetSharedInMemory();
    game::GameData::getInstance().reset();
    game::GameData::getInstance().initData();
    engine::LogCapture log;
    engine::Scene scene;
    const game::GameSceneRefs refs = game::buildGameScene(scene);
    game::Loading* loading = refs.screens->get<game::Loading>();
    ASSERT_TRUE(refs.gameUI && loading);

    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    std::vector<engine::Image*> images;
    std::vector<engine::Bar*> bars;
    for (engine::GameObject* root : {&refs.gameUI->gameObject(), &loading->gameObject()}) {
        root->getComponentsInChildren(images);
        root->getComponentsInChildren(bars);
    }
    for (const engine::Image* img : images) {
        const std::string where = pathOf(img->gameObject());
        ASSERT_NE(img->sprite, nullptr) << where;
        EXPECT_EQ(img->sprite->path.rfind("UI/", 0), 0u) << where;
        // A sliced picture has room for its borders.
        EXPECT_LE(img->slice.x + img->slice.z, static_cast<float>(img->sprite->width)) << where;
        EXPECT_LE(img->slice.y + img->slice.w, static_cast<float>(img->sprite->height)) << where;
    }
    for (const engine::Bar* bar : bars) {
        const std::string where = pathOf(bar->gameObject());
        ASSERT_NE(bar->fillSprite, nullptr) << where;
        // The fill is cropped, so its picture must be the bar's own size.
        EXPECT_EQ(bar->size, engine::Vec2(static_cast<float>(bar->fillSprite->width),
                                          static_cast<float>(bar->fillSprite->height)))
            << where;
    }
    EXPECT_GT(images.size(), 40u);
    EXPECT_FALSE(bars.empty());

    // The cards stretch to any size round their borders.
    const engine::GameObject* card = refs.gameUI->gameObject().find("ClassicUI/Time/Bg");
    ASSERT_NE(card, nullptr);
    const auto* bg = card->getComponent<engine::Image>();
    EXPECT_EQ(bg->sprite->path, "UI/hud/card");
    EXPECT_EQ(bg->slice, engine::Vec4(32.0f));
}

}  // namespace
