#include <benchmark/benchmark.h>

#include "engine/KeyValueStore.h"
#include "engine/MeshRenderer.h"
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

namespace {
// A whole classic match with the autopilot hero, from the first frame to the end: near the figure
// the headless run prints, without the process start.
void BM_ClassicMatchToTheEnd(benchmark::State& state) {
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        City city;
        city.refs.logic->setAutopilot(true);
        state.ResumeTiming();
        long n = 0;
        for (bool started = false; n < 50000; ++n) {
            city.scene.runFrame(1.0f / 60.0f);
            if (city.refs.logic->isUpdateEnable()) {
                started = true;
            } else if (started) {
                break;
            }
        }
        frames = n;
        state.PauseTiming();
        benchmark::DoNotOptimize(city.refs.logic->lastResult());
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_ClassicMatchToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

// A running frame late in a classic match: every standing building has been swallowed and waits
// for its revival, which the frame must not pay for building by building.
void BM_CityFrameAllWaiting(benchmark::State& state) {
    City city;
    size_t waiting = 0;
    auto swallowAll = [&] {
        city.runUntilStarted();
        waiting = 0;
        for (int i = 0; i < city.refs.logic->getMapGridL(); ++i) {
            for (int j = 0; j < city.refs.logic->getMapGridW(); ++j) {
                for (game::Build* b : city.refs.logic->staticCell(i, j)) {
                    b->beSwallow(true);
                    b->setEnabled(true);
                    ++waiting;
                }
            }
        }
        for (int k = 0; k < 10; ++k)
            city.scene.runFrame(1.0f / 60.0f);
    };
    swallowAll();
    for (auto _ : state) {
        city.scene.runFrame(1.0f / 60.0f);
        if (!city.refs.logic->isUpdateEnable()) {
            state.PauseTiming();
            game::GameData::getInstance().setSelectMode(1);
            city.refs.logic->init();
            swallowAll();
            state.ResumeTiming();
        }
    }
    state.counters["waiting"] = static_cast<double>(waiting);
    state.counters["frameSlots"] = static_cast<double>(city.scene.frameSlots());
}
BENCHMARK(BM_CityFrameAllWaiting)->Unit(benchmark::kMicrosecond);

// What the renderer asks of every mesh renderer each frame: its world matrix. Standing
// buildings do not move, so this is mostly reading caches.
void BM_WorldMatricesOfACity(benchmark::State& state) {
    City city;
    city.runUntilStarted();
    const auto& renderers = city.scene.meshRenderers();
    for (auto _ : state) {
        float sum = 0.0f;
        for (const engine::MeshRenderer* r : renderers) {
            if (r) sum += r->transform().worldMatrix()[3][0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["renderers"] = static_cast<double>(renderers.size());
}
BENCHMARK(BM_WorldMatricesOfACity)->Unit(benchmark::kMicrosecond);

// The same after every building's parent moved: each matrix is rebuilt once.
void BM_WorldMatricesAfterTheParentMoved(benchmark::State& state) {
    City city;
    city.runUntilStarted();
    const auto& renderers = city.scene.meshRenderers();
    engine::Transform& controller = city.refs.logic->transform();
    for (auto _ : state) {
        controller.localPosition.x = controller.localPosition.x == 0.0f ? 1.0f : 0.0f;
        float sum = 0.0f;
        for (const engine::MeshRenderer* r : renderers) {
            if (r) sum += r->transform().worldMatrix()[3][0];
        }
        benchmark::DoNotOptimize(sum);
    }
    controller.localPosition.x = 0.0f;
    state.counters["renderers"] = static_cast<double>(renderers.size());
}
BENCHMARK(BM_WorldMatricesAfterTheParentMoved)->Unit(benchmark::kMicrosecond);
}  // namespace
