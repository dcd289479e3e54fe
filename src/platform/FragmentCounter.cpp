/*
 * Measures each begin()/end() span with one query from a ring of three, adding a slot's result to
 * the totals when its turn comes again. The calls must alternate, with the GL context current,
 * also at destruction. In browser builds they do nothing.
 */
#include "platform/FragmentCounter.h"

#include "platform/Gl.h"

namespace platform {

#ifdef __EMSCRIPTEN__

FragmentCounter::~FragmentCounter() = default;
void FragmentCounter::begin() {}
void FragmentCounter::end() {}
void FragmentCounter::collect(unsigned) {}

#else

FragmentCounter::~FragmentCounter() {
    if (mQueries[0]) glDeleteQueries(static_cast<GLsizei>(mQueries.size()), mQueries.data());
}

void FragmentCounter::collect(unsigned slot) {
    if (!mPending[slot]) return;
    GLuint available = 0;
    glGetQueryObjectuiv(mQueries[slot], GL_QUERY_RESULT_AVAILABLE, &available);
    // Not back yet after two frames: dropped rather than waited for.
    if (available) {
        GLuint64 samples = 0;
        glGetQueryObjectui64v(mQueries[slot], GL_QUERY_RESULT, &samples);
        mFragments += samples;
        // Dropped frames are left out of both totals, so fragments per frame stays a true average.
        ++mFrames;
    }
    mPending[slot] = false;
}

void FragmentCounter::begin() {
    // Created on first use, so the counter can be constructed before the context exists.
    if (!mQueries[0]) glGenQueries(static_cast<GLsizei>(mQueries.size()), mQueries.data());
    collect(mNext);
    glBeginQuery(GL_SAMPLES_PASSED, mQueries[mNext]);
    mActive = true;
}

void FragmentCounter::end() {
    if (!mActive) return;
    glEndQuery(GL_SAMPLES_PASSED);
    mPending[mNext] = true;
    mNext = (mNext + 1) % static_cast<unsigned>(mQueries.size());
    mActive = false;
}

#endif

}  // namespace platform
