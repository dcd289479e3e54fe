#pragma once

#include <array>
#include <cstdint>

namespace platform {

// Counts the fragments that pass the depth test (GL_SAMPLES_PASSED) between begin() and end(),
// which with early depth testing are the fragments really shaded: what the driver's own
// invocation counter cannot tell apart from the ones hidden behind nearer surfaces. Each
// frame's query is read two frames later, so reading it never waits for the rasteriser.
// The browser's WebGL has no such count: there it counts nothing.
class FragmentCounter {
  public:
    FragmentCounter() = default;
    ~FragmentCounter();
    FragmentCounter(const FragmentCounter&) = delete;
    FragmentCounter& operator=(const FragmentCounter&) = delete;

    void begin();
    void end();
    // The fragments of the frames whose counts have come back, and how many frames that is.
    std::uint64_t fragments() const { return mFragments; }
    long frames() const { return mFrames; }

  private:
    void collect(unsigned query);

#ifndef __EMSCRIPTEN__
    std::array<unsigned, 3> mQueries{};
    std::array<bool, 3> mPending{};
    unsigned mNext = 0;
    bool mActive = false;
#endif
    std::uint64_t mFragments = 0;
    long mFrames = 0;
};

}  // namespace platform
