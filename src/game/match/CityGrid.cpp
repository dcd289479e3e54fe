/*
 * Files standing buildings into grid cells by position, keeps the moving ones in one flat list,
 * and hands both back when the city is emptied. Cells must be laid out by reset before buildings
 * are filed, and measure covers only the buildings present when it runs.
 */
#include "game/match/CityGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Transform.h"
#include "game/actors/Build.h"

namespace game {

void CityGrid::reset(const MapGrid& grid) {
    statics.assign(grid.gridL, grid.gridW);
}

bool CityGrid::addStanding(const MapGrid& grid, Build* build, engine::Vec3 position) {
    int i = grid.hasCells() ? grid.column(position.x) : 0;
    int j = grid.hasCells() ? grid.row(position.z) : 0;
    const bool inside = grid.hasCells() && grid.contains(i, j);
    if (!inside) {
        // The inner max keeps the upper bound from going below 0, which clamp does not allow. With
        // 4 columns, column 6 files under 3 and column -2 under 0.
        i = std::clamp(i, 0, std::max(statics.columns() - 1, 0));
        j = std::clamp(j, 0, std::max(statics.rows() - 1, 0));
    }
    if (statics.empty()) statics.assign(1, 1);  // a grid of no cells still keeps its buildings
    statics.at(i, j).push_back(build);
    return inside;
}

void CityGrid::viewRunners() {
    runnerViews.resize(runners.size());
    for (size_t k = 0; k < runners.size(); ++k)
        refreshRunner(k);
    runnerViewsTaken = true;
}

// Writes by the runner's own index, so viewRunners must have sized the views since the runner list
// last changed.
void CityGrid::refreshRunner(size_t index) {
    const Build* b = runners[index];
    const engine::Vec3 p = b->transform().localPosition;
    runnerViews[index] = {p.x, p.z, b->isExist(), b->getOpacity() == 1.0f};
}

int CityGrid::measure() {
    // Two huge footprints can pass the int range together: summed wide, held to it at the end.
    std::int64_t mass = 0;
    maxReach = 0.0f;
    forEachBuild([&](Build* b) {
        mass += b->getMass();
        const engine::Vec3 box = b->getBoxSize();
        // Half the footprint's diagonal: a 6 by 8 box reaches 5.
        maxReach = std::max(maxReach, std::sqrt(box.x * box.x / 4.0f + box.z * box.z / 4.0f));
    });
    return static_cast<int>(std::clamp<std::int64_t>(mass, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The reported names stay, so a later match does not report them again.
std::vector<Build*> CityGrid::takeAll() {
    std::vector<Build*> out;
    for (auto& list : statics.lists()) {
        out.insert(out.end(), list.rbegin(), list.rend());
        list.clear();
    }
    out.insert(out.end(), runners.rbegin(), runners.rend());
    runners.clear();
    runnerViews.clear();
    runnerViewsTaken = false;
    revives.clear();
    pending.clear();
    return out;
}

}  // namespace game
