#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "FakePages.h"
#include "platform/TexturePages.h"

// The shared pages of small pictures, without a window: the textures are kept in memory.
namespace {

using platform::TexturePages;
using platformtest::FakePages;

constexpr int kPad = TexturePages::kPadding;

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
};

// Every pixel different from its neighbours and from other pictures' (by the seed).
Picture picture(int w, int h, unsigned seed) {
    Picture p{w, h, {}};
    std::mt19937 rng(seed);
    p.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (auto& b : p.rgba)
        b = static_cast<std::uint8_t>(rng());
    return p;
}

// A place's rectangle in page pixels: left, top, width, height.
struct Rect {
    int x, y, w, h;
};
Rect rectOf(const TexturePages::Place& place) {
    int x0, y0, x1, y1;
    FakePages::pixelOf(place.uv.x, place.uv.w, x0, y0);  // top-left
    FakePages::pixelOf(place.uv.z, place.uv.y, x1, y1);  // bottom-right
    return {x0, y0, x1 - x0, y1 - y0};
}

// The page holds the picture where the place says, and its border repeats the edge pixels.
void expectWritten(const FakePages& store, const TexturePages::Place& place, const Picture& p) {
    const Rect r = rectOf(place);
    ASSERT_EQ(r.w, p.w);
    ASSERT_EQ(r.h, p.h);
    for (int y = -kPad; y < p.h + kPad; ++y)
        for (int x = -kPad; x < p.w + kPad; ++x) {
            const int sx = std::clamp(x, 0, p.w - 1), sy = std::clamp(y, 0, p.h - 1);
            const std::uint8_t* want = &p.rgba[(static_cast<size_t>(sy) * p.w + sx) * 4];
            const std::uint8_t* got = store.at(place.texture, r.x + x, r.y + y);
            ASSERT_TRUE(std::equal(want, want + 4, got))
                << "picture " << p.w << "x" << p.h << " at " << x << "," << y;
        }
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct TexturePagesTest : ::testing::Test {
    FakePages store;
    std::unique_ptr<TexturePages> pages = store.make();
};

// A mix of sizes like the HUD's and the menus' (icons, bars, tiles, a caption): each in a place
// of its own, borders included, none over another or over the white spot.
TEST_F(TexturePagesTest, PicturesGetPlacesThatNeverOverlapWithTheirEdgesRepeated) {
    const int sizes[][2] = {{96, 96}, {580, 36}, {1, 1}, {150, 150}, {116, 116}, {300, 42},
                            {64, 32}, {8, 256},  {7, 3}, {200, 200}, {96, 96},   {1020, 20},
                            {128, 128}, {396, 44}, {512, 508}};
    std::vector<Picture> pics;
    std::vector<TexturePages::Place> places;
    for (unsigned i = 0; i < std::size(sizes); ++i) {
        pics.push_back(picture(sizes[i][0], sizes[i][1], i + 1));
        places.push_back(pages->add(pics.back().w, pics.back().h, pics.back().rgba.data()));
        ASSERT_TRUE(places.back()) << "picture " << i;
    }
    for (size_t i = 0; i < pics.size(); ++i) {
        expectWritten(store, places[i], pics[i]);
        const Rect a = rectOf(places[i]);
        const Rect padded{a.x - kPad, a.y - kPad, a.w + 2 * kPad, a.h + 2 * kPad};
        EXPECT_TRUE(padded.x >= 0 && padded.y >= 0 && padded.x + padded.w <= FakePages::kSize &&
                    padded.y + padded.h <= FakePages::kSize);
        int wx, wy;
        FakePages::pixelOf(TexturePages::whiteSpot().x, TexturePages::whiteSpot().y, wx, wy);
        EXPECT_FALSE(overlaps(padded, {wx - 1, wy - 1, 2, 2})) << "picture " << i;
        for (size_t j = 0; j < i; ++j) {
            if (places[j].texture != places[i].texture) continue;
            const Rect b = rectOf(places[j]);
            EXPECT_FALSE(overlaps(padded, {b.x - kPad, b.y - kPad, b.w + 2 * kPad, b.h + 2 * kPad}))
                << "pictures " << j << " and " << i;
        }
    }
}

// The white spot reads white around its middle on every page, whatever was written beside it.
TEST_F(TexturePagesTest, EveryPageHasItsWhiteSpotInTheSamePlace) {
    const Picture big = picture(1000, 500, 7);  // two to a page
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(pages->add(big.w, big.h, big.rgba.data()));
    ASSERT_EQ(pages->pages(), 3);
    const engine::Vec4 spot = TexturePages::whiteSpot();
    EXPECT_EQ(spot.x, spot.z);
    EXPECT_EQ(spot.y, spot.w);
    int x, y;
    FakePages::pixelOf(spot.x, spot.y, x, y);
    for (const auto& [texture, pixels] : store.textures)
        for (int dy = -1; dy <= 0; ++dy)
            for (int dx = -1; dx <= 0; ++dx)
                for (int c = 0; c < 4; ++c)
                    EXPECT_EQ(store.at(texture, x + dx, y + dy)[c], 255);
}

TEST_F(TexturePagesTest, APictureTooBigForAPageGetsNoPlaceAndMakesNoPage) {
    constexpr int kSide = TexturePages::kPageSize - 2 * kPad;  // a page's width, borders off
    const int sizes[][2] = {{kSide + 1, 10},        {10, kSide + 1},
                            {kSide, kSide / 2 + 8}, {kSide * 3 / 4, kSide * 3 / 4},
                            {2000, 2000},           {0, 10}};
    for (const auto& s : sizes) {
        const Picture p = picture(std::max(s[0], 1), std::max(s[1], 1), 3);
        EXPECT_FALSE(TexturePages::fits(s[0], s[1])) << s[0] << "x" << s[1];
        EXPECT_FALSE(pages->add(s[0], s[1], p.rgba.data())) << s[0] << "x" << s[1];
    }
    EXPECT_EQ(store.made, 0);
    // Half a page with its border fits: a full-width strip, or a 512-pixel square.
    EXPECT_TRUE(TexturePages::fits(kSide, TexturePages::kPageSize / 2 - 2 * kPad));
    EXPECT_TRUE(TexturePages::fits(512, 512));
}

// Small pictures keep going on a page whose height is spent, beside the taller ones.
TEST_F(TexturePagesTest, APageWithNoHeightLeftStillTakesSmallPicturesBesideTallOnes) {
    const Picture tall = picture(700, 330, 21), icon = picture(96, 96, 22);
    std::vector<TexturePages::Place> placed;
    for (int i = 0; i < 3; ++i)
        placed.push_back(pages->add(tall.w, tall.h, tall.rgba.data()));  // a shelf each
    for (int i = 0; i < 9; ++i)  // three beside each
        placed.push_back(pages->add(icon.w, icon.h, icon.rgba.data()));
    EXPECT_EQ(pages->pages(), 1) << "the icons go beside the tall pictures";
    for (size_t i = 0; i < placed.size(); ++i) {
        ASSERT_TRUE(placed[i]) << i;
        expectWritten(store, placed[i], i < 3 ? tall : icon);
        const Rect a = rectOf(placed[i]);
        for (size_t j = 0; j < i; ++j) {
            const Rect b = rectOf(placed[j]);
            EXPECT_FALSE(overlaps({a.x - kPad, a.y - kPad, a.w + 2 * kPad, a.h + 2 * kPad},
                                  {b.x - kPad, b.y - kPad, b.w + 2 * kPad, b.h + 2 * kPad}))
                << j << " and " << i;
        }
    }
}

// Full pages: the one drawn longest ago is emptied for a new picture; what was drawn this frame
// keeps its place and its pixels, and when every page was drawn this frame nothing goes.
TEST_F(TexturePagesTest, AFullSetEmptiesThePageDrawnLongestAgoNeverOneDrawnThisFrame) {
    // Two pictures fill a page; one page per frame.
    const Picture half = picture(1000, 500, 11);
    std::vector<TexturePages::Place> placed;
    for (int i = 0; i < 2 * TexturePages::kMaxPages; ++i) {
        placed.push_back(pages->add(half.w, half.h, half.rgba.data()));
        ASSERT_TRUE(placed.back()) << i;
        if (i % 2 == 1) pages->endFrame();
    }
    ASSERT_EQ(pages->pages(), TexturePages::kMaxPages);
    // This frame draws what is on the first and the third page.
    ASSERT_TRUE(pages->use(placed[0]));
    ASSERT_TRUE(pages->use(placed[4]));
    const Picture next = picture(1000, 500, 12);
    const TexturePages::Place added = pages->add(next.w, next.h, next.rgba.data());
    ASSERT_TRUE(added);
    EXPECT_EQ(added.page, 1) << "the oldest not drawn this frame";
    EXPECT_EQ(store.made, TexturePages::kMaxPages) << "the page is reused, not made again";
    EXPECT_FALSE(pages->use(placed[2]));
    EXPECT_FALSE(pages->use(placed[3]));
    for (int i : {0, 1, 4, 5, 6, 7}) {
        EXPECT_TRUE(pages->use(placed[static_cast<size_t>(i)])) << i;
        expectWritten(store, placed[static_cast<size_t>(i)], half);
    }
    expectWritten(store, added, next);
    // Every page drawn this frame and the emptied one full again: no room, nothing dropped.
    EXPECT_EQ(pages->add(next.w, next.h, next.rgba.data()).page, 1);
    EXPECT_FALSE(pages->add(next.w, next.h, next.rgba.data()));
    EXPECT_TRUE(pages->use(added));
    for (int i : {0, 1, 4, 5, 6, 7})
        EXPECT_TRUE(pages->use(placed[static_cast<size_t>(i)])) << i;
    // A frame later the oldest page goes again.
    pages->endFrame();
    pages->use(added);
    EXPECT_TRUE(pages->add(next.w, next.h, next.rgba.data()));
}

}  // namespace
