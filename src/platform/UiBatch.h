#pragma once

#include <vector>

#include "engine/Graphics.h"
#include "engine/Math.h"

namespace platform {

// The 2D layer's quads (canvas images, nine-sliced pieces, text, carets, 3D labels) gathered with
// their corners already in clip space, then drawn as one upload and one draw per run of quads
// that share a texture and a scissor box. A quad joins the latest run of its texture unless
// something drawn after that run overlaps it, so the rows of a list draw as a run per texture
// while whatever overlaps keeps its order: the picture is the one quad-by-quad drawing gave.
// Needs the UI program in use, its texture unit 0, and a current context.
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
    struct Box {
        float x0, y0, x1, y1;  // in normalised device coordinates
        bool overlaps(const Box& o) const {
            return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
        }
    };
    struct Run {
        unsigned texture;
        Clip clip;
        std::vector<float> verts;
        std::vector<Box> boxes;  // one round each quad
        bool overlaps(const Box& b) const {
            for (const Box& o : boxes)
                if (o.overlaps(b)) return true;
            return false;
        }
    };
    void corner(std::vector<float>& out, const engine::Mat4& mvp, float x, float y, float u,
                float v, const engine::Color& color);
    // Moves the quad just written at the end of mLoose (from vertex `from` on) into its run.
    void place(unsigned texture, size_t from);

    unsigned mVao = 0, mVbo = 0;
    std::vector<Run> mRuns;
    std::vector<float> mLoose;  // the quad being written
    std::vector<float> mUpload;
    Clip mClip;
};

}  // namespace platform
