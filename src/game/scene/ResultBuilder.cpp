#include "engine/Scene.h"
#include "game/scene/GameScene.h"

namespace game {

void buildResultScreens(engine::Scene& /*scene*/, GameSceneRefs& /*refs*/) {}

}  // namespace game
