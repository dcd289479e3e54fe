#pragma once

#include <vector>

#include "engine/Graphics.h"

namespace testing_support {

// One instance of this frame's direct drawing.
struct Queued {
    const engine::Mesh* mesh;
    const engine::Material* material;
    engine::Mat4 matrix;
};

// This frame's direct drawing instance by instance, in the order the renderer reads it.
inline std::vector<Queued> queued(const engine::Graphics& g) {
    std::vector<Queued> out;
    g.forEach(
        [&](const engine::Mesh* mesh, const engine::Material* material, const engine::Mat4& m) {
            out.push_back(Queued{mesh, material, m});
        });
    return out;
}

}  // namespace testing_support
