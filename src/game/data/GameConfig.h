#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace game {

// The game's constant tables: skin colours, skin task goals, bot names and the level list.
class GameConfig final {
  public:
    static constexpr int kSkinCount = 35;
    static constexpr int kSkinOneVariants = 10;
    static constexpr int kLevelCount = 24;
    static constexpr int kPlayerNameCount = 60;

    static GameConfig& getInstance();
    // Tests: the tables as first built (the roster reorders the names in place).
    static void resetInstance();

    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;

    // "Skin/cloth_NN": the variant for skin 1 (0 is skin 1 without a variant), skinId + 9
    // for the others.
    std::string getSkinFileName(int skinId, int index) const;
    engine::Color getSkinColor(int skinId, int skinIndex) const;
    // Goal of the unlock task for skins below 13, the diamond price from skin 13 on.
    int getSkinTaskTotal(int skinId) const;
    // The table itself: the roster shuffles it in place.
    std::array<std::string, kPlayerNameCount>& getPlayerNames() { return mPlayerNames; }
    int getLevelCount() const { return kLevelCount; }
    // Plant kinds of one level (1-based), one per section of the field.
    const std::vector<int>& getLevelMap(int level) const;
    // Diamonds to raise an upgrade that stands at level.
    int getBuffPrice(int level) const { return 50 * level - 40; }
    int getVideoReward() const { return 1000; }
    float getVideoAdSpeed() const { return 15.0f; }

  private:
    GameConfig() { build(); }
    void build();

    // R, G, B as 0 to 255 in the float channels; getSkinColor scales them.
    std::array<engine::Color, 44> mSkinColors{};
    std::array<int, 12> mSkinTaskTotals{};
    std::array<std::string, kPlayerNameCount> mPlayerNames;
    std::array<std::vector<int>, kLevelCount> mLevelMaps;
};

}  // namespace game
