/*
 * Uploads tightly packed RGBA bytes as a texture without mipmaps, and sets a colour uniform on the
 * program in use. makeTexture leaves the new texture bound to the active unit, and the caller has
 * to delete it.
 */
#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "platform/Gl.h"

namespace platform {

// A texture of RGBA rows, clamped at its edges; smooth filters linearly.
inline unsigned makeTexture(int w, int h, const std::uint8_t* rgba, bool smooth) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // The default minifying filter needs mipmaps; without them the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

inline void uniformColor(int loc, const engine::Color& c) {
    glUniform4f(loc, c.r, c.g, c.b, c.a);
}

}  // namespace platform
