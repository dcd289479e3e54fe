#include <benchmark/benchmark.h>

#include "engine/KeyValueStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/actors/Build.h"
#include "game/data/GameData.h"
#include "game/data/Tools.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"

namespace {

struct City {
    engine::Resources res{engine::Resources::defaultRoot()};
    engine::Scene scene;
    game::GameSceneRefs refs;
    City() {
        engine::KeyValueStore::resetSharedInMemory();
        game::GameData::getInstance().reset();
        game::Tools::getInstance().setSeed(1);
        scene.setResources(&res);
        refs = game::buildGameScene(scene);
        game::GameData::getInstance().setSelectMode(1);
        refs.logic->init();
    }
    // A new match, built until it runs.
    void restart() {
        game::GameData::getInstance().setSelectMode(1);
        refs.logic->init();
        runUntilStarted();
    }
    void runUntilStarted() {
        while (!refs.logic->isUpdateEnable())
            scene.runFrame(1.0f / 60.0f);
    }
};

// One build frame: 100 records instantiated from their templates.
void BM_CityBuildFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        City city;
        state.ResumeTiming();
        city.scene.runFrame(1.0f / 60.0f);
        state.PauseTiming();
        benchmark::DoNotOptimize(city.refs.logic->pendingBuildCount());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CityBuildFrame)->Unit(benchmark::kMillisecond);

// One frame of a running city match: runners drive, the clock ticks.
void BM_CityRunningFrame(benchmark::State& state) {
    City city;
    city.runUntilStarted();
    for (auto _ : state) {
        city.scene.runFrame(1.0f / 60.0f);
        if (!city.refs.logic->isUpdateEnable()) {
            state.PauseTiming();
            city.restart();
            state.ResumeTiming();
        }
    }
    state.counters["runners"] = static_cast<double>(city.refs.logic->runBuilds().size());
}
BENCHMARK(BM_CityRunningFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// The buildings' own share of a running frame: every runner drives its route.
void BM_CityRunnersOnly(benchmark::State& state) {
    City city;
    city.runUntilStarted();
    const auto runners = city.refs.logic->runBuilds();
    for (auto _ : state) {
        for (game::Build* b : runners)
            b->lateUpdate();
    }
    state.counters["runners"] = static_cast<double>(runners.size());
}
BENCHMARK(BM_CityRunnersOnly)->Unit(benchmark::kMicrosecond);
}  // namespace

namespace {
// The match controller's pass alone: ten holes on the full city (with the clock step after it).
void BM_CityHolePass(benchmark::State& state) {
    City city;
    city.runUntilStarted();
    for (auto _ : state) {
        city.refs.logic->lateUpdate();
        if (!city.refs.logic->isUpdateEnable()) {
            state.PauseTiming();
            city.restart();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CityHolePass)->Unit(benchmark::kMicrosecond);
}  // namespace
