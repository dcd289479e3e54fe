/*
 * Turns a string and a pixel size into textured quads and keeps them, so a repeated caption costs
 * a lookup. On a miss, layout splits a leading number from its words and calls itself for both;
 * numeric text is then built from the atlas of its size, and other text is rendered as one
 * picture. Pictures go to a shared page through pack, or to a texture of their own through upload.
 * A cached place must pass TexturePages::use before it is drawn again, and beginFrame must run
 * each frame, because eviction compares against mFrame.
 */
#include "platform/TextCache.h"

#include <algorithm>

namespace platform {

TextCache::TextCache(Font& font, Upload upload, Release release, size_t capacity,
                     TexturePages* pages)
    : mFont(font),
      mUpload(std::move(upload)),
      mRelease(std::move(release)),
      mPages(pages),
      mCapacity(std::max<size_t>(capacity, 1)) {}

// Releases just the textures made by upload; page textures belong to TexturePages.
TextCache::~TextCache() {
    for (auto& [key, e] : mRuns)
        if (e.ownTexture) mRelease(e.ownTexture);
    for (auto& [size, a] : mAtlases)
        if (a.texture) mRelease(a.texture);
}

// An empty place means no pages were given or the picture was not accepted, and the caller then
// uploads it separately.
TextCache::PagePlace TextCache::pack(const TextBitmap& b) {
    if (!mPages) return {};
    const PagePlace place = mPages->add(b.width, b.height, b.rgba.data());
    if (place) ++mUploads;
    return place;
}

// No digit is required here, unlike in numberPrefix: a lone dash or space also comes from the
// atlas.
bool TextCache::isNumeric(std::string_view utf8) {
    if (utf8.empty()) return false;
    return std::all_of(utf8.begin(), utf8.end(),
                       [](char c) { return kAtlasChars.find(c) != std::string_view::npos; });
}

// "12 Bob" gives 3, the space going with the number. "Bob 3" gives 0 because it starts with a
// letter, "- Bob" because its head has no digit, and "12:30" because no words follow.
size_t TextCache::numberPrefix(std::string_view utf8) {
    if (utf8.find('\n') != std::string_view::npos) return 0;
    const size_t cut = utf8.find_first_not_of(kAtlasChars);
    if (cut == 0 || cut == std::string_view::npos) return 0;
    const std::string_view head = utf8.substr(0, cut);
    return head.find_first_of("0123456789") == std::string_view::npos ? 0 : cut;
}

unsigned TextCache::upload(const TextBitmap& b) {
    ++mUploads;
    return mUpload(b);
}

const TextCache::Atlas& TextCache::atlas(int pixelSize) {
    auto it = mAtlases.find(pixelSize);
    if (it != mAtlases.end()) {
        // An atlas with its own texture cannot go stale. For one on a page, use also marks the
        // page as needed this frame.
        if (!it->second.place || mPages->use(it->second.place)) return it->second;
        mAtlases.erase(it);  // its page was emptied: made again
    }
    Atlas a;
    std::vector<TextBitmap> bitmaps;
    int width = 0, height = 0;
    for (char c : kAtlasChars) {
        TextBitmap b;
        int advance = 0;
        if (!mFont.glyph(static_cast<std::uint16_t>(c), pixelSize, b, advance)) {
            // A glyph without a picture is still recorded, so that layout finds it and moves the
            // pen by its advance.
            a.glyphs[c] = Atlas::Glyph{0, 0, static_cast<float>(advance)};
            continue;
        }
        // The x stored here must match where the copy loop below puts the bitmap: after a glyph 10
        // wide, the next starts at 11.
        a.glyphs[c] = Atlas::Glyph{static_cast<float>(width), static_cast<float>(b.width),
                                   static_cast<float>(advance)};
        width += b.width + 1;  // a gap so that filtering never bleeds into the neighbour
        height = std::max(height, b.height);
        bitmaps.push_back(std::move(b));
    }
    TextBitmap sheet;
    // At least one pixel each way, so layout can divide by the atlas width even if no glyph had a
    // picture.
    sheet.width = std::max(width, 1);
    sheet.height = std::max(height, 1);
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
    int x = 0;
    // Same order and same gap as above. Glyphs are aligned to the top of the sheet, and the rows
    // below a shorter one stay transparent.
    for (const auto& b : bitmaps) {
        for (int row = 0; row < b.height; ++row)
            std::copy_n(b.rgba.begin() + static_cast<long>(row) * b.width * 4, b.width * 4,
                        sheet.rgba.begin() + (static_cast<long>(row) * sheet.width + x) * 4);
        x += b.width + 1;
    }
    a.place = pack(sheet);
    if (!a.place) a.texture = upload(sheet);
    a.width = static_cast<float>(sheet.width);
    a.height = static_cast<float>(sheet.height);
    return mAtlases.emplace(pixelSize, std::move(a)).first->second;
}

const TextCache::Run& TextCache::layout(std::string_view utf8, int pixelSize) {
    std::string key(utf8);
    // The separator keeps text and size apart: without it "1" at size 23 and "12" at size 3 would
    // share the key "123".
    key += '\0';
    key += std::to_string(pixelSize);
    auto it = mRuns.find(key);
    if (it == mRuns.end()) {
        // The recursion goes one level deep: the head is all atlas characters and the rest starts
        // with another one, so numberPrefix gives 0 for both. The joined string itself is not put
        // in mRuns.
        if (const size_t cut = numberPrefix(utf8)) {
            // Both parts are cached and marked used this frame, so neither is dropped before the
            // frame is drawn.
            const Run& number = layout(utf8.substr(0, cut), pixelSize);
            const Run& words = layout(utf8.substr(cut), pixelSize);
            // A deque keeps references to its elements valid when more are appended, so runs
            // returned earlier this frame survive until beginFrame clears them.
            Run& joined = mJoined.emplace_back(number);
            for (Quad q : words.quads) {
                // With a number 40 wide, a word quad at x 0 moves to 40.
                q.x += number.width;
                joined.quads.push_back(q);
            }
            joined.width = number.width + words.width;
            joined.height = std::max(number.height, words.height);
            return joined;
        }
    } else {
        Entry& found = it->second;
        if (!found.place || mPages->use(found.place)) {
            found.lastUsed = mFrame;
            return found.run;
        }
        drop(it);  // its page was emptied: laid out again
    }
    // Room is made before the new entry exists, so it cannot be chosen for dropping itself.
    evict();
    Entry e;
    e.lastUsed = mFrame;
    if (isNumeric(utf8)) {
        const Atlas& a = atlas(pixelSize);
        // The run shares its atlas's place, so when that page is emptied the run fails use as well
        // and is laid out with the new atlas.
        e.place = a.place;
        // The sheet's part of its texture: all of its own, or its place on a page.
        const engine::Vec4 sheet = a.place ? a.place.uv : engine::Vec4{0, 0, 1, 1};
        const unsigned texture = a.place ? a.place.texture : a.texture;
        // Texture width per sheet pixel: a sheet 200 wide from u 0.1 to 0.3 gives 0.001, so a
        // glyph at x 50 starts at 0.15.
        const float du = (sheet.z - sheet.x) / a.width;
        float pen = 0;
        for (char c : utf8) {
            const Atlas::Glyph& g = a.glyphs.at(c);
            if (g.w > 0)
                e.run.quads.push_back(Quad{texture, pen, 0, g.w, a.height,
                                           engine::Vec4{sheet.x + g.x * du, sheet.y,
                                                        sheet.x + (g.x + g.w) * du, sheet.w}});
            pen += g.advance;
        }
        e.run.width = pen;
        e.run.height = a.height;
    } else {
        const TextBitmap b = mFont.render(utf8, pixelSize);
        // Text that renders to nothing is cached as an empty run of size 0, with no texture.
        if (b.width > 0 && b.height > 0) {
            e.run.width = static_cast<float>(b.width);
            e.run.height = static_cast<float>(b.height);
            e.place = pack(b);
            if (e.place) {
                e.run.quads.push_back(
                    Quad{e.place.texture, 0, 0, e.run.width, e.run.height, e.place.uv});
            } else {
                e.ownTexture = upload(b);
                e.run.quads.push_back(
                    Quad{e.ownTexture, 0, 0, e.run.width, e.run.height, engine::Vec4{0, 0, 1, 1}});
            }
        }
    }
    return mRuns.emplace(std::move(key), std::move(e)).first->second.run;
}

// Drops runs until one more fits, scanning the whole map for each. Atlases are not counted in the
// capacity.
void TextCache::evict() {
    while (mRuns.size() >= mCapacity) {
        auto oldest = mRuns.end();
        for (auto it = mRuns.begin(); it != mRuns.end(); ++it)
            if (it->second.lastUsed < mFrame &&
                (oldest == mRuns.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == mRuns.end()) return;  // all in use this frame: grow for now
        drop(oldest);
    }
}

// Invalidates the iterator and any reference to its run, so callers must not touch either
// afterwards.
void TextCache::drop(std::unordered_map<std::string, Entry>::iterator it) {
    if (it->second.ownTexture) mRelease(it->second.ownTexture);
    // A caption's place on its page stays taken until the whole page is emptied.
    mRuns.erase(it);
}

}  // namespace platform
