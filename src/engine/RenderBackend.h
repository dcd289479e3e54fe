#pragma once

#include <optional>

#include "engine/Math.h"

namespace engine {

class Scene;

// Implemented by the platform; the headless run has none.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // Draws the scene: opaque objects, the direct-draw queue, see-through objects, 3D labels,
    // canvas.
    virtual void render(Scene& scene) = 0;
    // Colour of one pixel of the last drawn frame (origin bottom-left), if there is one.
    virtual std::optional<Color> readPixel(int /*x*/, int /*y*/) { return std::nullopt; }
};

}  // namespace engine
