#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/RenderCheckScene.h"
#include "engine/Math.h"

namespace engine {
class Scene;
}

namespace windowtest {

// A drawn frame, RGB rows from top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    // Origin bottom-left, like the engine's screen points.
    engine::Color at(int x, int y) const;
    static Picture loadPng(const std::string& file);
    // The part from (x, y) (origin bottom-left), width by height pixels.
    Picture crop(int x, int y, int w, int h) const;
};

// Checks the render-check scene's picture at the places where its parts should be: not a
// whole-image match, so that small changes of shading or fonts do not break it.
void expectRenderCheckPicture(const Picture& picture, engine::Scene& scene,
                              const app::RenderCheckRefs& refs);

}  // namespace windowtest
