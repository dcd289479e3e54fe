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

void UiBatch::cut() {
    // Each plane's distance of a corner, inside when >= 0: in front of the eye, then the box's
    // four sides, all in clip space, where straight lines stay straight.
    auto distance = [this](int plane, const float* v) {
        const float x = v[0], y = v[1], w = v[3];
        switch (plane) {
            case 0: return w - 1e-6f;
            case 1: return x - mClip.x0 * w;
            case 2: return mClip.x1 * w - x;
            case 3: return y - mClip.y0 * w;
            default: return mClip.y1 * w - y;
        }
    };
    constexpr size_t kV = kFloatsPerVertex;
    mCut.clear();
    for (size_t t = 0; t + 3 * kV <= mLoose.size(); t += 3 * kV) {
        mPolygon.assign(mLoose.begin() + static_cast<long>(t),
                        mLoose.begin() + static_cast<long>(t + 3 * kV));
        for (int plane = 0; plane < 5 && mPolygon.size() >= 3 * kV; ++plane) {
            mNext.clear();
            const size_t n = mPolygon.size() / kV;
            for (size_t i = 0; i < n; ++i) {
                const float* a = &mPolygon[i * kV];
                const float* b = &mPolygon[((i + 1) % n) * kV];
                const float da = distance(plane, a), db = distance(plane, b);
                if (da >= 0.0f) mNext.insert(mNext.end(), a, a + kV);
                if ((da > 0.0f && db < 0.0f) || (da < 0.0f && db > 0.0f)) {
                    // From the same end whichever triangle the edge belongs to, so that two
                    // halves of a quad meet on exactly the same point.
                    const bool flip = std::lexicographical_compare(b, b + kV, a, a + kV);
                    const float* p = flip ? b : a;
                    const float* q = flip ? a : b;
                    const float dp = flip ? db : da, dq = flip ? da : db;
                    const float s = dp / (dp - dq);
                    for (size_t k = 0; k < kV; ++k)
                        mNext.push_back(p[k] + (q[k] - p[k]) * s);
                }
            }
            mPolygon.swap(mNext);
        }
        // A fan round the first corner.
        for (size_t i = 1; i + 1 < mPolygon.size() / kV; ++i)
            for (const size_t c : {size_t{0}, i, i + 1})
                mCut.insert(mCut.end(), mPolygon.begin() + static_cast<long>(c * kV),
                            mPolygon.begin() + static_cast<long>((c + 1) * kV));
    }
    mLoose.swap(mCut);
}

void UiBatch::place(unsigned texture) {
    if (mClip.on) cut();
    if (mLoose.empty()) return;
    Box box{1e30f, 1e30f, -1e30f, -1e30f};
    bool behind = false;  // a corner at or behind the eye: no sound box, so keep the order
    for (size_t i = 0; i < mLoose.size(); i += kFloatsPerVertex) {
        const float w = mLoose[i + 3];
        if (w <= 1e-6f) {
            behind = true;
            break;
        }
        const float x = mLoose[i] / w, y = mLoose[i + 1] / w;
        box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    }
    if (behind) box = {-1e30f, -1e30f, 1e30f, 1e30f};
    // The latest run of the same texture that nothing after it overlaps the quad.
    Run* into = nullptr;
    for (size_t k = mRuns.size(); k-- > 0;) {
        Run& r = mRuns[k];
        if (r.texture == texture) {
            into = &r;
            break;
        }
        if (r.overlaps(box)) break;
    }
    if (!into) {
        mRuns.push_back(Run{texture, {}, {}});
        into = &mRuns.back();
    }
    into->verts.insert(into->verts.end(), mLoose.begin(), mLoose.end());
    into->boxes.push_back(box);
    mLoose.clear();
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
    place(texture);
}

void UiBatch::triangles(const engine::Mat4& mvp, unsigned texture, const float* xyuv,
                        int vertices, const engine::Color& color) {
    if (vertices <= 0) return;
    mLoose.clear();
    for (int i = 0; i < vertices; ++i) {
        const float* p = xyuv + 4 * i;
        corner(mLoose, mvp, p[0], p[1], p[2], p[3], color);
    }
    place(texture);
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
    // Cut by hand where a box is set, so no scissor.
    glDisable(GL_SCISSOR_TEST);
    int first = 0;
    for (const Run& r : mRuns) {
        const int count = static_cast<int>(r.verts.size() / kFloatsPerVertex);
        glBindTexture(GL_TEXTURE_2D, r.texture);
        glDrawArrays(GL_TRIANGLES, first, count);
        first += count;
    }
    const int draws = static_cast<int>(mRuns.size());
    mRuns.clear();
    mClip = Clip{};
    return draws;
}

}  // namespace platform
