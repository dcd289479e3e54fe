#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "platform/Font.h"

namespace platform {

// Text as textures. A static caption becomes one picture of its whole string (SDL_ttf's own
// glyph cache is far too small for thousands of Chinese glyphs), packed with others on a shared
// page when the owner can patch textures, so that many captions draw as one run; a number
// (digits and a few signs) is laid out from a small glyph atlas per size, so a clock that
// changes every second uploads nothing. Least recently used strings are dropped past the
// capacity, and a full page is emptied once none of its captions was drawn this frame.
class TextCache final {
  public:
    // Pixels from the run's top-left corner; uv is u0, v0, u1, v1 with v from bottom to top.
    struct Quad {
        unsigned texture = 0;
        float x = 0, y = 0, w = 0, h = 0;
        engine::Vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    };
    struct Run {
        float width = 0, height = 0;
        std::vector<Quad> quads;
    };
    using Upload = std::function<unsigned(const TextBitmap&)>;
    using Release = std::function<void(unsigned)>;
    // Writes a picture into a texture with its top-left corner at (x, y), rows from the top.
    using Patch = std::function<void(unsigned texture, int x, int y, const TextBitmap&)>;

    // Pages are square; a caption larger than a quarter of one keeps a texture of its own.
    static constexpr int kPageSize = 512;
    static constexpr size_t kMaxPages = 4;

    // The characters drawn from the atlas.
    static constexpr std::string_view kAtlasChars = "0123456789:./-+x%, ";

    // Without patch every caption keeps a texture of its own.
    TextCache(Font& font, Upload upload, Release release, size_t capacity = 512,
              Patch patch = nullptr);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Stays valid for the rest of the frame: eviction only drops runs not used this frame.
    const Run& layout(std::string_view utf8, int pixelSize);
    void beginFrame() { ++mFrame; }

    static bool isNumeric(std::string_view utf8);
    int uploads() const { return mUploads; }
    size_t size() const { return mRuns.size(); }
    size_t pages() const { return mPages.size(); }
    Font& font() { return mFont; }

  private:
    struct Entry {
        Run run;
        unsigned ownTexture = 0;  // 0 for atlas and page runs
        int page = -1;            // the page it is packed on
        long lastUsed = 0;
    };
    // Captions on rows (shelves) of their own heights, filled from the left.
    struct Page {
        unsigned texture = 0;
        struct Shelf {
            int y = 0, height = 0, x = 0;
        };
        std::vector<Shelf> shelves;
        int top = 0;  // below the last shelf
        long lastUsed = 0;
    };
    struct Atlas {
        unsigned texture = 0;
        float width = 0, height = 0;
        struct Glyph {
            float x = 0, w = 0, advance = 0;
        };
        std::map<char, Glyph> glyphs;
    };

    const Atlas& atlas(int pixelSize);
    void evict();
    void drop(std::unordered_map<std::string, Entry>::iterator it);
    unsigned upload(const TextBitmap& b);
    // Packs a caption on a page: its page and top-left corner, or false when none has room.
    bool place(const TextBitmap& b, int& page, int& x, int& y);
    bool placeOn(Page& page, int w, int h, int& x, int& y);

    Font& mFont;
    Upload mUpload;
    Release mRelease;
    Patch mPatch;
    size_t mCapacity;
    long mFrame = 1;
    int mUploads = 0;
    std::unordered_map<std::string, Entry> mRuns;
    std::map<int, Atlas> mAtlases;
    std::vector<Page> mPages;
};

}  // namespace platform
