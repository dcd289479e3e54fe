#pragma once

#include <functional>

#include "app/CommandLine.h"

namespace engine {
class Scene;
}
namespace game {
struct MatchSummary;
class MatchLoop;
}  // namespace game

namespace app {

// Process-wide set-up shared by the windowed and the headless run: the save store's folder and
// the random seed.
void setupProcess(const Options& options);

// Builds the scene that the options ask for. With --match, returns the match loop (its
// onMatchEnd can be set before the first frame); otherwise null.
game::MatchLoop* buildScene(engine::Scene& scene, const Options& options);

}  // namespace app
