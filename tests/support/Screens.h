#pragma once

#include "game/scene/GameScene.h"
#include "game/screens/ScreenTable.h"

namespace testing_support {

// The built scene's screen of this type, through its table; null when the scene has none.
template <class T>
T* screen(const game::GameSceneRefs& refs) {
    return refs.screens ? refs.screens->get<T>() : nullptr;
}

}  // namespace testing_support
