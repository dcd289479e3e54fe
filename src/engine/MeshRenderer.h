#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

namespace engine {

// Draws one mesh with one material at the object's world transform.
class MeshRenderer final : public Component {
  public:
    MeshRenderer() : Component(false) {}
    const Mesh* mesh = nullptr;
    std::shared_ptr<Material> material;
    bool castShadows = true;

    // A material of this renderer's own, copied on first use when it is shared, so that a
    // change of colour or shader touches only this object.
    Material& ownMaterial();
};

}  // namespace engine
