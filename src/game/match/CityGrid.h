#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/match/BuildData.h"
#include "game/match/MapGrid.h"

namespace game {

class Build;

// The city of one match: the map records still to build, the standing buildings by grid cell,
// the buildings that drive along their turning points, and the points where swallowed holes
// come back. The buildings are scene objects that the match controller creates and destroys;
// the city only keeps them in order.
class CityGrid final {
  public:
    std::vector<BuildData> pending;  // records not yet built, in file order
    GridCells<Build> statics;        // standing buildings by cell, their own hooks off
    std::vector<Build*> runners;     // moving buildings
    // What the hole pass tests first about each runner, beside the list, so that ten holes do
    // not each fetch hundreds of buildings to find them gone or far. Taken at the start of the
    // pass (runners move in their own frame hook, after it) and kept up to date as the pass
    // swallows or fades one (refreshRunner).
    struct RunnerView {
        float x = 0.0f, z = 0.0f;
        bool exists = false;
        bool opaque = false;
    };
    std::vector<RunnerView> runnerViews;
    bool runnerViewsTaken = false;  // this pass; a lone hole has no use for them
    void viewRunners();
    void dropRunnerViews() { runnerViewsTaken = false; }
    void refreshRunner(size_t index);
    std::vector<engine::Vec3> revives;
    // The largest footprint radius at the start: no hole farther than that plus its own reach
    // from a building can touch it.
    float maxReach = 0.0f;

    // Empty cells for a fresh city on this grid.
    void reset(const MapGrid& grid);
    // Files a standing building at its position. One outside the map goes to the nearest cell
    // so that it neither breaks the grid nor vanishes; false then.
    bool addStanding(const MapGrid& grid, Build* build, engine::Vec3 position);
    // True the first time a record name is reported as standing outside the map in this run.
    bool firstOffMapReport(const std::string& name) { return mReportedOffMap.insert(name).second; }
    // Every building once, runners first, then the cells column by column.
    template <class F>
    void forEachBuild(F&& f) const {
        for (Build* b : runners)
            f(b);
        for (const auto& list : statics.lists()) {
            for (Build* b : list)
                f(b);
        }
    }
    // The total mass standing at the start; also measures maxReach.
    int measure();
    // Empties the city (records, cells, runners, revival points) and hands over its buildings
    // in the order to destroy them: each cell from its last building to its first, column by
    // column, then the runners from the last to the first.
    std::vector<Build*> takeAll();

  private:
    std::set<std::string> mReportedOffMap;
};

}  // namespace game
