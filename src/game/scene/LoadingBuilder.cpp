/*
 * Builds the loading screen: a backdrop, a glowing logo, the mode's name and description, and a
 * progress bar with a percentage. The widgets are handed to the Loading component through
 * pointers, and the component goes to the match controller and the screen table. The canvas,
 * controller and screen table in refs must be set before the call, since they are used without a
 * check.
 */
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "game/scene/HudArt.h"
#include "game/scene/UiKit.h"
#include "game/screens/Loading.h"
#include "game/screens/ScreenTable.h"

namespace game {

void buildLoading(engine::Scene& scene, GameSceneRefs& refs) {
    engine::Resources& res = scene.resources();
    engine::GameObject* root = ui::node(scene, refs.canvas, "Loading");
    auto& loading = root->addComponent<Loading>();
    // A full-screen opaque backdrop so nothing behind the loading screen takes a tap.
    engine::Image* backdrop =
        ui::image(scene, root, "Backdrop", {0, 0}, {720, 1280}, ui::rgb(255, 255, 255), true);
    backdrop->sprite = art::backdrop(res);
    engine::Image* glow =
        ui::image(scene, root, "Glow", {0, 250}, {560, 560}, ui::rgb(120, 150, 255, 0.35f));
    glow->sprite = art::glow(res);
    engine::Image* logo =
        ui::image(scene, root, "Logo", {0, 250}, {320, 320}, ui::rgb(255, 255, 255));
    logo->sprite = art::holeLogo(res);
    loading.modeText = ui::text(scene, root, "ModeText", {0, 10}, "", 68, ui::rgb(255, 255, 255),
                                engine::TextAlign::Center, {640, 90});
    loading.modeDesc = ui::text(scene, root, "ModeDesc", {0, -66}, "", 34, ui::rgb(200, 212, 245),
                                engine::TextAlign::Center, {640, 60});
    // The frame is 20 larger than the bar in both directions, which leaves a border of 10 all
    // round.
    engine::Image* track =
        ui::image(scene, root, "BarFrame", {0, -300}, {548, 52}, ui::rgb(12, 14, 30, 0.7f));
    art::apply(*track, art::pill(res));
    loading.bar = ui::bar(scene, root, "Bar", {0, -300}, {528, 32}, ui::rgb(40, 46, 86),
                          ui::rgb(255, 196, 60));
    loading.bar->backgroundSprite = art::loadingBar(res);
    // The same sprite for both parts gives the fill the shape of its background.
    loading.bar->fillSprite = loading.bar->backgroundSprite;
    loading.text = ui::text(scene, root, "Percent", {0, -362}, "0%", 38, ui::rgb(255, 255, 255));
    // The screen starts hidden; the controller holds a pointer for showing it.
    root->setActive(false);
    refs.logic->loading = &loading;
    refs.screens->add(loading);
}

}  // namespace game
