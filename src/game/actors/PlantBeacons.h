#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "game/match/PlantPatches.h"

namespace engine {
struct Mesh;
}

namespace game {

class Logic;

// Once few plants of an ordinary level still stand, a beacon over each patch of them (a pale
// column of light with a golden pin bobbing on top) shows from afar where they are. Drawn by
// itself, above the plants: the plants keep their own meshes, sizes and materials, and nothing
// of the match reads it.
class PlantBeacons final : public engine::Component {
  public:
    PlantBeacons() : engine::Component(engine::FrameHooks::Late) {}

    // Beacons show below this share of the level's plants standing.
    static constexpr float kShare = 0.2f;
    // Standing plants are gathered in squares of this side; one beacon per square, over the
    // middle of its plants.
    static constexpr float kPatch = PlantPatches::kSide;
    static constexpr float kColumnHeight = 16.0f;

    Logic* logic = nullptr;
    const engine::Mesh* columnMesh = nullptr;
    const engine::Mesh* pinMesh = nullptr;
    std::shared_ptr<engine::Material> columnMaterial;
    std::shared_ptr<engine::Material> pinMaterial;

    // After the hole pass, so the plants swallowed this frame are already gone.
    void lateUpdate() override;

    // Where this frame's beacons stand (on the ground, world), for tests.
    const std::vector<engine::Vec3>& spots() const { return mSpots; }

  private:
    void forget();

    float mTime = 0.0f;
    // Kept while no plant falls: the spots and the columns' matrices; the pins bob every frame.
    // The renderer reads both matrix lists after this frame's late pass.
    std::vector<engine::Vec3> mSpots;
    std::vector<engine::Mat4> mColumns, mPins;
    int mSpotsOf = -1;            // the standing count the spots were found at
    engine::Mat4 mSpotsIn{0.0f};  // and the controller's world matrix then
};

}  // namespace game
