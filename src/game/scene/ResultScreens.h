#pragma once

namespace engine {
class Scene;
}

namespace game {

struct GameSceneRefs;

// The sign-in, gift and free-diamonds panels (part of buildResultScreens).
void buildRewardPanels(engine::Scene& scene, GameSceneRefs& refs);

}  // namespace game
