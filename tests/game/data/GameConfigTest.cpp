/*
 * Pins the fixed tables of the game configuration: skin files, colours and prices, level lists,
 * single numbers and player names. The tests reach them through the one shared instance and
 * compare with values written out here, so a change to a table has to be made in both places. The
 * name table can be changed through that instance, so its test resets the instance before and
 * after. The last test covers arguments outside the tables, which give a fallback value and a log
 * line.
 */
#include "game/data/GameConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Log.h"

using game::GameConfig;

namespace {
// Dividing by 255.0f keeps the fraction: with whole numbers, any channel below 255 would become 0.
// Alpha is fully opaque.
engine::Color rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}
}  // namespace

// Skin 1 has its own file for each index, cloth_00 to cloth_10. The other skins ignore the index
// and use the skin id plus 9, so skin 2 gives 11, skin 13 gives 22 and skin 35 gives 44.
TEST(GameConfig, SkinFileNames) {
    const auto& config = GameConfig::getInstance();
    struct Case {
        int skinId, index;
        const char* path;
    };
    for (Case c :
         {Case{1, 0, "Skin/cloth_00"}, Case{1, 1, "Skin/cloth_01"}, Case{1, 7, "Skin/cloth_07"},
          Case{1, 10, "Skin/cloth_10"}, Case{2, 5, "Skin/cloth_11"}, Case{2, 0, "Skin/cloth_11"},
          Case{13, 1, "Skin/cloth_22"}, Case{35, 3, "Skin/cloth_44"}}) {
        EXPECT_EQ(config.getSkinFileName(c.skinId, c.index), c.path) << c.skinId << "/" << c.index;
    }
}

// For skin 1 the colours run from index 1 to 10, while its files also have an index 0. Index 0 is
// accepted for the other skins, where it makes no difference.
TEST(GameConfig, SkinColoursAtTheEndsOfTheirRanges) {
    const auto& config = GameConfig::getInstance();
    struct Case {
        int skinId, index;
        engine::Color color;
    };
    for (Case c : {
             Case{1, 1, rgb(0, 133, 75)},
             Case{1, 2, rgb(217, 72, 185)},
             Case{1, 10, rgb(0, 255, 66)},
             Case{2, 1, rgb(224, 158, 13)},
             Case{2, 9, rgb(224, 158, 13)},  // the variant only matters for skin 1
             Case{16, 0, rgb(0, 0, 0)},
             Case{20, 0, rgb(252, 243, 210)},
             Case{34, 0, rgb(85, 197, 212)},
             Case{35, 0, rgb(130, 0, 4)},
         }) {
        EXPECT_EQ(config.getSkinColor(c.skinId, c.index), c.color) << c.skinId << "/" << c.index;
    }
    // Compares one channel with a plain fraction, without going through the rgb helper.
    EXPECT_FLOAT_EQ(config.getSkinColor(1, 1).g, 133.0f / 255.0f);
    EXPECT_EQ(config.getSkinColor(16, 1).a, 1.0f);
}

TEST(GameConfig, SkinTaskTotalsAndPrices) {
    const auto& config = GameConfig::getInstance();
    // Entry 0 belongs to skin 1, hence the skin - 1 below.
    const int totals[12] = {0, 1, 10, 30, 50, 1, 50, 70, 1, 3, 10, 20};
    for (int skin = 1; skin <= 12; ++skin)
        EXPECT_EQ(config.getSkinTaskTotal(skin), totals[skin - 1]) << skin;
    // Prices rise by 100 a skin from 366 at skin 25. The same formula at skin 13 gives 366 + 100 *
    // (13 - 25) = -834, the value checked below.
    const int prices[11] = {366, 466, 566, 666, 766, 866, 966, 1066, 1166, 1266, 1366};
    for (int skin = 25; skin <= 35; ++skin)
        EXPECT_EQ(config.getSkinTaskTotal(skin), prices[skin - 25]) << skin;
    EXPECT_EQ(config.getSkinTaskTotal(13), -834);  // advert skins: the formula, unused
}

