#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Resources.h"
#include "engine/Template.h"

namespace engine {
class Scene;
}

namespace game {

class Logic;

// A fence segment at scale 1 is this long along its local x; the controller stretches it.
constexpr float kFenceSegmentLength = 5.8f;
// Draw kinds of the plant field: grass tuft, tulip, flowering bush, gem.
constexpr int kPlantDrawKinds = 4;

// Owns the plant field's materials and their pictures, which the controller only points at.
class LevelLooks final : public engine::Component {
  public:
    LevelLooks() : Component(false) {}

    // Entry k belongs to draw kind k.
    std::vector<const engine::Mesh*> meshes;
    std::vector<const engine::Material*> materials;
    // The grass verge round the field, once wired to a controller.
    engine::GameObject* verge = nullptr;

    const engine::Material* addMaterial(std::unique_ptr<engine::Material> material,
                                        std::unique_ptr<engine::Sprite> picture);

  private:
    std::vector<std::unique_ptr<engine::Material>> mMaterials;
    std::vector<std::unique_ptr<engine::Sprite>> mPictures;
};

// The registered name of a draw kind's plant mesh ("LevelBush"); empty for any other kind.
const char* plantMeshName(int drawKind);
// The draw transform of a kind as the controller's plant table writes it (identity for any
// other kind): a plant mesh is built through its inverse, so that the draw stands it up.
engine::Mat4 plantPose(int drawKind);
// The plant mesh of a draw kind (0 to 3), built in the space that the controller's per-kind
// draw transform maps onto the ground; null for any other kind.
std::unique_ptr<engine::Mesh> makePlantMesh(int drawKind);
// The bush before it was lightened (the field draws makePlantMesh(2)): every facet flat-shaded
// with corners of its own. Kept as the reference that the lighter bush must look like.
std::unique_ptr<engine::Mesh> makeFacetedBushMesh();
// The grass tuft before it was lightened: each blade bent once, three facets. Kept as the
// reference that the lighter tuft must look like.
std::unique_ptr<engine::Mesh> makeBentGrassMesh();
// Its picture: meshes carry no texture coordinates, so the renderer lays a picture over the
// local x-z square, and these pictures colour the parts of a plant by where they stand.
std::unique_ptr<engine::Sprite> makePlantPicture(int drawKind);

// "LevelFence": one segment of the field's fence ring, posts and pickets on y = 0.
engine::ObjectTemplate levelFenceTemplate(engine::Resources& resources);
// "Box": the pickup crate; its Box component shows one of three looks (speed, score, time).
engine::ObjectTemplate boxTemplate(engine::Resources& resources);

// Registers the plant meshes and both templates, and makes the object that owns the plant
// materials. Calling it again on the same scene reuses what the first call registered.
LevelLooks& buildLevelLooks(engine::Scene& scene);

// Points the controller at the plant meshes and materials and at both templates, and lays a
// verge under its plant field.
void wireLevelLooks(engine::Scene& scene, Logic& logic);

}  // namespace game
