#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"

namespace platform {

// Small pictures (captions, digit atlases, canvas sprites) packed on a few shared square
// textures, so that quads of different pictures draw from one texture in one run of the 2D
// layer. Each picture is written with a border that repeats its edge pixels: filtered and
// scaled, it samples what a texture of its own, clamped at its edges, would give. Every page
// holds a white spot at the same place for plain rectangles and carets. When all pages are
// full the page drawn longest ago is emptied, never one drawn this frame; places on it are
// then told apart by the page's generation, so their owners make them again.
// Knows no GL: the owner makes, patches and deletes the textures.
class TexturePages final {
  public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 4;
    // A border round each picture, so that filtering never picks up a neighbour.
    static constexpr int kPadding = 2;

    // A texture of kPageSize x kPageSize; what was not written into it is never read.
    using Make = std::function<unsigned()>;
    // Writes w x h RGBA pixels (rows from the top) into a texture, their top-left corner at (x, y).
    using Patch = std::function<void(unsigned texture, int x, int y, int w, int h,
                                     const std::uint8_t* rgba)>;
    using Release = std::function<void(unsigned texture)>;

    struct Place {
        int page = -1;  // none: the picture did not go on a page
        unsigned texture = 0;
        std::uint32_t generation = 0;
        engine::Vec4 uv{0.0f};  // u0, v0, u1, v1 of the picture, v from bottom to top
        explicit operator bool() const { return page >= 0; }
    };

    TexturePages(Make make, Patch patch, Release release);
    ~TexturePages();
    TexturePages(const TexturePages&) = delete;
    TexturePages& operator=(const TexturePages&) = delete;

    // Whether a picture of that size goes on a page (up to half of one, borders included);
    // larger ones keep a texture of their own.
    static bool fits(int w, int h);
    // Packs the picture (marked drawn this frame); no place when it does not fit, or when every
    // page is full of pictures drawn this frame.
    Place add(int w, int h, const std::uint8_t* rgba);
    // Whether the place still holds its picture; if so its page counts as drawn this frame.
    bool use(const Place& place);
    // A point of the white spot, the same on every page (u0 == u1, v0 == v1).
    static engine::Vec4 whiteSpot();
    // The white spot on some page (made if there is none yet), for a plain rectangle drawn
    // after nothing else; no place when no page can be made.
    Place white();
    // Pages count their use by frames: what was drawn before this call is no longer "this frame".
    void endFrame() { ++mFrame; }

    int pages() const { return static_cast<int>(mPages.size()); }
    bool isPage(unsigned texture) const;

  private:
    // Pictures on rows (shelves) of their own heights, filled from the left.
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct Page {
        unsigned texture = 0;
        std::uint32_t generation = 0;
        std::vector<Shelf> shelves;
        int top = 0;  // below the last shelf
        long lastUsed = 0;
    };
    static bool placeOn(Page& page, int w, int h, int& x, int& y);
    // Writes the white spot on a fresh or emptied page.
    void start(Page& page);
    // Empties the page drawn longest ago (not this frame); its index, or -1.
    int reclaim();
    void write(const Page& page, int x, int y, int w, int h, const std::uint8_t* rgba);

    Make mMake;
    Patch mPatch;
    Release mRelease;
    std::vector<Page> mPages;
    std::vector<std::uint8_t> mScratch;
    long mFrame = 1;
};

}  // namespace platform
