#include "platform/TextCache.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {
// A border round each caption on a page, so that filtering never picks up a neighbour.
constexpr int kPadding = 2;

// The picture with its edge pixels repeated into the border: a scaled label then samples what
// a texture of its own, clamped at its edges, would give.
TextBitmap padded(const TextBitmap& b) {
    TextBitmap out;
    out.width = b.width + 2 * kPadding;
    out.height = b.height + 2 * kPadding;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        const int sy = std::clamp(y - kPadding, 0, b.height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int sx = std::clamp(x - kPadding, 0, b.width - 1);
            std::copy_n(&b.rgba[(static_cast<size_t>(sy) * b.width + sx) * 4], 4,
                        &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4]);
        }
    }
    return out;
}
}  // namespace

TextCache::TextCache(Font& font, Upload upload, Release release, size_t capacity, Patch patch)
    : mFont(font),
      mUpload(std::move(upload)),
      mRelease(std::move(release)),
      mPatch(std::move(patch)),
      mCapacity(std::max<size_t>(capacity, 1)) {}

TextCache::~TextCache() {
    for (auto& [key, e] : mRuns)
        if (e.ownTexture) mRelease(e.ownTexture);
    for (auto& [size, a] : mAtlases)
        if (a.texture) mRelease(a.texture);
    for (const Page& p : mPages)
        mRelease(p.texture);
}

bool TextCache::placeOn(Page& page, int w, int h, int& x, int& y) {
    for (Page::Shelf& shelf : page.shelves) {
        // A shelf much taller than the caption would waste its height.
        if (shelf.height >= h && shelf.height <= h + h / 3 + 2 && shelf.x + w <= kPageSize) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += w;
            return true;
        }
    }
    if (page.top + h > kPageSize || w > kPageSize) return false;
    page.shelves.push_back(Page::Shelf{page.top, h, w});
    x = 0;
    y = page.top;
    page.top += h;
    return true;
}

bool TextCache::place(const TextBitmap& b, int& page, int& x, int& y) {
    const int w = b.width + 2 * kPadding, h = b.height + 2 * kPadding;
    if (!mPatch || w > kPageSize / 2 || h > kPageSize / 2) return false;
    for (size_t i = 0; i < mPages.size(); ++i) {
        if (placeOn(mPages[i], w, h, x, y)) {
            page = static_cast<int>(i);
            return true;
        }
    }
    int target = -1;
    if (mPages.size() < kMaxPages) {
        TextBitmap blank;
        blank.width = blank.height = kPageSize;
        blank.rgba.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
        Page fresh;
        fresh.texture = mUpload(blank);
        mPages.push_back(std::move(fresh));
        target = static_cast<int>(mPages.size()) - 1;
    } else {
        // Empty the page drawn longest ago, if nothing on it is in use this frame.
        for (size_t i = 0; i < mPages.size(); ++i)
            if (mPages[i].lastUsed < mFrame &&
                (target < 0 || mPages[i].lastUsed < mPages[static_cast<size_t>(target)].lastUsed))
                target = static_cast<int>(i);
        if (target < 0) return false;
        for (auto it = mRuns.begin(); it != mRuns.end();) {
            auto next = std::next(it);
            if (it->second.page == target) drop(it);
            it = next;
        }
        Page& p = mPages[static_cast<size_t>(target)];
        TextBitmap blank;
        blank.width = blank.height = kPageSize;
        blank.rgba.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
        mPatch(p.texture, 0, 0, blank);
        p.shelves.clear();
        p.top = 0;
    }
    page = target;
    return placeOn(mPages[static_cast<size_t>(target)], w, h, x, y);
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
        if (it->second.page >= 0) mPages[static_cast<size_t>(it->second.page)].lastUsed = mFrame;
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
            e.run.width = static_cast<float>(b.width);
            e.run.height = static_cast<float>(b.height);
            int page = -1, x = 0, y = 0;
            if (place(b, page, x, y)) {
                Page& p = mPages[static_cast<size_t>(page)];
                ++mUploads;
                mPatch(p.texture, x, y, padded(b));
                p.lastUsed = mFrame;
                e.page = page;
                const float size = kPageSize;
                const float u0 = static_cast<float>(x + kPadding) / size;
                const float top = static_cast<float>(y + kPadding) / size;
                e.run.quads.push_back(Quad{p.texture, 0, 0, e.run.width, e.run.height,
                                           engine::Vec4{u0, 1.0f - top - e.run.height / size,
                                                        u0 + e.run.width / size, 1.0f - top}});
            } else {
                e.ownTexture = upload(b);
                e.run.quads.push_back(
                    Quad{e.ownTexture, 0, 0, e.run.width, e.run.height, engine::Vec4{0, 0, 1, 1}});
            }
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
        drop(oldest);
    }
}

void TextCache::drop(std::unordered_map<std::string, Entry>::iterator it) {
    if (it->second.ownTexture) mRelease(it->second.ownTexture);
    // A caption's place on its page stays taken until the whole page is emptied.
    mRuns.erase(it);
}

}  // namespace platform
