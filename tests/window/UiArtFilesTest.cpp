/*
 * Loads interface pictures by path and checks their raw pixels straight from the loaded sprites,
 * without drawing anything. Each test walks a list of its own, asks the fixture's Resources for a
 * sprite and reads its bytes, four to a pixel with alpha last. A missing picture ends the test at
 * once, because the sprite is read right after. Other mismatches are counted or reported with the
 * path, and the loop goes on, so one run names every picture that fails.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "engine/Resources.h"

// The interface pictures that tools/gen_ui_art.py writes: the names and sizes the screens are
// built against, white pictures for tinting, and borders that stretch cleanly.
namespace {

struct ArtFile {
    const char* path;
    int width, height;
};

// Sizes are in pixels and compared exactly, so a picture regenerated at another size needs its row
// changed too.
constexpr ArtFile kFiles[] = {
    {"UI/panel", 96, 96},
    {"UI/button", 96, 96},
    {"UI/pill", 64, 32},
    {"UI/disc", 128, 128},
    {"UI/glow", 256, 256},
    {"UI/rays", 512, 512},
    {"UI/ribbon", 480, 110},
    {"UI/backdrop", 8, 256},
    {"UI/icon_diamond", 96, 96},
    {"UI/icon_video", 96, 96},
    {"UI/icon_play", 96, 96},
    {"UI/icon_close", 96, 96},
    {"UI/icon_back", 96, 96},
    {"UI/icon_skin", 96, 96},
    {"UI/icon_speed", 96, 96},
    {"UI/icon_score", 96, 96},
    {"UI/icon_calendar", 96, 96},
    {"UI/icon_lock", 96, 96},
    {"UI/icon_check", 96, 96},
    {"UI/icon_crown", 96, 96},
    {"UI/icon_gift", 96, 96},
    {"UI/icon_trophy", 96, 96},
    {"UI/icon_trophy_white", 96, 96},
    {"UI/icon_badge", 96, 96},
    {"UI/icon_clock", 96, 96},
    {"UI/mode_classic", 200, 200},
    {"UI/mode_clear", 200, 200},
    {"UI/mode_level", 200, 200},
    {"UI/level_locked", 150, 150},
    {"UI/level_next", 150, 150},
    {"UI/level_passed", 150, 150},
    {"UI/level_reward_next", 150, 150},
    {"UI/level_reward_passed", 150, 150},
    {"UI/level_lock_veil", 150, 150},
    {"UI/level_lock_badge", 64, 64},
    {"UI/skin_tile", 116, 116},
    {"UI/skin_tile_selected", 116, 116},
    {"UI/skin_tile_task", 116, 116},
    {"UI/skin_tile_ad", 116, 116},
    {"UI/skin_tile_coin", 116, 116},
    {"UI/podium", 600, 240},
};

struct UiArtFiles : ::testing::Test {
    engine::Resources res{engine::Resources::defaultRoot()};

    // Points at the four bytes of one pixel, row 0 being the top. In a picture 96 wide, (2, 1)
    // starts at byte (1 * 96 + 2) * 4 = 392. There is no range check, so x and y must lie inside
    // the picture.
    const std::uint8_t* pixel(const engine::Sprite& s, int x, int y) {
        return &s.pixels[(static_cast<size_t>(y) * static_cast<size_t>(s.width) +
                          static_cast<size_t>(x)) *
                         4];
    }
};

TEST_F(UiArtFiles, EveryPictureIsThereAtItsSize) {
    for (const ArtFile& f : kFiles) {
        const engine::Sprite* s = res.sprite(f.path);
        ASSERT_NE(s, nullptr) << f.path;
        EXPECT_EQ(s->width, f.width) << f.path;
        EXPECT_EQ(s->height, f.height) << f.path;
        // Something is drawn.
        bool drawn = false;
        // Starts at byte 3, the first alpha, and steps a pixel at a time; one pixel more than half
        // opaque is enough.
        for (size_t i = 3; i < s->pixels.size() && !drawn; i += 4)
            drawn = s->pixels[i] > 128;
        EXPECT_TRUE(drawn) << f.path;
    }
}

// A tinted image multiplies its picture by the tint, so these must have no colour of their own.
TEST_F(UiArtFiles, TintablePicturesAreGrey) {
    // The UI/hud pictures are not in kFiles, so here only their presence and greyness are checked,
    // not their size.
    for (const char* path : {"UI/panel",
                             "UI/button",
                             "UI/pill",
                             "UI/disc",
                             "UI/glow",
                             "UI/rays",
                             "UI/ribbon",
                             "UI/icon_video",
                             "UI/icon_play",
                             "UI/icon_close",
                             "UI/icon_back",
                             "UI/icon_skin",
                             "UI/icon_trophy_white",
                             "UI/icon_badge",
                             "UI/hud/card",
                             "UI/hud/pill",
                             "UI/hud/video",
                             "UI/hud/grow",
                             "UI/hud/guide_arrow",
                             "UI/hud/bar_clear",
                             "UI/hud/bar_level",
                             "UI/hud/bar_loading",
                             "UI/hud/rank_row"}) {
        const engine::Sprite* s = res.sprite(path);
        ASSERT_NE(s, nullptr) << path;
        int coloured = 0;
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x) {
                const std::uint8_t* p = pixel(*s, x, y);
                // Grey means three exactly equal channels: 200, 200, 200 passes and 200, 200, 201
                // counts. Fully clear pixels may hold any colour, as they never show.
                if (p[3] > 0 && (p[0] != p[1] || p[1] != p[2])) ++coloured;
            }
        EXPECT_EQ(coloured, 0) << path;
    }
}

// Between its borders a nine-sliced picture stretches: there every row must be the same all
// along (else a stretch smears it), and the outline must not change down the middle rows (else
// a corner's curve reaches into them and is drawn out on a tall image).
TEST_F(UiArtFiles, SlicedPicturesAreFlatBetweenTheirBorders) {
    struct Sliced {
        const char* path;
        engine::Vec4 slice;  // left, bottom, right, top
    };
    for (const Sliced& c :
         {Sliced{"UI/panel", engine::Vec4(32)}, Sliced{"UI/button", engine::Vec4(36)},
          Sliced{"UI/pill", engine::Vec4(16)}, Sliced{"UI/ribbon", engine::Vec4(60, 0, 60, 0)},
          Sliced{"UI/hud/card", engine::Vec4(32)}, Sliced{"UI/hud/pill", engine::Vec4(32)}}) {
        const engine::Sprite* s = res.sprite(c.path);
        ASSERT_NE(s, nullptr) << c.path;
        // The stretched columns run from x0 up to but not including x1: the ribbon, 480 wide with
        // borders of 60, gives 60 to 419.
        const int x0 = static_cast<int>(c.slice.x), x1 = s->width - static_cast<int>(c.slice.z);
        // Rows count from the top, so the top border (w) gives the start and the bottom one (y)
        // the end. The pill's borders of 16 use up its 32 rows, which leaves none to compare
        // below.
        const int y0 = static_cast<int>(c.slice.w), y1 = s->height - static_cast<int>(c.slice.y);
        int uneven = 0;
        for (int y = 0; y < s->height; ++y) {
            const std::uint8_t* first = pixel(*s, x0, y);
            for (int x = x0 + 1; x < x1; ++x) {
                const std::uint8_t* p = pixel(*s, x, y);
                // If only one of the two is clear, their alphas differ and the loop below counts
                // it.
                if (p[3] == 0 && first[3] == 0) continue;  // clear either way
                for (int k = 0; k < 4; ++k)
                    if (p[k] != first[k]) ++uneven;
            }
        }
        EXPECT_EQ(uneven, 0) << c.path << ": rows change between the left and right borders";
        int reaching = 0;
        // Only alpha is compared, so shading may still change from top to bottom. The ribbon has
        // no top or bottom border and skips this.
        if (c.slice.y + c.slice.w > 0.0f) {
            // Takes in the left and right border columns too, since that is where a corner's curve
            // would show.
            for (int x = 0; x < s->width; ++x)
                for (int y = y0 + 1; y < y1; ++y)
                    if (pixel(*s, x, y)[3] != pixel(*s, x, y0)[3]) ++reaching;
        }
        EXPECT_EQ(reaching, 0) << c.path << ": the outline changes between the top and bottom";
    }
}

}  // namespace
