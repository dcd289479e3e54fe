#include "app/HeadlessRun.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/GameSetup.h"
#include "app/QuitSignal.h"
#include "engine/Json.h"
#include "engine/Scene.h"
#include "game/match/Logic.h"
#include "game/match/MatchLoop.h"

namespace app {

namespace {
engine::Json resultLine(int index, const game::MatchResult& s) {
    engine::Json line;
    line["match"] = index;
    line["mode"] = s.mode;
    line["level"] = s.level;
    line["frames"] = s.frames;
    line["seconds"] = s.seconds;
    line["allMass"] = s.allMass;
    line["curMass"] = s.curMass;
    line["remineMass"] = s.remineMass;
    line["buildingsSwallowed"] = s.buildingsSwallowed;
    line["rank"] = s.rank;
    // The percentage as shown: two decimals, without the float's binary tail.
    line["score"] = std::round(static_cast<double>(s.score) * 100.0) / 100.0;
    line["diamonds"] = s.diamonds;
    line["ranking"] = engine::Json::array();
    for (const auto& h : s.ranking) {
        engine::Json hole;
        hole["id"] = h.id;
        hole["name"] = h.name;
        hole["level"] = h.level;
        hole["allExp"] = h.allExp;
        line["ranking"].push_back(hole);
    }
    return line;
}

int playHeadless(const Options& o, bool matchesDefaulted);
}  // namespace

int runHeadless(const Options& given) {
    Options o = given;
    if (o.matches < 0) o.matches = 1;
    if (!setupProcess(o)) {
        std::fprintf(stderr,
                     "devour: another copy of the game is using the data folder %s; stopped "
                     "without writing anything\n",
                     o.dataDir.c_str());
        finishProcess();
        return 1;
    }
    const int status = playHeadless(o, given.matches < 0);
    finishProcess();
    return status;
}

namespace {

int playHeadless(const Options& o, bool matchesDefaulted) {
    // The scene goes before the store closes: nothing it does on the way out is lost.
    engine::Scene scene;
    game::MatchLoop* loop = buildSceneFor(scene, o);
    int index = 0;
    if (loop) {
        loop->onMatchEnd = [&index](const game::MatchResult& s) {
            std::printf("%s\n", engine::dumpJson(resultLine(++index, s)).c_str());
            std::fflush(stdout);
        };
    }
    // Without a frame count a headless run plays its matches to the end, or ten seconds of game
    // time. A match that has not ended after a million frames (over four hours of game time) is
    // stuck: the run stops there rather than spin for ever.
    constexpr long kStuckMatchFrames = 1'000'000L;
    const long limit = o.frames >= 0 ? o.frames : (loop ? -1L : static_cast<long>(10.0f / o.dt));
    const auto t0 = std::chrono::steady_clock::now();
    long frames = 0;
    long matchStart = 0;
    int seenFinished = 0;
    bool stuck = false;
    while ((limit < 0 || frames < limit) && !(loop && loop->done()) && !quitSignalled()) {
        scene.runFrame(o.dt);
        ++frames;
        if (!loop) continue;
        if (loop->finished() != seenFinished) {
            seenFinished = loop->finished();
            matchStart = frames;
        } else if (limit < 0 && frames - matchStart >= kStuckMatchFrames) {
            stuck = true;
            break;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    engine::Json line;
    line["frames"] = frames;
    line["gameSeconds"] = scene.time().time;
    line["wallSeconds"] = seconds;
    // Attract mode plays its matches from the menus, without a loop: the controller counts them.
    int matches = loop ? loop->finished() : 0;
    if (!loop) {
        for (engine::Component* c : scene.components()) {
            if (auto* logic = dynamic_cast<game::Logic*>(c)) matches = logic->matchesPlayed();
        }
    }
    line["matches"] = matches;
    std::printf("%s\n", engine::dumpJson(line).c_str());
    std::fflush(stdout);
    // Matches asked for and not all played is a failed run, whatever stopped it, unless the
    // run was asked to quit (SIGINT, SIGTERM), as a closed window is.
    if (!loop || matches >= o.matches || (matchesDefaulted && !stuck) || quitSignalled()) return 0;
    if (stuck) {
        std::fprintf(stderr,
                     "devour: match %d did not end within %ld frames; stopped after %d of %d "
                     "matches\n",
                     matches + 1, kStuckMatchFrames, matches, o.matches);
    } else {
        std::fprintf(stderr, "devour: --frames %ld reached after %d of %d matches\n",
                     static_cast<long>(o.frames), matches, o.matches);
    }
    return 1;
}

}  // namespace

}  // namespace app
