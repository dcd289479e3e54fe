#include "platform/UiBatch.h"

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

void UiBatch::corner(const engine::Mat4& mvp, float x, float y, float u, float v,
                     const engine::Color& color) {
    const engine::Vec4 p = mvp * engine::Vec4(x, y, 0.0f, 1.0f);
    // Pictures are stored top row first, and v runs from the bottom.
    mVerts.insert(mVerts.end(),
                  {p.x, p.y, p.z, p.w, u, 1.0f - v, color.r, color.g, color.b, color.a});
}

void UiBatch::startRun(unsigned texture) {
    const int at = static_cast<int>(mVerts.size() / kFloatsPerVertex);
    if (!mRuns.empty() && mRuns.back().texture == texture && mRuns.back().clip == mClip) return;
    mRuns.push_back(Run{texture, mClip, at, 0});
}

void UiBatch::quad(const engine::Mat4& mvp, unsigned texture, const engine::Vec4& uv,
                   const engine::Color& color) {
    startRun(texture);
    // The two halves of a fan round the first corner, as a lone quad was drawn.
    const float corners[4][4] = {{-0.5f, -0.5f, uv.x, uv.y},
                                 {0.5f, -0.5f, uv.z, uv.y},
                                 {0.5f, 0.5f, uv.z, uv.w},
                                 {-0.5f, 0.5f, uv.x, uv.w}};
    for (const int c : {0, 1, 2, 0, 2, 3})
        corner(mvp, corners[c][0], corners[c][1], corners[c][2], corners[c][3], color);
    mRuns.back().count += 6;
}

void UiBatch::triangles(const engine::Mat4& mvp, unsigned texture, const float* xyuv,
                        int vertices, const engine::Color& color) {
    if (vertices <= 0) return;
    startRun(texture);
    for (int i = 0; i < vertices; ++i) {
        const float* p = xyuv + 4 * i;
        corner(mvp, p[0], p[1], p[2], p[3], color);
    }
    mRuns.back().count += vertices;
}

int UiBatch::flush() {
    if (mRuns.empty()) return 0;
    const size_t bytes = mVerts.size() * sizeof(float);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    // A fresh store each time: the rasteriser may still be reading the last frame's.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), mVerts.data(), GL_STREAM_DRAW);
    Clip current{0, 0, -2, -2};  // neither on nor off yet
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
        glBindTexture(GL_TEXTURE_2D, r.texture);
        glDrawArrays(GL_TRIANGLES, r.first, r.count);
    }
    glDisable(GL_SCISSOR_TEST);
    const int draws = static_cast<int>(mRuns.size());
    mRuns.clear();
    mVerts.clear();
    mClip = Clip{};
    return draws;
}

}  // namespace platform
