/*
 * Groups plants by cell with a counting sort, so a cell is one contiguous slice of the flat
 * arrays. build() fixes the slices; fell() only spoils a point and moves nothing.
 */
#include "game/match/PlantCells.h"

#include <limits>

namespace game {

void PlantCells::build(int l, int w, std::vector<LevelBuild>& plants,
                       const std::vector<std::uint32_t>& cellOf) {
    clear();
    if (l <= 0 || w <= 0) return;
    mL = l;
    mW = w;
    const size_t cellCount = static_cast<size_t>(l) * static_cast<size_t>(w);
    // Counts go one place up so that the running sum turns them into start offsets: cells holding
    // 2, 0 and 3 plants give 0, 2, 2, 5.
    mFirst.assign(cellCount + 1, 0);
    for (const std::uint32_t c : cellOf)
        ++mFirst[c + 1];
    for (size_t c = 0; c < cellCount; ++c)
        mFirst[c + 1] += mFirst[c];
    mWho.resize(plants.size());
    mX.resize(plants.size());
    mZ.resize(plants.size());
    mEntryOf.resize(plants.size());
    // Each cell's next free entry; filling in index order keeps planting order within a cell.
    std::vector<std::uint32_t> next(mFirst.begin(), mFirst.end() - 1);
    for (size_t n = 0; n < plants.size(); ++n) {
        const std::uint32_t e = next[cellOf[n]]++;
        mWho[e] = &plants[n];
        mX[e] = plants[n].position.x;
        mZ[e] = plants[n].position.z;
        mEntryOf[n] = e;
    }
}

void PlantCells::fell(size_t n) {
    // Comparisons with NaN are false, so a distance test fails while the entry keeps its slot.
    if (n < mEntryOf.size()) mX[mEntryOf[n]] = std::numeric_limits<float>::quiet_NaN();
}

void PlantCells::clear() {
    mL = mW = 0;
    mFirst.clear();
    mWho.clear();
    mX.clear();
    mZ.clear();
    mEntryOf.clear();
}

PlantCells::Cell PlantCells::at(int i, int j) const {
    const size_t c = static_cast<size_t>(i) * static_cast<size_t>(mW) + static_cast<size_t>(j);
    const std::uint32_t first = mFirst[c];
    return Cell{std::span<LevelBuild* const>(mWho.data() + first, mFirst[c + 1] - first),
                mX.data() + first, mZ.data() + first};
}

std::span<LevelBuild* const> PlantCells::get(int i, int j) const {
    if (i < 0 || j < 0 || i >= mL || j >= mW) return {};
    return at(i, j).plants;
}

}  // namespace game
