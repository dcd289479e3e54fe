#include "game/scene/GameScene.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/hud/GameUI.h"
#include "game/match/Logic.h"
#include "game/scene/BuildingCatalogue.h"
#include "game/scene/EffectTemplates.h"
#include "game/scene/HoleTemplate.h"
#include "game/scene/LevelTemplates.h"
#include "game/screens/ScreenTable.h"
#include "game/screens/TextColor.h"
#include "game/screens/UIManager.h"

namespace game {

GameSceneRefs buildGameScene(engine::Scene& scene, bool advertHost) {
    // References are wired before any awake() runs.
    engine::Scene::AwakeHold hold(scene);
    GameSceneRefs refs;
    if (!registerBuildingTemplates(scene.resources())) {
        engine::log("building catalogue missing or unreadable; the city will have no buildings");
    }
    registerHoleTemplates(scene.resources());
    registerEffectTemplates(scene.resources());
    engine::GameObject* canvasObj = scene.createObject("Canvas");
    canvasObj->addComponent<engine::Canvas>();
    refs.canvas = canvasObj;
    // Each builder adds its screens here; they are linked to one another once all exist.
    refs.screens = &canvasObj->addComponent<ScreenTable>();
    // The diamond counters load the save record when they are created, before anyone reads it.
    refs.uiMgr = &scene.createObject("UIManager", canvasObj)->addComponent<UIManager>();

    buildAudio(scene, refs);
    buildWorld(scene, refs);
    wireLevelLooks(scene, *refs.logic);
    buildLoading(scene, refs);
    buildHud(scene, refs);
    // The screens outside the match sit over the HUD; each builder hides what is not shown at
    // start.
    buildFrontEnd(scene, refs);
    buildResultScreens(scene, refs);
    buildPauseAndSettings(scene, refs);
    refs.screens->link();
    registerScreens(refs);
    buildSdk(scene, refs, advertHost);  // last: the advert placeholder draws over every screen
    scene.createObject("TextColor")->addComponent<textColor>();
    refs.logic->holeTemplate = scene.resources().findTemplate("Hole");
    refs.gameUI->tipTemplate = scene.resources().findTemplate("GameTip");
    return refs;
}

}  // namespace game
