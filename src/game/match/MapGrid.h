#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/Math.h"
#include "engine/Rounding.h"

namespace game {

// The map's extent and its cut into cells. The map is centred on the origin; a point (x, z)
// belongs to cell (⌊(x − mapLeft) / gridSizeL⌋, ⌊(z − mapBehind) / gridSizeW⌋). The city and the
// plant field both use it.
struct MapGrid {
    engine::Vec3 mapSize{0.0f};
    float mapLeft = 0.0f;    // smallest x
    float mapBehind = 0.0f;  // smallest z
    int gridL = 0;           // cells along x
    int gridW = 0;           // cells along z
    float gridSizeL = 0.0f;  // cell size along x, world units
    float gridSizeW = 0.0f;  // cell size along z

    // Cells touched by a square round a point, already clamped to the grid; empty when i0 > i1
    // or j0 > j1.
    struct Span {
        int i0 = 0, i1 = -1, j0 = 0, j1 = -1;
    };

    // A map of this size cut into l × w cells (no cells, and cell size 0, for a count below 1).
    void setUp(engine::Vec3 size, int l, int w) {
        mapSize = size;
        gridL = l;
        gridW = w;
        mapLeft = -size.x / 2.0f;
        mapBehind = -size.z / 2.0f;
        gridSizeL = l > 0 ? size.x / static_cast<float>(l) : 0.0f;
        gridSizeW = w > 0 ? size.z / static_cast<float>(w) : 0.0f;
    }

    // Whether points can be placed in cells at all (a map of no extent has none).
    bool hasCells() const { return gridSizeL > 0.0f && gridSizeW > 0.0f; }
    int column(float x) const { return engine::floorToInt((x - mapLeft) / gridSizeL); }
    int row(float z) const { return engine::floorToInt((z - mapBehind) / gridSizeW); }
    bool contains(int i, int j) const { return i >= 0 && j >= 0 && i < gridL && j < gridW; }

    // The cells that a reach r round (x, z) can touch; the hole pass visits only these.
    Span around(float x, float z, float r) const {
        if (!hasCells()) return {};
        return {std::max(column(x - r), 0), std::min(column(x + r), gridL - 1),
                std::max(row(z - r), 0), std::min(row(z + r), gridW - 1)};
    }
};

// One list of T per grid cell, stored column by column (cell (i, j) at i × w + j). The lists
// hold scene references or records owned elsewhere; the cells only sort them by place.
template <class T>
class GridCells {
  public:
    // A fresh l × w grid of empty lists.
    void assign(int l, int w) {
        mL = std::max(l, 0);
        mW = std::max(w, 0);
        mCells.assign(static_cast<size_t>(mL) * static_cast<size_t>(mW), {});
    }
    int columns() const { return mL; }
    int rows() const { return mW; }
    bool empty() const { return mCells.empty(); }

    // A cell known to be inside the grid (the hole pass clamps its span first).
    std::vector<T*>& at(int i, int j) {
        return mCells[static_cast<size_t>(i) * static_cast<size_t>(mW) + static_cast<size_t>(j)];
    }
    // Any cell; one outside the grid is empty.
    const std::vector<T*>& get(int i, int j) const {
        static const std::vector<T*> kNone;
        if (i < 0 || j < 0 || i >= mL || j >= mW) return kNone;
        return mCells[static_cast<size_t>(i) * static_cast<size_t>(mW) + static_cast<size_t>(j)];
    }
    // Every list, column by column.
    std::vector<std::vector<T*>>& lists() { return mCells; }
    const std::vector<std::vector<T*>>& lists() const { return mCells; }
    void clearLists() {
        for (auto& list : mCells)
            list.clear();
    }

  private:
    int mL = 0;
    int mW = 0;
    std::vector<std::vector<T*>> mCells;
};

}  // namespace game
