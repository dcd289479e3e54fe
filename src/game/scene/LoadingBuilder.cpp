#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "game/scene/UiKit.h"
#include "game/screens/Loading.h"

namespace game {

void buildLoading(engine::Scene& scene, GameSceneRefs& refs) {
    engine::GameObject* root = ui::node(scene, refs.canvas, "Loading");
    auto& loading = root->addComponent<Loading>();
    // A full-screen opaque backdrop so nothing behind the loading screen takes a tap.
    ui::image(scene, root, "Backdrop", {0, 0}, {720, 1280}, ui::rgb(38, 44, 78), true);
    ui::image(scene, root, "Badge", {0, 260}, {300, 300}, ui::rgb(20, 22, 36));
    ui::image(scene, root, "BadgeRim", {0, 260}, {250, 250}, ui::rgb(255, 196, 60));
    ui::image(scene, root, "BadgeHole", {0, 260}, {210, 210}, ui::rgb(20, 22, 36));
    loading.modeText = ui::text(scene, root, "ModeText", {0, 20}, "", 64, ui::rgb(255, 255, 255));
    loading.modeDesc = ui::text(scene, root, "ModeDesc", {0, -60}, "", 34, ui::rgb(200, 210, 240), engine::TextAlign::Center,
                                {640, 60});
    loading.bar = ui::bar(scene, root, "Bar", {0, -300}, {520, 36}, ui::rgb(20, 22, 36), ui::rgb(255, 196, 60));
    loading.text = ui::text(scene, root, "Percent", {0, -360}, "0%", 36, ui::rgb(255, 255, 255));
    root->setActive(false);
    refs.loading = &loading;
    refs.logic->loading = &loading;
}

}  // namespace game
