#pragma once

#include <array>
#include <vector>

#include "engine/Math.h"
#include "game/match/LevelBuild.h"
#include "game/match/MapGrid.h"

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
// objects the match controller creates and destroys).
class PlantField final {
  public:
    static constexpr int kDrawKinds = 8;

    std::vector<LevelBuild> plants;  // storage of every plant; the lists below point into it
    GridCells<LevelBuild> cells;
    std::array<std::vector<LevelBuild*>, kDrawKinds> drawLists;
    std::vector<engine::GameObject*> fences;

    // Plants the level's sections (one per plant kind, in rows of ⌈√n⌉ sections from the near
    // left corner) over the grid and returns the number of plants. meshes give each kind's
    // size; origin is the world position the plant positions are relative to. Replaces any
    // field planted before; an empty kind list or a grid without cells plants nothing.
    int plant(int level, const std::vector<int>& kinds, const MapGrid& grid,
              const std::vector<const engine::Mesh*>& meshes, engine::Vec3 origin, Tools& tools);
    // Submits every standing plant, kind by kind; the gems (kind 4) turn by spin degrees.
    void draw(engine::Graphics& graphics, const std::vector<const engine::Mesh*>& meshes,
              const std::vector<const engine::Material*>& materials, engine::Vec3 origin,
              float spin);
    // Forgets every plant (the fences are not touched).
    void clearPlants();
};

}  // namespace game
