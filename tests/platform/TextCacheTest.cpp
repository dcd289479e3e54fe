/*
 * Runs TextCache with a real font against counting upload and release callbacks, so that its work
 * shows as upload counts and live texture ids. The plain fixture gives each upload a texture of
 * its own; the derived one rebuilds the cache on top of pages held in memory. Tests move time on
 * with beginFrame, or with frame when pages are used, because what may be dropped depends on what
 * the current frame has drawn. The last tests leave the cache alone and check how Font finds its
 * file.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/Font.h"
#include "platform/TextCache.h"
#include "platform/TexturePages.h"
#include "FakePages.h"

namespace {

using platform::Font;
using platform::TextBitmap;
using platform::TextCache;
using platform::TexturePages;

// A real font and a counting stand-in for the GPU upload.
struct TextCacheTest : ::testing::Test {
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    void SetUp() override {
        const auto file = Font::find();
        ASSERT_TRUE(file) << "the tests need fonts-wqy-microhei";
        std::string error;
        font = Font::open(*file, error);
        ASSERT_TRUE(font) << error;
        cache = std::make_unique<TextCache>(
            *font,
            [this](const TextBitmap& b) {
                lastUpload = b;
                live.insert(nextTexture);
                return nextTexture++;
            },
            [this](unsigned t) { EXPECT_EQ(live.erase(t), 1u) << "released twice or unknown"; },
            capacity);
    }

    size_t capacity = 8;
    unsigned nextTexture = 1;
    std::set<unsigned> live;
    TextBitmap lastUpload;
    std::unique_ptr<Font> font;
    std::unique_ptr<TextCache> cache;
};

TEST_F(TextCacheTest, ACaptionIsRenderedOncePerSize) {
    // The reference is read again after later layouts and a new frame. That works because two
    // captions stay far below the capacity of 8, so this entry is not dropped.
    const auto& a = cache->layout("开始游戏 Start", 32);
    ASSERT_EQ(a.quads.size(), 1u);
    EXPECT_GT(a.width, 100.0f);
    EXPECT_GE(a.height, 32.0f);
    // White text, its coverage in alpha.
    bool inked = false;
    for (size_t i = 0; i + 3 < lastUpload.rgba.size(); i += 4)
        inked = inked || (lastUpload.rgba[i + 3] > 200 && lastUpload.rgba[i] == 255);
    EXPECT_TRUE(inked);
    cache->beginFrame();
    cache->layout("开始游戏 Start", 32);
    EXPECT_EQ(cache->uploads(), 1);
    cache->layout("开始游戏 Start", 64);
    EXPECT_EQ(cache->uploads(), 2);
    EXPECT_GT(cache->layout("开始游戏 Start", 64).width, a.width * 1.8f);
}

TEST_F(TextCacheTest, AClockTickingEverySecondUploadsNothingAfterItsAtlas) {
    for (int s = 0; s < 120; ++s) {
        cache->beginFrame();
        char text[8];
        // For s = 75 this writes "01:15": five characters, so five quads. The text changes on each
        // pass, yet the digits come from one atlas.
        std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
        const auto& run = cache->layout(text, 40);
        ASSERT_EQ(run.quads.size(), 5u) << text;
        EXPECT_GT(run.quads[3].x, run.quads[1].x);  // laid out left to right
    }
    EXPECT_EQ(cache->uploads(), 1);  // the digit atlas
    EXPECT_TRUE(TextCache::isNumeric("+1,250 x2 50%"));
    EXPECT_FALSE(TextCache::isNumeric("Lv.3"));
    EXPECT_FALSE(TextCache::isNumeric(""));
}

TEST_F(TextCacheTest, AScoreBeforeANameMakesOnlyTheNamesCaption) {
    const float whole = static_cast<float>(font->render("3-71T Adrian", 18).width);
    for (int score = 0; score < 300; score += 7) {
        cache->beginFrame();
        const std::string number = "3-" + std::to_string(score);
        const auto& run = cache->layout(number + "T Adrian", 18);
        // Laying out the two parts on their own must cost nothing extra: the whole run was built
        // from the same digit atlas and the same name caption, which the count of 2 after the loop
        // confirms.
        const auto& digits = cache->layout(number, 18);
        const auto& name = cache->layout("T Adrian", 18);
        ASSERT_EQ(run.quads.size(), digits.quads.size() + 1) << score;
        EXPECT_FLOAT_EQ(run.quads.back().x, digits.width);
        EXPECT_FLOAT_EQ(run.width, digits.width + name.width);
        EXPECT_FLOAT_EQ(run.height, name.height);
        EXPECT_FLOAT_EQ(digits.height, name.height);  // one line box: no step between the parts
        if (score == 71) {
            EXPECT_NEAR(run.width, whole, 2.0f);
        }
    }
    EXPECT_EQ(cache->uploads(), 2);  // the digit atlas and the name
}

TEST(TextCacheSplit, OnlyANumberFollowedByWordsOnOneLineIsSplit) {
    // The second value is the length in bytes of the leading number, or 0 for no split. "12 stars"
    // gives 3 because the space stays with the number, "12:30" gives 0 because no words follow,
    // and "- menu" gives 0 because no digit comes before its words.
    const std::pair<const char*, size_t> cases[] = {
        {"3-71T Adrian", 4}, {"12 stars", 3}, {"12:30", 0}, {"Lv.3", 0},
        {"- menu", 0},       {"2\nlines", 0}, {"", 0},      {"50% off", 4},
    };
    for (const auto& [text, cut] : cases)
        EXPECT_EQ(TextCache::numberPrefix(text), cut) << text;
}

TEST_F(TextCacheTest, PastItsCapacityTheLeastRecentUnusedStringsGo) {
    // One label per frame gives each a different age, from label a as the oldest to label h as the
    // newest, and fills the capacity of 8 exactly.
    for (int i = 0; i < 8; ++i) {
        cache->beginFrame();
        cache->layout("label " + std::string(1, static_cast<char>('a' + i)), 24);
    }
    EXPECT_EQ(live.size(), 8u);
    cache->beginFrame();
    cache->layout("label a", 24);  // used again: now the most recent
    // This is the ninth string, so one must go. Label a was just drawn, which leaves label b as
    // the oldest. Both counts stay at 8 because the dropped string's texture is released with it.
    cache->layout("label new", 24);
    EXPECT_EQ(cache->size(), 8u);
    EXPECT_EQ(live.size(), 8u);
    const int before = cache->uploads();
    cache->layout("label a", 24);  // still cached
    EXPECT_EQ(cache->uploads(), before);
    cache->layout("label b", 24);  // was the oldest: rendered again
    EXPECT_EQ(cache->uploads(), before + 1);
}

TEST_F(TextCacheTest, StringsInUseThisFrameAreNeverDropped) {
    cache->beginFrame();
    // The pointers are read only after all twelve layouts, so a run must neither be freed nor
    // moved while its frame lasts, even with the cache past its capacity of 8.
    std::vector<const TextCache::Run*> runs;
    for (int i = 0; i < 12; ++i)
        runs.push_back(&cache->layout("row " + std::string(1, static_cast<char>('a' + i)), 20));
    EXPECT_EQ(cache->size(), 12u);  // grows for this frame instead of freeing what is drawn
    for (const auto* r : runs)
        EXPECT_EQ(r->quads.size(), 1u);
}

TEST_F(TextCacheTest, EmptyAndBrokenTextDrawNothingAndDoNotCrash) {
    engine::LogCapture log;
    EXPECT_TRUE(cache->layout("", 30).quads.empty());
    // The bytes FF and FE never occur in valid UTF-8.
    const std::string broken = "ok \xff\xfe";
    cache->layout(broken, 30);  // SDL_ttf shows a replacement glyph or fails; either is fine
    cache->layout(std::string(5000, 'W'), 30);  // very long: one wide texture, no crash
    EXPECT_TRUE(cache->layout("big", 100000).quads.size() == 1u);  // size clamped
}

// The same with pages, kept in memory so that what was written where can be read back.
struct TextPagesTest : TextCacheTest {
    void SetUp() override {
        TextCacheTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the code below would go on and dereference a null font.
        if (HasFatalFailure()) return;
        pages = store.make();
        // Replaces the base fixture's cache before anything was laid out in it. The capacity of
        // 512 is above the number of strings the page tests use, so there it is full pages, not
        // the string limit, that make captions go.
        cache = std::make_unique<TextCache>(
            *font,
            [this](const TextBitmap& b) {
                // Reached only for a bitmap that gets no place on a page, so live stays empty as
                // long as the pages take everything.
                live.insert(nextTexture);
                sizes[nextTexture] = b.width;
                return nextTexture++;
            },
            [this](unsigned t) { EXPECT_EQ(live.erase(t), 1u) << "released twice or unknown"; },
            512, pages.get());
    }
    // Members of this fixture are destroyed before those of its base, so without the explicit
    // resets the pages would go while the base's cache still used them.
    void TearDown() override {
        cache.reset();  // before the pages it uses
        pages.reset();
    }
    // The renderer's frame: the cache's and the pages'.
    void frame() {
        // Pages drawn in the frame that ends here may be emptied from now on, until they are drawn
        // again.
        pages->endFrame();
        cache->beginFrame();
    }
    platformtest::FakePages store;
    std::unique_ptr<TexturePages> pages;
    std::map<unsigned, int> sizes;
};

// x and y are the low corner, z and w the high one. The comparisons are strict, so places that
// only touch do not overlap: 0 to 0.5 beside 0.5 to 1 gives false.
bool overlap(const engine::Vec4& a, const engine::Vec4& b) {
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

TEST_F(TextPagesTest, CaptionsAndDigitsShareAPageEachInAPlaceOfItsOwn) {
    frame();
    const TextCache::Run& a = cache->layout("开始游戏", 32);
    const TextCache::Run& b = cache->layout("Settings", 32);
    const TextCache::Run& c = cache->layout("Settings", 48);
    const TextCache::Run& clock = cache->layout("1:57", 48);
    ASSERT_EQ(a.quads.size(), 1u);
    ASSERT_EQ(b.quads.size(), 1u);
    ASSERT_EQ(clock.quads.size(), 4u);
    EXPECT_EQ(pages->pages(), 1);
    EXPECT_TRUE(live.empty()) << "no texture of its own";
    EXPECT_EQ(a.quads[0].texture, b.quads[0].texture);
    EXPECT_EQ(b.quads[0].texture, c.quads[0].texture);
    EXPECT_EQ(clock.quads[0].texture, c.quads[0].texture);
    EXPECT_TRUE(pages->isPage(a.quads[0].texture));
    EXPECT_FALSE(overlap(a.quads[0].uv, b.quads[0].uv));
    EXPECT_FALSE(overlap(b.quads[0].uv, c.quads[0].uv));
    for (const auto& q : clock.quads) {
        EXPECT_FALSE(overlap(q.uv, a.quads[0].uv));
        EXPECT_FALSE(overlap(q.uv, c.quads[0].uv));
    }
    // The place on the page is the caption's size in page pixels, and the page holds its
    // pixels there, as rendered.
    const engine::Vec4 uv = b.quads[0].uv;
    EXPECT_NEAR((uv.z - uv.x) * TexturePages::kPageSize, b.width, 1e-3f);
    EXPECT_NEAR((uv.w - uv.y) * TexturePages::kPageSize, b.height, 1e-3f);
    const TextBitmap drawn = font->render("Settings", 32);
    int x0 = 0, y0 = 0;
    // v grows upwards while page rows are counted from the top, so the top-left corner is x with
    // w, not x with y.
    platformtest::FakePages::pixelOf(uv.x, uv.w, x0, y0);
    for (int y = -TexturePages::kPadding; y < drawn.height + TexturePages::kPadding; ++y)
        for (int x = -TexturePages::kPadding; x < drawn.width + TexturePages::kPadding; ++x) {
            // The border repeats the edge pixels.
            const int sx = std::clamp(x, 0, drawn.width - 1), sy = std::clamp(y, 0, drawn.height - 1);
            // Rows are stored one after another with four bytes a pixel: in a bitmap 100 wide, row
            // 2 and column 5 start at (2 * 100 + 5) * 4 = 820.
            const auto want = drawn.rgba.begin() + (static_cast<long>(sy) * drawn.width + sx) * 4;
            ASSERT_TRUE(std::equal(want, want + 4, store.at(b.quads[0].texture, x0 + x, y0 + y)))
                << x << "," << y;
        }
    EXPECT_EQ(cache->uploads(), 4);  // three captions and one digit atlas
}

TEST_F(TextPagesTest, AFullShelfOfPagesEmptiesTheOneDrawnLongestAgo) {
    // Tall captions, a few to a page: fill every page, one frame at a time.
    int n = 0;
    std::vector<std::string> texts;
    // Having made the last page does not mean that one was emptied yet, so the loop also goes on
    // to 120 captions. The limit of 500 ends it if the pages never fill.
    while (pages->pages() < TexturePages::kMaxPages || texts.size() < 120) {
        frame();
        texts.push_back("行" + std::to_string(n++));
        const TextCache::Run& run = cache->layout(texts.back(), 200);
        ASSERT_TRUE(pages->isPage(run.quads.at(0).texture)) << "on a page";
        ASSERT_LT(n, 500);
    }
    EXPECT_EQ(pages->pages(), TexturePages::kMaxPages);
    EXPECT_TRUE(live.empty()) << "every caption on a page";
    // The first caption's page was emptied to make room; what is drawn this frame stays put.
    frame();
    // Drawing the newest caption first marks its page as used in this frame. Bringing back the
    // first caption then has to empty some other page, and the place copied into kept must still
    // hold.
    const TextCache::Run& last = cache->layout(texts.back(), 200);
    const engine::Vec4 kept = last.quads[0].uv;
    const int before = cache->uploads();
    cache->layout(texts.front(), 200);
    EXPECT_EQ(cache->uploads(), before + 1) << "drawn again";
    EXPECT_EQ(cache->layout(texts.back(), 200).quads[0].uv, kept);
    EXPECT_EQ(cache->uploads(), before + 1);
}

// Digits of a size whose atlas went with its page are laid out from a new atlas.
TEST_F(TextPagesTest, NumbersWhosePageWasEmptiedAreLaidOutAgain) {
    frame();
    ASSERT_EQ(cache->layout("12", 40).quads.size(), 2u);
    // Fill every page with captions drawn in later frames, until the atlas's page goes.
    for (int n = 0; n < 400; ++n) {
        frame();
        cache->layout("行" + std::to_string(n), 200);
    }
    frame();
    const int before = cache->uploads();
    const TextCache::Run& again = cache->layout("12", 40);
    ASSERT_EQ(again.quads.size(), 2u);
    EXPECT_EQ(cache->uploads(), before + 1) << "a new atlas";
    // The page holds the new atlas's ink where the digits' quads read it.
    for (const auto& q : again.quads) {
        ASSERT_TRUE(pages->isPage(q.texture));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        platformtest::FakePages::pixelOf(q.uv.x, q.uv.w, x0, y0);
        platformtest::FakePages::pixelOf(q.uv.z, q.uv.y, x1, y1);
        // Counts the pixels with alpha above 128 inside each digit's quad. A quad reading a blank
        // part of the page would find none.
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                ink += store.at(q.texture, x, y)[3] > 128;
        EXPECT_GT(ink, 20);
    }
}

TEST_F(TextPagesTest, ACaptionTooBigForAPageKeepsATextureOfItsOwn) {
    frame();
    const TextCache::Run& wide = cache->layout(std::string(60, 'W'), 40);
    ASSERT_EQ(wide.quads.size(), 1u);
    EXPECT_EQ(wide.quads[0].uv, engine::Vec4(0, 0, 1, 1));
    // The width noted at upload ties the quad to this caption's own texture; an id that was never
    // uploaded would read as 0 from the map.
    EXPECT_EQ(sizes[wide.quads[0].texture], static_cast<int>(wide.width));
    EXPECT_EQ(pages->pages(), 0);
}

TEST(FontFind, TheSettingComesFirstAndAMissingOneFallsBack) {
    const auto dir = std::filesystem::temp_directory_path() / "devour-font-test";
    std::filesystem::create_directories(dir);
    const auto fake = dir / "mine.ttf";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // find looks for it.
    std::ofstream(fake) << "not a font";
    setenv("DEVOUR_FONT", fake.c_str(), 1);
    // find returns the file although it is not a font; it is open that rejects it, with the file's
    // name in the error.
    auto found = Font::find();
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, fake);
    // This test has no fixture, so it has to start SDL_ttf itself before opening a font.
    ASSERT_EQ(TTF_Init(), 0);
    std::string error;
    EXPECT_EQ(Font::open(fake, error), nullptr);
    EXPECT_NE(error.find("mine.ttf"), std::string::npos) << error;
    TTF_Quit();

    setenv("DEVOUR_FONT", (dir / "gone.ttf").c_str(), 1);
    std::vector<std::string> searched;
    found = Font::find(&searched);
    // Cleared before the next ASSERT, which would return at once on failure and leave the setting
    // to later tests in the same process.
    unsetenv("DEVOUR_FONT");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), Font::kFileName);
    EXPECT_EQ(searched.front(), (dir / "gone.ttf").string());
    std::filesystem::remove_all(dir);
}

TEST(FontFind, TheMissingMessageNamesThePackageAndTheSetting) {
    const std::string msg = Font::missingMessage({"/a/wqy-microhei.ttc"});
    EXPECT_NE(msg.find("fonts-wqy-microhei"), std::string::npos);
    EXPECT_NE(msg.find("DEVOUR_FONT"), std::string::npos);
    EXPECT_NE(msg.find("/a/wqy-microhei.ttc"), std::string::npos);
}

}  // namespace
