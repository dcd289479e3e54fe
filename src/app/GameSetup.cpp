#include "app/GameSetup.h"

#include <initializer_list>

#include "app/DemoAdHost.h"
#include "app/RenderCheckScene.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/data/Tools.h"
#include "game/match/MatchLoop.h"
#include "game/scene/GameScene.h"
#include "game/scene/ScreenOpener.h"
#include "game/screens/ClassicOver.h"
#include "game/screens/ClearOver.h"
#include "game/screens/Cover.h"
#include "game/screens/DiamondGift.h"
#include "game/screens/LevelOver.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/ScreenPilot.h"
#include "game/screens/SignIn.h"

namespace app {

void setupProcess(const Options& o) {
    engine::KeyValueStore::openShared(o.dataDir);
    if (o.seed) game::Tools::getInstance().setSeed(*o.seed);
}

game::MatchLoop* buildScene(engine::Scene& scene, const Options& o) {
    game::GameSceneRefs refs = game::buildGameScene(scene);
    refs.logic->setAutopilot(o.autopilot);
    // Nobody can press a button in a headless run, so the screens after a match play themselves
    // there, as they do for the autopilot.
    const bool pilotScreens = o.autopilot || o.headless;
    if (pilotScreens) {
        auto& pilot = scene.createObject("ScreenPilot")->addComponent<game::ScreenPilot>();
        pilot.classicOver = refs.classicOver;
        pilot.clearOver = refs.clearOver;
        pilot.levelOver = refs.levelOver;
        pilot.diamondGift = refs.diamondGift;
        pilot.cover = refs.cover;
        pilot.mode = refs.mode;
        pilot.levelSelect = refs.levelSelect;
        pilot.signIn = refs.signIn;
        // A plain start with the autopilot is attract mode: it walks the menus into classic
        // matches, pausing on each screen long enough to be seen.
        if (o.match == 0 && o.screen.empty()) {
            pilot.attractMode = 1;
            pilot.menuPause = o.headless ? 0.0f : 1.0f;
        }
    }
    if (!o.screen.empty()) {
        std::string error;
        if (!game::openScreen(refs, o.screen, error)) engine::log("--screen: " + error);
        return nullptr;
    }
    if (o.match == 0) return nullptr;  // the main menu
    auto& loop = scene.createObject("MatchLoop")->addComponent<game::MatchLoop>();
    loop.logic = refs.logic;
    loop.mode = o.match;
    loop.level = o.level;
    loop.matches = o.matches;
    loop.goOn = pilotScreens;
    for (engine::Component* c : std::initializer_list<engine::Component*>{
             refs.classicOver, refs.clearOver, refs.levelOver, refs.diamondGift}) {
        if (c) loop.endScreens.push_back(&c->gameObject());
    }
    return &loop;
}

void attachAdHost(engine::Scene& scene, const Options& o) {
    if (o.ads == "demo") attachDemoAdHost(scene, game::kAdBridgeObjectName);
}

game::MatchLoop* buildSceneFor(engine::Scene& scene, const Options& o) {
    if (!o.assets.empty()) scene.setResourceRoot(o.assets);
    if (buildRenderCheckSceneByName(scene, o.scene)) return nullptr;
    game::MatchLoop* loop = buildScene(scene, o);
    attachAdHost(scene, o);
    return loop;
}

}  // namespace app