TEST(GameConfig, LevelLists) {
    const auto& config = GameConfig::getInstance();
    EXPECT_EQ(config.getLevelCount(), 24);
    using L = std::vector<int>;
    EXPECT_EQ(config.getLevelMap(1), L{1});
    EXPECT_EQ(config.getLevelMap(2), L{3});
    EXPECT_EQ(config.getLevelMap(3), L{2});
    // The extra parentheses keep the comma inside the braces from being read as one between macro
    // arguments.
    EXPECT_EQ(config.getLevelMap(5), (L{1, 3}));
    EXPECT_EQ(config.getLevelMap(7), (L{1, 2, 1, 2}));
    EXPECT_EQ(config.getLevelMap(15), (L{1, 2, 1, 3}));
    EXPECT_EQ(config.getLevelMap(17), (L{2, 1, 2, 1}));
    EXPECT_EQ(config.getLevelMap(19), (L{2, 3, 2, 3}));
    for (int level = 1; level <= 24; ++level) {
        const auto& kinds = config.getLevelMap(level);
        // Every fourth level holds kind 4 alone, and kind 4 appears in no other level.
        if (level % 4 == 0) {
            EXPECT_EQ(kinds, L{4}) << level;
        } else {
            EXPECT_TRUE(kinds.size() == 1 || kinds.size() == 2 || kinds.size() == 4) << level;
            EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 4), 0) << level;
        }
    }
    // Levels 21 to 23 repeat the lists of levels 9 to 11.
    for (int level = 21; level <= 23; ++level)
        EXPECT_EQ(config.getLevelMap(level), config.getLevelMap(level - 12)) << level;
}

TEST(GameConfig, SingleNumbers) {
    const auto& config = GameConfig::getInstance();
    EXPECT_EQ(config.getBuffPrice(1), 10);
    EXPECT_EQ(config.getBuffPrice(2), 60);
    EXPECT_EQ(config.getBuffPrice(3), 110);
    EXPECT_EQ(config.getVideoReward(), 1000);
    EXPECT_EQ(config.getVideoAdSpeed(), 15.0f);
}

TEST(GameConfig, PlayerNamesInTheirInitialOrderAndShuffledInPlace) {
    // Another test may have reordered the shared table, so the check of the initial order starts
    // from a new instance.
    GameConfig::resetInstance();
    auto& names = GameConfig::getInstance().getPlayerNames();
    ASSERT_EQ(names.size(), 60u);
    EXPECT_EQ(names[0], "Aaron");
    EXPECT_EQ(names[15], "Chris");
    EXPECT_EQ(names[16], "Ailsa");
    EXPECT_EQ(names[28], "Caroline");
    EXPECT_EQ(names[47], "Eva");
    EXPECT_EQ(names[59], "Natasha");
    // A set drops duplicates, so a size of 60 means the names all differ.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 60u);

    std::reverse(names.begin(), names.end());  // the roster reorders the table itself
    EXPECT_EQ(GameConfig::getInstance().getPlayerNames()[0], "Natasha");
    GameConfig::resetInstance();
    // Fetched again rather than read through names, which refers to the table of the instance
    // before the reset.
    EXPECT_EQ(GameConfig::getInstance().getPlayerNames()[0], "Aaron");
}

TEST(GameConfig, OutOfRangeArgumentsAreLoggedAndSafe) {
    const auto& config = GameConfig::getInstance();
    // Counts the lines of the ten calls below, each of which must log exactly once. Index 0 of
    // skin 1 is among them because it has a file but no colour.
    engine::LogCapture log;
    EXPECT_EQ(config.getSkinTaskTotal(0), 0);
    EXPECT_EQ(config.getSkinTaskTotal(99), 0);
    EXPECT_EQ(config.getSkinColor(99, 1), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(config.getSkinColor(1, 11), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(config.getSkinColor(1, 0), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(config.getSkinColor(-5, 0), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(config.getSkinFileName(99, 0), "Skin/cloth_00");
    EXPECT_EQ(config.getSkinFileName(1, 42), "Skin/cloth_00");
    EXPECT_TRUE(config.getLevelMap(0).empty());
    EXPECT_TRUE(config.getLevelMap(25).empty());
    EXPECT_EQ(log.lines().size(), 10u);
}
