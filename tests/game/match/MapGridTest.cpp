/*
 * Checks how map positions turn into grid cells and how the per-cell lists are stored. The grid
 * tests use a map centred on the origin with unequal sides, so that swapped axes show up; the list
 * test covers bounds and reassignment.
 */
#include <gtest/gtest.h>

#include "game/match/MapGrid.h"

using game::GridCells;
using game::MapGrid;

namespace {
MapGrid city() {
    MapGrid g;
    g.setUp({100.0f, 1.0f, 60.0f}, 4, 4);
    return g;
}
}  // namespace

TEST(MapGrid, CellsCoverTheMapFromItsNearLeftCorner) {
    const MapGrid g = city();
    EXPECT_FLOAT_EQ(g.mapLeft, -50.0f);
    EXPECT_FLOAT_EQ(g.mapBehind, -30.0f);
    EXPECT_FLOAT_EQ(g.gridSizeL, 25.0f);
    EXPECT_FLOAT_EQ(g.gridSizeW, 15.0f);
    struct Case {
        float x, z;
        int i, j;
    };
    // A cell owns its lower edge but not its upper one: -25 is already column 1, and 50 gives 4,
    // one past the last. Positions before the map must round down, as -0.5 / 25 cut towards zero
    // would wrongly give column 0.
    for (const Case c :
         {Case{-50.0f, -30.0f, 0, 0}, Case{-25.01f, -15.01f, 0, 0}, Case{-25.0f, -15.0f, 1, 1},
          Case{0.0f, 0.0f, 2, 2}, Case{49.99f, 29.99f, 3, 3}, Case{50.0f, 30.0f, 4, 4},
          Case{-50.5f, -30.5f, -1, -1}}) {
        EXPECT_EQ(g.column(c.x), c.i) << c.x;
        EXPECT_EQ(g.row(c.z), c.j) << c.z;
        EXPECT_EQ(g.contains(c.i, c.j), c.i >= 0 && c.i < 4) << c.x;
    }
}

TEST(MapGrid, ReachSpansOnlyCellsOfTheGrid) {
    const MapGrid g = city();
    const MapGrid::Span inner = g.around(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(inner.i0, 1);
    EXPECT_EQ(inner.i1, 2);
    EXPECT_EQ(inner.j0, 1);
    EXPECT_EQ(inner.j1, 2);
    // x reaches from 43 to 53, columns 3 to 4, and z from -34 to -24, rows -1 to 0; both are
    // clamped to the grid.
    const MapGrid::Span corner = g.around(48.0f, -29.0f, 5.0f);
    EXPECT_EQ(corner.i0, 3);
    EXPECT_EQ(corner.i1, 3);
    EXPECT_EQ(corner.j0, 0);
    EXPECT_EQ(corner.j1, 0);
    const MapGrid::Span all = g.around(0.0f, 0.0f, 1000.0f);
    EXPECT_EQ(all.i0, 0);
    EXPECT_EQ(all.i1, 3);
    EXPECT_EQ(all.j1, 3);
}

TEST(MapGrid, AMapOfNoExtentHasNoCellsToVisit) {
    MapGrid g;
    g.setUp({0.0f, 0.0f, 0.0f}, 0, 0);
    EXPECT_FALSE(g.hasCells());
    EXPECT_FLOAT_EQ(g.gridSizeL, 0.0f);
    const MapGrid::Span s = g.around(0.0f, 0.0f, 3.0f);
    // A first index above the last makes a loop over the span run zero times.
    EXPECT_GT(s.i0, s.i1);
    EXPECT_GT(s.j0, s.j1);
}

TEST(GridCells, CellsAreDistinctAndOutsideReadsEmpty) {
    GridCells<int> cells;
    cells.assign(3, 2);
    int a = 1, b = 2;
    cells.at(2, 1).push_back(&a);
    cells.at(1, 1).push_back(&b);
    ASSERT_EQ(cells.get(2, 1).size(), 1u);
    EXPECT_EQ(cells.get(2, 1)[0], &a);
    EXPECT_EQ(cells.get(1, 1)[0], &b);
    EXPECT_TRUE(cells.get(0, 1).empty());
    EXPECT_TRUE(cells.get(3, 0).empty());
    // Each axis needs its own bounds check: by the flat index alone, (0, 2) would read the list of
    // (1, 0).
    EXPECT_TRUE(cells.get(0, 2).empty());
    EXPECT_TRUE(cells.get(-1, 0).empty());
    // Column by column: (i, j) at i × rows + j.
    EXPECT_EQ(cells.lists()[5].size(), 1u);
    // Reassigning drops the old contents, and (2, 1), which held an entry, now lies outside.
    cells.assign(1, 1);
    EXPECT_TRUE(cells.get(0, 0).empty());
    EXPECT_TRUE(cells.get(2, 1).empty());
}
