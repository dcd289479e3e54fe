#pragma once

#include <functional>

#include "app/CommandLine.h"

namespace engine {
class Scene;
}
namespace game {
class MatchLoop;
class ScreenTable;
struct GameSceneRefs;
}  // namespace game

namespace app {

// Process-wide set-up shared by the windowed and the headless run: the save store's folder, the
// random seed and the settings (stored, with --mute and --lang over them for this run).
// A headless run without --data-dir plays on a store in memory, so that tests and simulations
// never touch the player's save. False when another copy of the game holds the data folder:
// the store is then open read-only and the run must stop without writing.
bool setupProcess(const Options& options);

// The end of a run, after its scene is gone: a save that failed is tried once more as it was,
// and the store is closed (its journal folded in and removed, the folder's lock let go).
void finishProcess();

// Builds the game scene with its match loop (--match, or classic matches while there is no
// front end) and returns the loop, whose onMatchEnd can be set before the first frame.
// The scene's references go to out when it is given.
game::MatchLoop* buildScene(engine::Scene& scene, const Options& options,
                            game::GameSceneRefs* out = nullptr);

// --ads demo: the desktop demo advert host becomes the scene's host (nothing otherwise); while
// its advert is up, the screens' pause (when given) holds the match.
void attachAdHost(engine::Scene& scene, const Options& options,
                  const game::ScreenTable* screens = nullptr);

// What a run builds: the assets root of --assets, then the render check named by --scene or
// else the game scene with the advert host of --ads; the match loop of the game scene, null
// for a render check.
game::MatchLoop* buildSceneFor(engine::Scene& scene, const Options& options);

}  // namespace app
