#include "app/GameSetup.h"

#include "app/DemoAdHost.h"
#include "app/RenderCheckScene.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/data/GameData.h"
#include "game/data/Settings.h"
#include "game/data/Tools.h"
#include "game/match/MatchLoop.h"
#include "game/scene/GameScene.h"
#include "game/scene/ScreenOpener.h"
#include "game/screens/ScreenPilot.h"
#include "game/screens/ScreenTable.h"

#ifdef __EMSCRIPTEN__
#include "platform/WebPage.h"
#endif

namespace app {

bool setupProcess(const Options& o) {
    if (o.headless && o.dataDir.empty()) {
        engine::KeyValueStore::installShared(engine::KeyValueStore::openInMemory());
        engine::log(
            "headless run without --data-dir: playing on a store in memory; nothing is "
            "kept");
    } else {
        engine::KeyValueStore::openShared(o.dataDir);
    }
#ifdef __EMSCRIPTEN__
    // One tab owns the save; another one reads it and says that it keeps nothing, as a second
    // copy of the game on the desktop does.
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    if (platform::WebPage::ownsSave())
        store.setCommitListener(platform::WebPage::persistSave);
    else
        store.setReadOnly(true, engine::StoreProblem::Busy);
#endif
    if (o.seed) game::Tools::getInstance().setSeed(*o.seed);
    // The stored settings, with this run's overrides over them (never stored).
    game::Settings& settings = game::Settings::getInstance();
    settings.load();
    settings.overrideMute(o.mute);
    settings.overrideLanguage(game::Texts::parse(o.lang));
    return !engine::KeyValueStore::shared().heldByAnotherCopy();
}

void finishProcess() {
    game::GameData::getInstance().retryUnsaved();
    engine::KeyValueStore::closeShared();
}

game::MatchLoop* buildScene(engine::Scene& scene, const Options& o, game::GameSceneRefs* out) {
    game::GameSceneRefs refs = game::buildGameScene(scene, o.ads == "demo");
    if (out) *out = refs;
    refs.logic->setAutopilot(o.autopilot);
    if (refs.screens) refs.screens->act(game::kActionFpsLabel, o.showFps ? 1 : 0);
    // Nobody can press a button in a headless run, so the screens after a match play themselves
    // there, as they do for the autopilot.
    const bool pilotScreens = o.autopilot || o.headless;
    if (pilotScreens) {
        auto& pilot = scene.createObject("ScreenPilot")->addComponent<game::ScreenPilot>();
        pilot.screens = refs.screens;
        pilot.pauseWait = o.headless ? 0.0f : 3.0f;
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
    if (o.match == 0) {
        // A gift won in a run that closed before it was collected opens first, before the
        // menu's sign-in check.
        const int gift = game::GameData::getInstance().getPendingGift();
        if (gift > 0 && refs.screens) refs.screens->act(game::kActionPendingGift, gift);
        return nullptr;  // the main menu
    }
    auto& loop = scene.createObject("MatchLoop")->addComponent<game::MatchLoop>();
    loop.logic = refs.logic;
    loop.mode = o.match;
    loop.level = o.level;
    loop.matches = o.matches;
    loop.goOn = pilotScreens;
    if (refs.screens) {
        for (const game::ScreenEntry& e : refs.screens->entries) {
            if (e.afterMatch && e.root) loop.endScreens.push_back(e.root);
        }
    }
    return &loop;
}

void attachAdHost(engine::Scene& scene, const Options& o, const game::ScreenTable* screens) {
    if (o.ads != "demo") return;
    DemoAdHost& host = attachDemoAdHost(scene, game::kAdBridgeObjectName);
    // An advert over the game pauses the match, as a phone's host does when it covers it.
    if (auto cover = screens ? screens->action(game::kActionAdvertCover) : nullptr)
        host.onCover = [cover](bool covered) { cover(covered ? 1 : 0); };
}

game::MatchLoop* buildSceneFor(engine::Scene& scene, const Options& o) {
    if (!o.assets.empty()) scene.setResourceRoot(o.assets);
    if (buildRenderCheckSceneByName(scene, o.scene)) return nullptr;
    game::GameSceneRefs refs;
    game::MatchLoop* loop = buildScene(scene, o, &refs);
    attachAdHost(scene, o, refs.screens);
    return loop;
}

}  // namespace app
