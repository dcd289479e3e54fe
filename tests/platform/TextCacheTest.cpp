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

namespace {

using platform::Font;
using platform::TextBitmap;
using platform::TextCache;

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

TEST_F(TextCacheTest, PastItsCapacityTheLeastRecentUnusedStringsGo) {
    for (int i = 0; i < 8; ++i) {
        cache->beginFrame();
        cache->layout("label " + std::string(1, static_cast<char>('a' + i)), 24);
    }
    EXPECT_EQ(live.size(), 8u);
    cache->beginFrame();
    cache->layout("label a", 24);  // used again: now the most recent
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
    const std::string broken = "ok \xff\xfe";
    cache->layout(broken, 30);  // SDL_ttf shows a replacement glyph or fails; either is fine
    cache->layout(std::string(5000, 'W'), 30);  // very long: one wide texture, no crash
    EXPECT_TRUE(cache->layout("big", 100000).quads.size() == 1u);  // size clamped
}

// The same with pages: a stand-in for patching a texture that keeps what was written where.
struct TextPagesTest : TextCacheTest {
    void SetUp() override {
        TextCacheTest::SetUp();
        if (HasFatalFailure()) return;
        cache = std::make_unique<TextCache>(
            *font,
            [this](const TextBitmap& b) {
                live.insert(nextTexture);
                sizes[nextTexture] = b.width;
                return nextTexture++;
            },
            [this](unsigned t) { EXPECT_EQ(live.erase(t), 1u) << "released twice or unknown"; },
            512, [this](unsigned t, int x, int y, const TextBitmap& b) {
                EXPECT_TRUE(live.count(t)) << "patching a texture that is gone";
                EXPECT_GE(x, 0);
                EXPECT_GE(y, 0);
                EXPECT_LE(x + b.width, TextCache::kPageSize);
                EXPECT_LE(y + b.height, TextCache::kPageSize);
                patches.push_back({t, x, y, b});
            });
    }
    struct Written {
        unsigned texture;
        int x, y;
        TextBitmap bitmap;
    };
    std::vector<Written> patches;
    std::map<unsigned, int> sizes;
};

bool overlap(const engine::Vec4& a, const engine::Vec4& b) {
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

TEST_F(TextPagesTest, CaptionsShareAPageEachInAPlaceOfItsOwn) {
    cache->beginFrame();
    const TextCache::Run& a = cache->layout("开始游戏", 32);
    const TextCache::Run& b = cache->layout("Settings", 32);
    const TextCache::Run& c = cache->layout("Settings", 48);
    ASSERT_EQ(a.quads.size(), 1u);
    ASSERT_EQ(b.quads.size(), 1u);
    EXPECT_EQ(cache->pages(), 1u);
    EXPECT_EQ(a.quads[0].texture, b.quads[0].texture);
    EXPECT_EQ(b.quads[0].texture, c.quads[0].texture);
    EXPECT_EQ(sizes[a.quads[0].texture], TextCache::kPageSize);
    EXPECT_FALSE(overlap(a.quads[0].uv, b.quads[0].uv));
    EXPECT_FALSE(overlap(b.quads[0].uv, c.quads[0].uv));
    // The place on the page is the caption's size in page pixels.
    const engine::Vec4 uv = b.quads[0].uv;
    EXPECT_NEAR((uv.z - uv.x) * TextCache::kPageSize, b.width, 1e-3f);
    EXPECT_NEAR((uv.w - uv.y) * TextCache::kPageSize, b.height, 1e-3f);
    // Written with a border that repeats its edge pixels.
    ASSERT_EQ(patches.size(), 3u);
    const TextBitmap& w = patches[1].bitmap;
    EXPECT_EQ(w.width, static_cast<int>(b.width) + 4);
    EXPECT_EQ(w.height, static_cast<int>(b.height) + 4);
    for (int y = 0; y < w.height; ++y) {
        // The two border pixels at the left of each row are the caption's first pixel there.
        const auto row = w.rgba.begin() + static_cast<long>(y) * w.width * 4;
        EXPECT_TRUE(std::equal(row, row + 4, row + 8)) << "row " << y;
        EXPECT_TRUE(std::equal(row + 4, row + 8, row + 8)) << "row " << y;
    }
    EXPECT_EQ(cache->uploads(), 3);
}

TEST_F(TextPagesTest, AFullShelfOfPagesEmptiesTheOneDrawnLongestAgo) {
    // Tall captions, a few to a page: fill every page, one frame at a time.
    int frame = 0;
    std::vector<std::string> texts;
    while (cache->pages() < TextCache::kMaxPages || texts.size() < 60) {
        cache->beginFrame();
        texts.push_back("行" + std::to_string(frame++));
        const TextCache::Run& run = cache->layout(texts.back(), 90);
        ASSERT_NE(sizes[run.quads.at(0).texture], static_cast<int>(run.width)) << "on a page";
        ASSERT_LT(frame, 500);
    }
    EXPECT_EQ(cache->pages(), TextCache::kMaxPages);
    EXPECT_EQ(live.size(), TextCache::kMaxPages) << "every caption on a page";
    // The first caption's page was emptied to make room; what is drawn this frame stays put.
    cache->beginFrame();
    const TextCache::Run& last = cache->layout(texts.back(), 90);
    const engine::Vec4 kept = last.quads[0].uv;
    const int before = cache->uploads();
    cache->layout(texts.front(), 90);
    EXPECT_EQ(cache->uploads(), before + 1) << "drawn again";
    EXPECT_EQ(cache->layout(texts.back(), 90).quads[0].uv, kept);
    EXPECT_EQ(cache->uploads(), before + 1);
}

TEST_F(TextPagesTest, ACaptionTooBigForAPageKeepsATextureOfItsOwn) {
    cache->beginFrame();
    const TextCache::Run& wide = cache->layout(std::string(60, 'W'), 40);
    ASSERT_EQ(wide.quads.size(), 1u);
    EXPECT_EQ(wide.quads[0].uv, engine::Vec4(0, 0, 1, 1));
    EXPECT_EQ(sizes[wide.quads[0].texture], static_cast<int>(wide.width));
    EXPECT_EQ(cache->pages(), 0u);
}

TEST(FontFind, TheSettingComesFirstAndAMissingOneFallsBack) {
    const auto dir = std::filesystem::temp_directory_path() / "devour-font-test";
    std::filesystem::create_directories(dir);
    const auto fake = dir / "mine.ttf";
    std::ofstream(fake) << "not a font";
    setenv("DEVOUR_FONT", fake.c_str(), 1);
    auto found = Font::find();
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, fake);
    ASSERT_EQ(TTF_Init(), 0);
    std::string error;
    EXPECT_EQ(Font::open(fake, error), nullptr);
    EXPECT_NE(error.find("mine.ttf"), std::string::npos) << error;
    TTF_Quit();

    setenv("DEVOUR_FONT", (dir / "gone.ttf").c_str(), 1);
    std::vector<std::string> searched;
    found = Font::find(&searched);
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
