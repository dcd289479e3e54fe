#pragma once

#include <cstdint>

#include "engine/KeyValueStore.h"
#include "game/data/GameData.h"
#include "game/data/Settings.h"
#include "game/data/Tools.h"

namespace testing_support {

// The process-wide state a test of the game starts from: an empty in-memory store, a fresh save
// record, the default settings and the generator seeded, so that no test depends on another.
inline void freshGame(std::uint64_t seed) {
    engine::KeyValueStore::resetSharedInMemory();
    game::Settings::getInstance().reset();
    game::GameData::getInstance().reset();
    game::GameData::getInstance().initData();
    game::Tools::getInstance().setSeed(seed);
}

}  // namespace testing_support
