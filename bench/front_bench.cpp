#include <benchmark/benchmark.h>

#include "engine/KeyValueStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/data/GameData.h"
#include "game/data/Tools.h"
#include "game/scene/FrontEndBuilders.h"
#include "game/scene/GameScene.h"

namespace {

// The whole start-up scene, menu and city preview included, up to its first frame.
void BM_GameSceneStartUp(benchmark::State& state) {
    engine::Resources res{engine::Resources::defaultRoot()};
    for (auto _ : state) {
        engine::KeyValueStore::resetSharedInMemory();
        game::GameData::getInstance().reset();
        game::Tools::getInstance().setSeed(1);
        engine::Scene scene;
        scene.setResources(&res);
        game::GameSceneRefs refs = game::buildGameScene(scene);
        scene.runFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(refs.screens);
    }
}
BENCHMARK(BM_GameSceneStartUp)->Unit(benchmark::kMillisecond);

// The city preview on its own: the map file read and the buildings in the menu's view built.
void BM_CityPreview(benchmark::State& state) {
    engine::Resources res{engine::Resources::defaultRoot()};
    engine::Scene scene;
    scene.setResources(&res);
    game::GameSceneRefs refs = game::buildGameScene(scene);
    for (auto _ : state) {
        engine::GameObject* preview = game::buildCityPreview(scene, refs);
        state.PauseTiming();
        scene.destroy(preview);
        scene.freeDestroyed();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CityPreview)->Unit(benchmark::kMillisecond);

}  // namespace
