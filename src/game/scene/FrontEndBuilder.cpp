#include "engine/Scene.h"
#include "game/scene/GameScene.h"

namespace game {

void buildFrontEnd(engine::Scene& /*scene*/, GameSceneRefs& /*refs*/) {}

}  // namespace game
