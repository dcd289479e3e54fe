#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "game/match/LevelBuild.h"
#include "game/match/MapGrid.h"
#include "game/match/PlantCells.h"
#include "game/match/PlantGuide.h"
#include "game/match/PlantPatches.h"

namespace engine {
class GameObject;
class Graphics;
struct Material;
struct Mesh;
}  // namespace engine

namespace game {

class Tools;

// The level mode's field: every plant as a record (not a scene object), the plants by grid cell
// for the hole pass and by draw kind for the drawing, and the fence ring round the field (scene
// objects the match controller creates and destroys). The draw lists keep every plant as planted,
// with their drawing matrices beside them in the same order; a bit per entry marks the ones
// still standing, so the drawing hands the renderer each run of standing entries as one batch,
// in list order, and the guide and the patches keep up as plants fall.
class PlantField final {
  public:
    static constexpr int kDrawKinds = 8;

    std::vector<LevelBuild> plants;  // storage of every plant; the lists below point into it
    PlantCells cells;
    std::array<std::vector<LevelBuild*>, kDrawKinds> drawLists;
    std::vector<engine::GameObject*> fences;

    // Plants the level's sections (one per plant kind, in rows of ⌈√n⌉ sections from the near
    // left corner) over the grid and returns the number of plants. meshes give each kind's
    // size; origin is the world position the plant positions are relative to. Replaces any
    // field planted before; an empty kind list or a grid without cells plants nothing.
    int plant(int level, const std::vector<int>& kinds, const MapGrid& grid,
              const std::vector<const engine::Mesh*>& meshes, engine::Vec3 origin, Tools& tools);
    // The one way a plant falls: it is no longer standing, drawn or pointed at. A plant already
    // fallen, or not of this field, is left alone.
    void fell(LevelBuild& plant);
    // Submits every standing plant, kind by kind, one batch per run of standing entries; the
    // gems (kind 4) turn by spin degrees. The batches point into the field: it must not be
    // planted again or cleared before the frame is drawn.
    void draw(engine::Graphics& graphics, const std::vector<const engine::Mesh*>& meshes,
              const std::vector<const engine::Material*>& materials, engine::Vec3 origin,
              float spin);
    // Forgets every plant (the fences are not touched).
    void clearPlants();

    const PlantGuide& guide() const { return mGuide; }
    const PlantPatches& patches() const { return mPatches; }
    // Where a plant of this field is drawn (world).
    const engine::Mat4& matrixOf(const LevelBuild& plant) const;

  private:
    struct Run {
        size_t first, count;
    };
    void findRuns(size_t k);

    std::array<std::vector<std::uint64_t>, kDrawKinds> mStanding;  // bit n: entry n stands
    // The runs of standing entries of each list, found again only after one of its plants fell.
    std::array<std::vector<Run>, kDrawKinds> mRuns;
    std::array<bool, kDrawKinds> mRunsStale{};
    std::array<std::vector<engine::Mat4>, kDrawKinds> mMatrices;  // by entry, world
    std::vector<std::uint8_t> mDrawKind;  // by plant index: its draw list
    std::vector<size_t> mDrawEntry;       // by plant index: its entry in that list
    PlantGuide mGuide;
    PlantPatches mPatches;
};

}  // namespace game
