#pragma once

#include <vector>

#include "engine/Graphics.h"
#include "engine/Math.h"

namespace platform {

// The 2D layer's quads (canvas images, nine-sliced pieces, text, carets, 3D labels) gathered with
// their corners already in clip space, then drawn as one upload and one draw per run of quads
// that share a texture. A quad joins the latest run of its texture unless something drawn
// after that run overlaps it, so the rows of a list draw as a run per texture while whatever
// overlaps keeps its order: the picture is the one quad-by-quad drawing gave. A scroll view's
// box cuts the triangles themselves (as GL cuts to its view), so a list and what lies round it
// need no scissor change between them. Flushing needs the UI program in use, its texture unit
// 0, and a current context.
class UiBatch final {
  public:
    // A box in normalised device coordinates that cuts what is gathered while it is set.
    struct Clip {
        bool on = false;
        float x0 = -1.0f, y0 = -1.0f, x1 = 1.0f, y1 = 1.0f;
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
    // Cuts the triangles of mLoose to the clip box.
    void cut();
    // Moves the triangles of mLoose into their run.
    void place(unsigned texture);

    unsigned mVao = 0, mVbo = 0;
    std::vector<Run> mRuns;
    std::vector<float> mLoose;  // the quad being written
    std::vector<float> mCut, mPolygon, mNext;
    std::vector<float> mUpload;
    Clip mClip;
};

}  // namespace platform
