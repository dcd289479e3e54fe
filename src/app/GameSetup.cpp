#include "app/GameSetup.h"

#include "app/DemoAdHost.h"
#include "app/RenderCheckScene.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "game/data/Tools.h"
#include "game/match/MatchLoop.h"
#include "game/scene/GameScene.h"

namespace app {

void setupProcess(const Options& o) {
    engine::KeyValueStore::openShared(o.dataDir);
    if (o.seed) game::Tools::getInstance().setSeed(*o.seed);
}

game::MatchLoop* buildScene(engine::Scene& scene, const Options& o) {
    const game::GameSceneRefs refs = game::buildGameScene(scene);
    refs.logic->setAutopilot(o.autopilot);
    // Until the front end exists, a plain start plays classic matches one after another.
    const int mode = o.match != 0 ? o.match : 1;
    auto& loop = scene.createObject("MatchLoop")->addComponent<game::MatchLoop>();
    loop.logic = refs.logic;
    loop.mode = mode;
    loop.level = o.level;
    loop.matches = o.matches;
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
