#pragma once

#include <vector>

#include "engine/Graphics.h"
#include "engine/Math.h"

namespace platform {

// The 2D layer's quads (canvas images, nine-sliced pieces, text, carets, 3D labels) gathered in
// draw order with their corners already in clip space, then drawn as one upload and one draw per
// run of quads that share a texture and a scissor box. What each quad shows is what one draw of
// the unit quad with its own uniforms showed; only the number of draw calls changes. Needs the
// UI program in use, its texture unit 0, and a current context.
class UiBatch final {
  public:
    // The scissor box in framebuffer pixels; off when w < 0.
    struct Clip {
        int x = 0, y = 0, w = -1, h = -1;
        bool operator==(const Clip&) const = default;
    };

    UiBatch() = default;
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    // Makes the vertex array: position (2), place in the texture (2), colour (4).
    void init();
    void setClip(const Clip& clip) { mClip = clip; }
    // The unit square [-0.5, 0.5]^2 through mvp; uv is u0, v0, u1, v1 with v from bottom to top.
    void quad(const engine::Mat4& mvp, unsigned texture, const engine::Vec4& uv,
              const engine::Color& color);
    // Triangles of points (x, y, u, v each, the quad's own coordinates and places) through mvp.
    void triangles(const engine::Mat4& mvp, unsigned texture, const float* xyuv, int vertices,
                   const engine::Color& color);
    // Draws everything gathered since the last flush; returns the number of draw calls.
    int flush();

  private:
    struct Run {
        unsigned texture;
        Clip clip;
        int first, count;
    };
    void corner(const engine::Mat4& mvp, float x, float y, float u, float v,
                const engine::Color& color);
    void startRun(unsigned texture);

    unsigned mVao = 0, mVbo = 0;
    std::vector<float> mVerts;
    std::vector<Run> mRuns;
    Clip mClip;
};

}  // namespace platform
