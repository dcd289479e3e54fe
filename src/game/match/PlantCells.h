#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/match/LevelBuild.h"

namespace game {

// The level's plants by grid cell, for the hole pass: one flat list, cell by cell (column by
// column), each cell's plants in planting order, with their ground points beside them so that a
// reach test reads no plant record. A fallen plant's point is NaN, which no reach holds.
class PlantCells final {
  public:
    // A cell's plants and their points; x[k] and z[k] belong to plants[k].
    struct Cell {
        std::span<LevelBuild* const> plants;
        const float* x;
        const float* z;
    };

    // l x w cells; cellOf[n] is the cell (i x w + j) of plants[n]. The plants must stay where
    // they are until the next build or clear.
    void build(int l, int w, std::vector<LevelBuild>& plants,
               const std::vector<std::uint32_t>& cellOf);
    // The plant at plants[n] fell.
    void fell(size_t n);
    void clear();

    bool empty() const { return mFirst.size() < 2; }
    // A cell known to be inside the grid (the hole pass clamps its span first).
    Cell at(int i, int j) const;
    // Any cell's plants; one outside the grid has none.
    std::span<LevelBuild* const> get(int i, int j) const;

  private:
    int mL = 0, mW = 0;
    std::vector<std::uint32_t> mFirst;  // by cell, its first entry; one more at the end
    std::vector<LevelBuild*> mWho;
    std::vector<float> mX, mZ;
    std::vector<std::uint32_t> mEntryOf;  // by plant index, its entry
};

}  // namespace game
