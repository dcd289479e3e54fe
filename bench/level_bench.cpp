#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/KeyValueStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/data/GameData.h"
#include "game/data/Tools.h"
#include "game/match/LevelBuild.h"
#include "game/match/Logic.h"
#include "game/match/MatchLoop.h"
#include "game/match/PlantGuide.h"
#include "game/scene/GameScene.h"
#include "game/screens/ScreenPilot.h"
#include "game/screens/ScreenTable.h"

namespace {

// The game scene set up for level 5 (two sections, 10,000 plants, five holes).
struct Field {
    engine::Resources res{engine::Resources::defaultRoot()};
    engine::Scene scene;
    game::GameSceneRefs refs;
    explicit Field(int level = 5) {
        engine::KeyValueStore::resetSharedInMemory();
        game::GameData::getInstance().reset();
        game::Tools::getInstance().setSeed(1);
        scene.setResources(&res);
        refs = game::buildGameScene(scene);
        game::GameData::getInstance().setSelectMode(3);
        game::GameData::getInstance().setSelectLevel(level);
    }
    void start() {
        refs.logic->init();
        while (!refs.logic->isUpdateEnable())
            scene.runFrame(1.0f / 60.0f);
    }
    // Fells all but the first keep plants of the grid, cell by cell.
    void keepStanding(int keep) {
        int standing = 0;
        for (int i = 0; i < refs.logic->getMapGridL(); ++i)
            for (int j = 0; j < refs.logic->getMapGridW(); ++j)
                for (game::LevelBuild* p : refs.logic->levelCell(i, j))
                    if (standing++ >= keep) refs.logic->fellPlant(*p);
    }
};

// Planting a 50 x 50 level and putting up its fence ring.
void BM_LevelBuild(benchmark::State& state) {
    Field field;
    for (auto _ : state) {
        field.refs.logic->init();
        state.PauseTiming();
        benchmark::DoNotOptimize(field.refs.logic->getAllMass());
        field.refs.logic->onGameOver();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelBuild)->Unit(benchmark::kMillisecond);

// The hole pass of a level frame: five holes among 10,000 plants. The field is planted afresh
// every five seconds of play, so the holes always graze a mostly full field.
void BM_LevelHolePass(benchmark::State& state) {
    Field field;
    field.start();
    int passes = 0;
    double standing = 0;
    for (auto _ : state) {
        field.refs.logic->lateUpdate();
        if (!field.refs.logic->isUpdateEnable() || ++passes == 300) {
            state.PauseTiming();
            standing += field.refs.logic->getRemineMass();
            if (field.refs.logic->isUpdateEnable()) field.refs.logic->onGameOver();
            field.start();
            passes = 0;
            state.ResumeTiming();
        }
    }
    state.counters["standingAtRestart"] =
        benchmark::Counter(standing / (static_cast<double>(state.iterations()) / 300.0));
}
BENCHMARK(BM_LevelHolePass)->Unit(benchmark::kMicrosecond);

// Queuing every standing plant for drawing, as the controller does each frame.
void BM_LevelPlantSubmission(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    field.start();
    for (auto _ : state) {
        field.scene.graphics().clear();
        field.refs.logic->update();
        benchmark::DoNotOptimize(field.scene.graphics().batchCount());
    }
    state.counters["drawn"] = static_cast<double>(field.scene.graphics().size());
    state.counters["batches"] = static_cast<double>(field.scene.graphics().batchCount());
}
BENCHMARK(BM_LevelPlantSubmission)->Arg(5)->Arg(4)->Unit(benchmark::kMicrosecond);

// The hero's arrow at the end of a level: the nearest of the last plants standing (arg: how
// many of the 10,000 still stand) from a point that moves every call.
void BM_LevelPlantGuide(benchmark::State& state) {
    Field field;
    field.start();
    field.keepStanding(static_cast<int>(state.range(0)));
    const game::PlantGuide& guide = field.refs.logic->plantGuide();
    float t = 0.0f, d2 = 0.0f;
    for (auto _ : state) {
        t += 0.01f;
        benchmark::DoNotOptimize(guide.nearest({20.0f * std::sin(t), 0.0f, 20.0f * std::cos(t)}, d2));
    }
    state.counters["standing"] = guide.standing();
}
BENCHMARK(BM_LevelPlantGuide)->Arg(499)->Arg(50)->Unit(benchmark::kNanosecond);

// The arrow's other question, every frame of an ordinary level: is any standing plant on screen?
// (arg: how many of the 10,000 still stand, the first ones of the grid, far from the hero's view
// once few are left), from the match camera as it follows the hero over the field.
void BM_LevelPlantInView(benchmark::State& state) {
    Field field;
    field.start();
    field.keepStanding(static_cast<int>(state.range(0)));
    const game::PlantGuide& guide = field.refs.logic->plantGuide();
    const engine::Camera& camera = *field.scene.mainCamera();
    const engine::Vec2 screen = field.scene.screenSize();
    const float f = 1.0f / std::tan(camera.fieldOfView * engine::kDeg2Rad * 0.5f);
    engine::Mat4 scale(1.0f);
    scale[0][0] = f * screen.y / screen.x;
    scale[1][1] = f;
    const engine::Vec3 origin = field.refs.logic->transform().worldPosition();
    float t = 0.0f;
    int seen = 0, asked = 0;
    for (auto _ : state) {
        t += 0.01f;
        // The camera's view moved over the field, as it follows the hero.
        const engine::Vec3 shift{20.0f * std::sin(t), 0.0f, 20.0f * std::cos(t)};
        const engine::Mat4 view = scale * camera.viewMatrix() * glm::translate(engine::Mat4(1.0f), shift);
        seen += guide.anyInView(view, origin) ? 1 : 0;
        ++asked;
    }
    state.counters["standing"] = guide.standing();
    state.counters["inView"] = static_cast<double>(seen) / std::max(asked, 1);
}
BENCHMARK(BM_LevelPlantInView)->Arg(10000)->Arg(5000)->Arg(499)->Arg(50)->Unit(benchmark::kNanosecond);

// A whole headless frame of level 5 as `--headless --match 3 --level 5 --autopilot --seed 7`
// plays it: the real scene with the screen pilot and the match loop, the hero on the autopilot,
// a fixed frame time. An iteration is one whole match, the frames of the running match timed,
// its result screens and the planting of the next not; perFrame is the time of one such frame.
// Three matches from seed 7, so that every run plays the same frames.
void BM_LevelFrame(benchmark::State& state) {
    engine::KeyValueStore::resetSharedInMemory();
    game::GameData::getInstance().reset();
    game::Tools::getInstance().setSeed(7);
    engine::Resources res{engine::Resources::defaultRoot()};
    engine::Scene scene;
    scene.setResources(&res);
    game::GameSceneRefs refs = game::buildGameScene(scene);
    refs.logic->setAutopilot(true);
    auto& pilot = scene.createObject("ScreenPilot")->addComponent<game::ScreenPilot>();
    pilot.screens = refs.screens;
    auto& loop = scene.createObject("MatchLoop")->addComponent<game::MatchLoop>();
    loop.logic = refs.logic;
    loop.mode = 3;
    loop.level = 5;
    for (const game::ScreenEntry& e : refs.screens->entries)
        if (e.afterMatch && e.root) loop.endScreens.push_back(e.root);
    constexpr float kDt = 1.0f / 60.0f;
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (!refs.logic->isUpdateEnable())
            scene.runFrame(kDt);
        state.ResumeTiming();
        while (refs.logic->isUpdateEnable()) {
            scene.runFrame(kDt);
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["perFrame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
