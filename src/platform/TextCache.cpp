#include "platform/TextCache.h"

#include <algorithm>

namespace platform {

TextCache::TextCache(Font& font, Upload upload, Release release, size_t capacity)
    : mFont(font),
      mUpload(std::move(upload)),
      mRelease(std::move(release)),
      mCapacity(std::max<size_t>(capacity, 1)) {}

TextCache::~TextCache() {
    for (auto& [key, e] : mRuns)
        if (e.ownTexture) mRelease(e.ownTexture);
    for (auto& [size, a] : mAtlases)
        if (a.texture) mRelease(a.texture);
}

bool TextCache::isNumeric(std::string_view utf8) {
    if (utf8.empty()) return false;
    return std::all_of(utf8.begin(), utf8.end(),
                       [](char c) { return kAtlasChars.find(c) != std::string_view::npos; });
}

unsigned TextCache::upload(const TextBitmap& b) {
    ++mUploads;
    return mUpload(b);
}

const TextCache::Atlas& TextCache::atlas(int pixelSize) {
    auto it = mAtlases.find(pixelSize);
    if (it != mAtlases.end()) return it->second;
    Atlas a;
    std::vector<TextBitmap> bitmaps;
    int width = 0, height = 0;
    for (char c : kAtlasChars) {
        TextBitmap b;
        int advance = 0;
        if (!mFont.glyph(static_cast<std::uint16_t>(c), pixelSize, b, advance)) {
            a.glyphs[c] = Atlas::Glyph{0, 0, static_cast<float>(advance)};
            continue;
        }
        a.glyphs[c] = Atlas::Glyph{static_cast<float>(width), static_cast<float>(b.width),
                                   static_cast<float>(advance)};
        width += b.width + 1;  // a gap so that filtering never bleeds into the neighbour
        height = std::max(height, b.height);
        bitmaps.push_back(std::move(b));
    }
    TextBitmap sheet;
    sheet.width = std::max(width, 1);
    sheet.height = std::max(height, 1);
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
    int x = 0;
    for (const auto& b : bitmaps) {
        for (int row = 0; row < b.height; ++row)
            std::copy_n(b.rgba.begin() + static_cast<long>(row) * b.width * 4, b.width * 4,
                        sheet.rgba.begin() + (static_cast<long>(row) * sheet.width + x) * 4);
        x += b.width + 1;
    }
    a.texture = upload(sheet);
    a.width = static_cast<float>(sheet.width);
    a.height = static_cast<float>(sheet.height);
    return mAtlases.emplace(pixelSize, std::move(a)).first->second;
}

const TextCache::Run& TextCache::layout(std::string_view utf8, int pixelSize) {
    std::string key(utf8);
    key += '\0';
    key += std::to_string(pixelSize);
    auto it = mRuns.find(key);
    if (it != mRuns.end()) {
        it->second.lastUsed = mFrame;
        return it->second.run;
    }
    evict();
    Entry e;
    e.lastUsed = mFrame;
    if (isNumeric(utf8)) {
        const Atlas& a = atlas(pixelSize);
        float pen = 0;
        for (char c : utf8) {
            const Atlas::Glyph& g = a.glyphs.at(c);
            if (g.w > 0)
                e.run.quads.push_back(
                    Quad{a.texture, pen, 0, g.w, a.height,
                         engine::Vec4{g.x / a.width, 0.0f, (g.x + g.w) / a.width, 1.0f}});
            pen += g.advance;
        }
        e.run.width = pen;
        e.run.height = a.height;
    } else {
        const TextBitmap b = mFont.render(utf8, pixelSize);
        if (b.width > 0 && b.height > 0) {
            e.ownTexture = upload(b);
            e.run.width = static_cast<float>(b.width);
            e.run.height = static_cast<float>(b.height);
            e.run.quads.push_back(
                Quad{e.ownTexture, 0, 0, e.run.width, e.run.height, engine::Vec4{0, 0, 1, 1}});
        }
    }
    return mRuns.emplace(std::move(key), std::move(e)).first->second.run;
}

void TextCache::evict() {
    while (mRuns.size() >= mCapacity) {
        auto oldest = mRuns.end();
        for (auto it = mRuns.begin(); it != mRuns.end(); ++it)
            if (it->second.lastUsed < mFrame &&
                (oldest == mRuns.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == mRuns.end()) return;  // all in use this frame: grow for now
        if (oldest->second.ownTexture) mRelease(oldest->second.ownTexture);
        mRuns.erase(oldest);
    }
}

}  // namespace platform
