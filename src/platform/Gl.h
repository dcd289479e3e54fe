#pragma once

// The GL entry points: libepoxy's loader on the desktop (OpenGL 3.3 core), the GLES 3 headers
// in the browser, where WebGL 2 (OpenGL ES 3.0) is linked in by the toolchain.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
