#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "platform/Font.h"
#include "platform/TexturePages.h"

namespace platform {

// Text as textures. A static caption becomes one picture of its whole string (SDL_ttf's own
// glyph cache is far too small for thousands of Chinese glyphs), packed with others on the
// shared pages when the owner gives some, so that many captions draw as one run; a number
// (digits and a few signs) is laid out from a small glyph atlas per size (on a page too), so a
// clock that changes every second uploads nothing. A number before words ("3-71T Adrian", a
// score before a name) is the number from the atlas and the words as a caption of their own, so
// a score that changes every frame makes no new picture. Least recently used strings are dropped
// past the capacity; a caption whose page was emptied is rendered again when next asked for.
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

    // The characters drawn from the atlas.
    static constexpr std::string_view kAtlasChars = "0123456789:./-+x%, ";

    // Without pages every caption keeps a texture of its own; a caption too big for a page
    // does anyway. The pages must outlive the cache.
    TextCache(Font& font, Upload upload, Release release, size_t capacity = 512,
              TexturePages* pages = nullptr);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Stays valid for the rest of the frame: eviction only drops runs not used this frame.
    const Run& layout(std::string_view utf8, int pixelSize);
    void beginFrame() {
        ++mFrame;
        mJoined.clear();
    }

    static bool isNumeric(std::string_view utf8);
    // How many leading bytes are a number to split off (atlas characters holding a digit, words
    // after them on the same line); 0 when the text is not of that shape.
    static size_t numberPrefix(std::string_view utf8);
    int uploads() const { return mUploads; }
    size_t size() const { return mRuns.size(); }
    Font& font() { return mFont; }

  private:
    using PagePlace = TexturePages::Place;
    struct Entry {
        Run run;
        unsigned ownTexture = 0;  // 0 for atlas and page runs
        PagePlace place;          // where it (or its atlas) is packed, if on a page
        long lastUsed = 0;
    };
    struct Atlas {
        unsigned texture = 0;  // its own, or 0 on a page
        PagePlace place;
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
    // On a page if there is room: the place, and the picture's part of the page's texture.
    PagePlace pack(const TextBitmap& b);

    Font& mFont;
    Upload mUpload;
    Release mRelease;
    TexturePages* mPages;
    size_t mCapacity;
    long mFrame = 1;
    int mUploads = 0;
    std::unordered_map<std::string, Entry> mRuns;
    std::deque<Run> mJoined;  // this frame's numbers with words, from the runs of their parts
    std::map<int, Atlas> mAtlases;
};

}  // namespace platform
