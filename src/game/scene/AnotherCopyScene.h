#pragma once

namespace engine {
class Scene;
}

namespace game {

// What a window shows instead of the game when another copy already owns the save folder: the
// reason in the player's language, until a tap, a key or a few seconds end the run.
void buildAnotherCopyScene(engine::Scene& scene);

}  // namespace game
