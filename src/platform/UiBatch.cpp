#include "platform/UiBatch.h"

#include <epoxy/gl.h>

#include <string>

namespace platform {

namespace {

constexpr int kFloats = 11;

}  // namespace

UiBatch::~UiBatch() {
    if (mVbo) glDeleteBuffers(1, &mVbo);
    if (mVao) glDeleteVertexArrays(1, &mVao);
    if (mProgram) glDeleteProgram(mProgram);
}

void UiBatch::init(unsigned program) {
    mProgram = program;
    glUseProgram(mProgram);
    for (int i = 0; i < kUnits; ++i) {
        const std::string name = "uTex[" + std::to_string(i) + "]";
        glUniform1i(glGetUniformLocation(mProgram, name.c_str()), i);
    }
    glGenVertexArrays(1, &mVao);
    glBindVertexArray(mVao);
    glGenBuffers(1, &mVbo);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    const auto stride = static_cast<GLsizei>(kFloats * sizeof(float));
    const int sizes[4] = {4, 2, 4, 1};
    size_t offset = 0;
    for (int a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(static_cast<GLuint>(a));
        glVertexAttribPointer(static_cast<GLuint>(a), sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[a]);
    }
    glBindVertexArray(0);
}

int UiBatch::unitFor(unsigned texture) {
    for (int i = 0; i < mUsed; ++i)
        if (mTextures[static_cast<size_t>(i)] == texture) return i;
    if (mUsed == kUnits) flush();
    mTextures[static_cast<size_t>(mUsed)] = texture;
    return mUsed++;
}

void UiBatch::quad(const engine::Mat4& mvp, unsigned texture, const engine::Vec4& uv,
                   const engine::Color& colour) {
    piece(mvp, {-0.5f, -0.5f, 0.5f, 0.5f}, uv, texture, colour);
}

void UiBatch::piece(const engine::Mat4& mvp, const engine::Vec4& rect, const engine::Vec4& uv,
                    unsigned texture, const engine::Color& colour) {
    const float unit = static_cast<float>(unitFor(texture));
    // Corners counter-clockwise from the bottom-left, as two triangles on the same diagonal
    // as a fan of four.
    const float corners[4][4] = {{rect.x, rect.y, 0.0f, 0.0f},
                                 {rect.z, rect.y, 1.0f, 0.0f},
                                 {rect.z, rect.w, 1.0f, 1.0f},
                                 {rect.x, rect.w, 0.0f, 1.0f}};
    for (const int c : {0, 1, 2, 0, 2, 3}) {
        const engine::Vec4 p = mvp * engine::Vec4(corners[c][0], corners[c][1], 0.0f, 1.0f);
        const float tx = corners[c][2], ty = corners[c][3];
        // Textures are stored top row first; uv runs v from the bottom.
        const float u = uv.x + (uv.z - uv.x) * tx;
        const float v = 1.0f - (uv.y + (uv.w - uv.y) * ty);
        mVerts.insert(mVerts.end(), {p.x, p.y, p.z, p.w, u, v, colour.r, colour.g, colour.b,
                                     colour.a, unit});
    }
}

int UiBatch::flush() {
    if (mVerts.empty()) {
        mUsed = 0;
        return 0;
    }
    glUseProgram(mProgram);
    for (int i = 0; i < mUsed; ++i) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        glBindTexture(GL_TEXTURE_2D, mTextures[static_cast<size_t>(i)]);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVerts.size() * sizeof(float)),
                 mVerts.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mVerts.size() / kFloats));
    mVerts.clear();
    mUsed = 0;
    return 1;
}

}  // namespace platform
