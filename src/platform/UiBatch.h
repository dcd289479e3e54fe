#pragma once

#include <array>
#include <vector>

#include "engine/Math.h"

namespace platform {

// The 2D layer's quads (canvas images, their nine-slice pieces, text, 3D labels) gathered into
// one vertex stream and drawn in as few draw calls as their textures allow: up to kUnits
// textures per call, each quad naming its unit. Quads are drawn in the order given, so blending
// comes out as one draw per quad would make it. Needs a current context; blending, depth and
// scissor are the caller's, who flushes before changing them.
class UiBatch final {
  public:
    static constexpr int kUnits = 8;

    UiBatch() = default;
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    // Takes over the linked program of the batch shaders (GlRenderer builds them with the others).
    void init(unsigned program);

    // The unit square [-0.5, 0.5]^2 placed by mvp (to clip space), showing the part uv of the
    // texture (u0, v0, u1, v1, v from bottom to top), tinted by colour.
    void quad(const engine::Mat4& mvp, unsigned texture, const engine::Vec4& uv,
              const engine::Color& colour);
    // A rectangle of the unit square (min x, min y, max x, max y) showing the part uv.
    void piece(const engine::Mat4& mvp, const engine::Vec4& rect, const engine::Vec4& uv,
               unsigned texture, const engine::Color& colour);
    // Draws what is gathered; returns the draw calls made (0 or 1).
    int flush();

  private:
    int unitFor(unsigned texture);

    unsigned mProgram = 0, mVao = 0, mVbo = 0;
    std::vector<float> mVerts;  // clip x, y, z, w, u, v, r, g, b, a, unit
    std::array<unsigned, kUnits> mTextures{};
    int mUsed = 0;
};

}  // namespace platform
