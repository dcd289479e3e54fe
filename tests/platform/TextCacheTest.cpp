#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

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
