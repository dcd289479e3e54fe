#include "platform/UiBatch.h"

#include <algorithm>

#include "platform/Gl.h"

namespace platform {

namespace {
constexpr int kFloatsPerVertex = 10;  // clip x, y, z, w; u, v; r, g, b, a
}

UiBatch::~UiBatch() {
    if (mVbo) glDeleteBuffers(1, &mVbo);
    if (mVao) glDeleteVertexArrays(1, &mVao);
}

void UiBatch::init() {
    glGenVertexArrays(1, &mVao);
    glBindVertexArray(mVao);
    glGenBuffers(1, &mVbo);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
}

void UiBatch::corner(std::vector<float>& out, const engine::Mat4& mvp, float x, float y,
                     float u, float v, const engine::Color& color) {
    const engine::Vec4 p = mvp * engine::Vec4(x, y, 0.0f, 1.0f);
    // Pictures are stored top row first, and v runs from the bottom.
    out.insert(out.end(), {p.x, p.y, p.z, p.w, u, 1.0f - v, color.r, color.g, color.b, color.a});
}

void UiBatch::place(unsigned texture, size_t from) {
    Box box{1e30f, 1e30f, -1e30f, -1e30f};
    bool behind = false;  // a corner at or behind the eye: no sound box, so keep the order
    for (size_t i = from; i < mLoose.size(); i += kFloatsPerVertex) {
        const float w = mLoose[i + 3];
        if (w <= 1e-6f) {
            behind = true;
            break;
        }
        const float x = mLoose[i] / w, y = mLoose[i + 1] / w;
        box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    }
    if (behind) box = {-1e30f, -1e30f, 1e30f, 1e30f};
    // The latest run of the same texture and clip that nothing after it overlaps the quad.
    Run* into = nullptr;
    for (size_t k = mRuns.size(); k-- > 0;) {
        Run& r = mRuns[k];
        if (r.texture == texture && r.clip == mClip) {
            into = &r;
            break;
        }
        if (r.overlaps(box)) break;
    }
    if (!into) {
        mRuns.push_back(Run{texture, mClip, {}, {}});
        into = &mRuns.back();
    }
    into->verts.insert(into->verts.end(), mLoose.begin() + static_cast<long>(from), mLoose.end());
    into->boxes.push_back(box);
    mLoose.resize(from);
}

void UiBatch::quad(const engine::Mat4& mvp, unsigned texture, const engine::Vec4& uv,
                   const engine::Color& color) {
    // The two halves of a fan round the first corner, as a lone quad was drawn.
    const float corners[4][4] = {{-0.5f, -0.5f, uv.x, uv.y},
                                 {0.5f, -0.5f, uv.z, uv.y},
                                 {0.5f, 0.5f, uv.z, uv.w},
                                 {-0.5f, 0.5f, uv.x, uv.w}};
    mLoose.clear();
    for (const int c : {0, 1, 2, 0, 2, 3})
        corner(mLoose, mvp, corners[c][0], corners[c][1], corners[c][2], corners[c][3], color);
    place(texture, 0);
}

void UiBatch::triangles(const engine::Mat4& mvp, unsigned texture, const float* xyuv,
                        int vertices, const engine::Color& color) {
    if (vertices <= 0) return;
    mLoose.clear();
    for (int i = 0; i < vertices; ++i) {
        const float* p = xyuv + 4 * i;
        corner(mLoose, mvp, p[0], p[1], p[2], p[3], color);
    }
    place(texture, 0);
}

int UiBatch::flush() {
    if (mRuns.empty()) return 0;
    mUpload.clear();
    for (const Run& r : mRuns)
        mUpload.insert(mUpload.end(), r.verts.begin(), r.verts.end());
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    // A fresh store each time: the rasteriser may still be reading the last frame's.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mUpload.size() * sizeof(float)),
                 mUpload.data(), GL_STREAM_DRAW);
    Clip current{0, 0, -2, -2};  // neither on nor off yet
    int first = 0;
    for (const Run& r : mRuns) {
        if (!(r.clip == current)) {
            if (r.clip.w < 0) {
                glDisable(GL_SCISSOR_TEST);
            } else {
                glEnable(GL_SCISSOR_TEST);
                glScissor(r.clip.x, r.clip.y, r.clip.w, r.clip.h);
            }
            current = r.clip;
        }
        const int count = static_cast<int>(r.verts.size() / kFloatsPerVertex);
        glBindTexture(GL_TEXTURE_2D, r.texture);
        glDrawArrays(GL_TRIANGLES, first, count);
        first += count;
    }
    glDisable(GL_SCISSOR_TEST);
    const int draws = static_cast<int>(mRuns.size());
    mRuns.clear();
    mClip = Clip{};
    return draws;
}

}  // namespace platform
