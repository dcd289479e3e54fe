/*
 * Packs small pictures into a few square textures, so that many can be drawn without changing
 * texture. add tries the shelves of each page, makes another page when none has room, and at
 * kMaxPages empties the one unused for longest. Emptying raises the page's generation, which is
 * how use recognises a Place handed out before. A caller must pass its Place to use in each frame
 * it draws it, since that protects the page from being emptied in that frame. All uploads are
 * assembled in the shared mScratch.
 */
#include "platform/TexturePages.h"

#include <algorithm>

namespace platform {

namespace {
// The white spot's side inside its border: wide enough that filtering at its middle reads
// white only.
constexpr int kWhiteSide = 4;
}  // namespace

TexturePages::TexturePages(Make make, Patch patch, Release release)
    : mMake(std::move(make)), mPatch(std::move(patch)), mRelease(std::move(release)) {}

TexturePages::~TexturePages() {
    for (const Page& p : mPages)
        mRelease(p.texture);
}

bool TexturePages::fits(int w, int h) {
    // Up to half a page, so that a page always holds more than one.
    const long pw = w + 2 * kPadding, ph = h + 2 * kPadding;
    // Sizes include the border. One side may span the whole page as long as the area stays within
    // half of it, so a wide flat strip is accepted.
    return w > 0 && h > 0 && pw <= kPageSize && ph <= kPageSize &&
           pw * ph <= static_cast<long>(kPageSize) * kPageSize / 2;
}

// Width and height already include the border. On success x and y are the border's corner and the
// space is taken; on false nothing has changed.
bool TexturePages::placeOn(Page& page, int w, int h, int& x, int& y) {
    // A shelf 30 high takes a picture 21 high, as 21 + 7 + 2 = 30, but not one 20 high, which
    // reaches just 28 and gets a shelf of its own while there is height left.
    for (Shelf& shelf : page.shelves) {
        // A shelf much taller than the picture would waste its height.
        if (shelf.height >= h && shelf.height <= h + h / 3 + 2 && shelf.x + w <= kPageSize) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += w;
            return true;
        }
    }
    // page.top is the first row below all shelves. The new shelf is as high as this picture and
    // starts with its width used.
    if (page.top + h <= kPageSize && w <= kPageSize) {
        page.shelves.push_back(Shelf{page.top, h, w});
        x = 0;
        y = page.top;
        page.top += h;
        return true;
    }
    // No height left for a new shelf: the end of the lowest shelf the picture fits on.
    Shelf* best = nullptr;
    // This pass drops the limit on wasted height and takes the tightest shelf with room at its
    // end.
    for (Shelf& shelf : page.shelves)
        if (shelf.height >= h && shelf.x + w <= kPageSize && (!best || shelf.height < best->height))
            best = &shelf;
    if (!best) return false;
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

engine::Vec4 TexturePages::whiteSpot() {
    // The spot is the first picture of every page: its middle, in the page's corner.
    constexpr float mid = static_cast<float>(kPadding + kWhiteSide / 2) / kPageSize;
    // Both corners are the same point, so a quad reads one colour all over. v counts from the
    // bottom while rows count from the top, hence the subtraction.
    return {mid, 1.0f - mid, mid, 1.0f - mid};
}

// Must be the first placement on an empty page: it then lands at 0, 0, where whiteSpot expects it.
void TexturePages::start(Page& page) {
    const int side = kWhiteSide + 2 * kPadding;
    int x = 0, y = 0;
    placeOn(page, side, side, x, y);
    // 255 in all four channels is opaque white, border included.
    mScratch.assign(static_cast<size_t>(side) * side * 4, 255);
    mPatch(page.texture, x, y, side, side, mScratch.data());
}

// Picks the page with the oldest lastUsed, the first one on a tie. Pages used this frame are
// passed over, because quads already laid out may still point at them; if that leaves none, the
// result is -1.
int TexturePages::reclaim() {
    int target = -1;
    for (size_t i = 0; i < mPages.size(); ++i)
        if (mPages[i].lastUsed < mFrame &&
            (target < 0 || mPages[i].lastUsed < mPages[static_cast<size_t>(target)].lastUsed))
            target = static_cast<int>(i);
    if (target < 0) return -1;
    Page& p = mPages[static_cast<size_t>(target)];
    // Nothing is read outside the pictures and their borders, so the old pixels may stay.
    ++p.generation;
    // The white spot is placed again by start, so shelves and top must both be reset before it.
    p.shelves.clear();
    p.top = 0;
    start(p);
    return target;
}

void TexturePages::write(const Page& page, int x, int y, int w, int h, const std::uint8_t* rgba) {
    // The picture with its edge pixels repeated into the border.
    const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
    mScratch.resize(static_cast<size_t>(pw) * ph * 4);
    for (int row = 0; row < ph; ++row) {
        // Rows above the picture repeat its first row and rows below repeat its last, so filtering
        // at the edge does not pick up a neighbour.
        const int sy = std::clamp(row - kPadding, 0, h - 1);
        const std::uint8_t* src = rgba + static_cast<size_t>(sy) * w * 4;
        std::uint8_t* out = &mScratch[static_cast<size_t>(row) * pw * 4];
        for (int i = 0; i < kPadding; ++i) {
            // The first pixel of the row fills the left border and the last one the right; as the
            // row is clamped too, the corners get the corner pixels.
            std::copy_n(src, 4, out + i * 4);
            std::copy_n(src + (w - 1) * 4, 4, out + (kPadding + w + i) * 4);
        }
        std::copy_n(src, static_cast<size_t>(w) * 4, out + kPadding * 4);
    }
    mPatch(page.texture, x, y, pw, ph, mScratch.data());
}

// Returns an empty Place for a null or unsuitable picture, when no texture can be made, or when
// every page is in use this frame.
TexturePages::Place TexturePages::add(int w, int h, const std::uint8_t* rgba) {
    if (!rgba || !fits(w, h)) return {};
    const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
    int x = 0, y = 0, target = -1;
    // Stops at the first page with room, so earlier pages fill up before later ones.
    for (size_t i = 0; i < mPages.size() && target < 0; ++i)
        if (placeOn(mPages[i], pw, ph, x, y)) target = static_cast<int>(i);
    if (target < 0) {
        if (pages() < kMaxPages) {
            Page fresh;
            fresh.texture = mMake();
            if (!fresh.texture) return {};
            mPages.push_back(std::move(fresh));
            start(mPages.back());
            target = pages() - 1;
        } else {
            target = reclaim();
            if (target < 0) return {};
        }
        if (!placeOn(mPages[static_cast<size_t>(target)], pw, ph, x, y)) return {};
    }
    Page& p = mPages[static_cast<size_t>(target)];
    write(p, x, y, w, h, rgba);
    // Counts as a use, so a later add in the same frame cannot empty this page.
    p.lastUsed = mFrame;
    const float size = kPageSize;
    const float u0 = static_cast<float>(x + kPadding) / size;
    const float top = static_cast<float>(y + kPadding) / size;
    // The border is left out of the coordinates. If a page were 1000 high, a picture 100 high
    // starting at row 200 would get v from 0.7 to 0.8.
    return Place{target, p.texture, p.generation,
                 engine::Vec4{u0, 1.0f - top - static_cast<float>(h) / size,
                              u0 + static_cast<float>(w) / size, 1.0f - top}};
}

// False means that the pixels are no longer the caller's and the picture must be added again.
bool TexturePages::use(const Place& place) {
    if (place.page < 0 || place.page >= pages()) return false;
    Page& p = mPages[static_cast<size_t>(place.page)];
    if (p.generation != place.generation) return false;
    p.lastUsed = mFrame;
    return true;
}

// The first page serves every request, and emptying it puts the spot back in the same corner.
// Marking it used keeps it from being emptied this frame.
TexturePages::Place TexturePages::white() {
    if (mPages.empty()) {
        Page fresh;
        fresh.texture = mMake();
        if (!fresh.texture) return {};
        mPages.push_back(std::move(fresh));
        start(mPages.back());
    }
    Page& p = mPages.front();
    p.lastUsed = mFrame;
    return Place{0, p.texture, p.generation, whiteSpot()};
}

bool TexturePages::isPage(unsigned texture) const {
    return std::any_of(mPages.begin(), mPages.end(),
                       [&](const Page& p) { return p.texture == texture; });
}

}  // namespace platform
