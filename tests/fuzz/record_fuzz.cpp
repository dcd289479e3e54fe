// The saved record on any text, read the way the game reads it at start: from "data" of the
// shared store through GameData::initData. It must never crash or throw; whatever was loaded
// must be usable through the getters, and once saved it must load back unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"

namespace {

bool finite(const game::MyData& d) {
    for (float f : d.mMaxScores)
        if (!std::isfinite(f)) return false;
    for (float f : d.mLevelMaxScores)
        if (!std::isfinite(f)) return false;
    return true;
}

void touch(const game::GameData& g) {
    for (int mode = 0; mode <= 4; ++mode)
        (void)g.getMaxScore(mode);
    for (int level = 0; level <= game::GameConfig::kLevelCount + 1; ++level)
        (void)g.getLevelMaxScore(level);
    for (int skin = 0; skin <= game::GameConfig::kSkinCount + 1; ++skin)
        (void)g.getIsSkinUnlock(skin);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::KeyValueStore& store = engine::KeyValueStore::resetSharedInMemory();
    FUZZ_CHECK(store.set(game::GameData::kDataKey, text), "the in-memory store takes any text");

    game::GameData& g = game::GameData::getInstance();
    g.reset();
    g.initData();
    FUZZ_CHECK(g.isLoaded(), "initData always ends loaded");
    touch(g);
    const game::MyData first = g.mData;

    // Nothing the player had is lost: a text that did not load is copied aside whole before
    // the first save replaces it.
    const bool copiedAside = store.keys().size() > 1;
    FUZZ_CHECK(store.keys().size() <= 2, "at most one copy aside");
    if (copiedAside) {
        for (const auto& key : store.keys())
            if (key != game::GameData::kDataKey)
                FUZZ_CHECK(store.get(key) == text, "the copy aside is the stored text");
    }
    FUZZ_CHECK(g.saveData(), "the first save succeeds");

    g.reset();
    g.initData();
    const game::MyData second = g.mData;
    FUZZ_CHECK(store.keys().size() == (copiedAside ? 2u : 1u), "a saved record is readable");
    if (finite(first)) FUZZ_CHECK(second == first, "a saved record loads back unchanged");
    FUZZ_CHECK(g.saveData(), "the second save succeeds");
    g.reset();
    g.initData();
    FUZZ_CHECK(g.mData == second, "a record saved twice is stable");

    g.reset();
    return 0;
}
