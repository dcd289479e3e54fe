#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/Font.h"

// Characters the main font lacks (emoji in a name) are drawn with the fallback font.
namespace {

using platform::Font;
using platform::TextBitmap;

constexpr char32_t kGrin = 0x1F600;
const std::string kGrinUtf8 = "\xF0\x9F\x98\x80";

int inkColumns(const TextBitmap& b) {
    int n = 0;
    for (int x = 0; x < b.width; ++x)
        for (int y = 0; y < b.height; ++y)
            if (b.rgba[(static_cast<size_t>(y) * b.width + x) * 4 + 3] > 128) {
                ++n;
                break;
            }
    return n;
}

struct FallbackFontTest : ::testing::Test {
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    std::unique_ptr<Font> open(bool withFallback) {
        const auto file = Font::find();
        EXPECT_TRUE(file) << "the tests need fonts-wqy-microhei";
        if (!file) return nullptr;
        std::string error;
        auto font = Font::open(*file, error, withFallback);
        EXPECT_TRUE(font) << error;
        return font;
    }
};

TEST_F(FallbackFontTest, AnEmojiTheMainFontLacksIsDrawnWithTheFallback) {
    if (!Font::findFallback()) GTEST_SKIP() << "no " << Font::kFallbackPackage;
    auto plain = open(false);
    auto font = open(true);
    ASSERT_TRUE(plain && font);
    ASSERT_TRUE(font->hasFallback());
    ASSERT_FALSE(plain->provides(kGrin, 32)) << "the main font has the emoji: nothing to test";
    EXPECT_TRUE(font->provides(kGrin, 32));

    // Text the main font covers is drawn exactly as without a fallback.
    const TextBitmap a = font->render("Quillon 名字", 32), b = plain->render("Quillon 名字", 32);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.rgba, b.rgba);

    // The emoji between two letters takes the fallback's glyph: a face as wide as the
    // fallback draws it, inked across, on the main font's line.
    const TextBitmap face = font->render(kGrinUtf8, 32);
    const TextBitmap letters = font->render("AB", 32);
    const TextBitmap mixed = font->render("A" + kGrinUtf8 + "B", 32);
    ASSERT_GT(face.width, 0);
    EXPECT_GT(inkColumns(face), face.width / 2);
    EXPECT_NEAR(mixed.width, letters.width + face.width, 2);
    EXPECT_GE(mixed.height, letters.height);
    EXPECT_GT(inkColumns(mixed), inkColumns(letters) + face.width / 2);
    // Two lines keep both emoji.
    const TextBitmap lines = font->render(kGrinUtf8 + "\n" + kGrinUtf8 + "x", 32);
    EXPECT_GT(lines.height, face.height + 20);
}

TEST_F(FallbackFontTest, AMissingFallbackLogsOnceAndDrawsAsBefore) {
    std::unique_ptr<Font> font;
    std::vector<std::string> lines;
    {
        engine::LogCapture log;
        ::setenv("DEVOUR_FALLBACK_FONT", "", 1);
        font = open(true);
        ::unsetenv("DEVOUR_FALLBACK_FONT");
        lines = log.lines();
    }
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->hasFallback());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(Font::kFallbackPackage), std::string::npos) << lines[0];
    EXPECT_GT(font->render("A" + kGrinUtf8, 32).width, 0);

    // A file that is no font is refused with a reason and leaves no fallback.
    std::string error;
    EXPECT_FALSE(font->setFallback("/proc/self/status", error));
    EXPECT_NE(error.find("/proc/self/status"), std::string::npos);
    EXPECT_FALSE(font->hasFallback());
    EXPECT_GT(font->render("A" + kGrinUtf8, 32).width, 0);
}

}  // namespace
