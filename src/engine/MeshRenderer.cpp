/*
 * Lets a renderer change its material without altering other holders of the same one.
 */
#include "engine/MeshRenderer.h"

namespace engine {

Material& MeshRenderer::ownMaterial() {
    if (!material) {
        material = std::make_shared<Material>();
    } else if (material.use_count() > 1) {
        material = std::make_shared<Material>(*material);
    }
    return *material;
}

}  // namespace engine
