#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/TexturePages.h"

namespace platformtest {

// Page textures kept in memory, so that tests read back what was written where.
struct FakePages {
    using Pages = platform::TexturePages;
    static constexpr int kSize = Pages::kPageSize;

    std::map<unsigned, std::vector<std::uint8_t>> textures;
    unsigned next = 1000;
    int made = 0;

    std::unique_ptr<Pages> make() {
        return std::make_unique<Pages>(
            [this] {
                ++made;
                textures[next].assign(static_cast<size_t>(kSize) * kSize * 4, 0);
                return next++;
            },
            [this](unsigned t, int x, int y, int w, int h, const std::uint8_t* rgba) {
                auto it = textures.find(t);
                ASSERT_NE(it, textures.end()) << "patching a texture that is gone";
                ASSERT_TRUE(x >= 0 && y >= 0 && x + w <= kSize && y + h <= kSize)
                    << x << "," << y << " " << w << "x" << h;
                for (int row = 0; row < h; ++row)
                    std::copy_n(rgba + static_cast<size_t>(row) * w * 4, w * 4,
                                &it->second[(static_cast<size_t>(y + row) * kSize + x) * 4]);
            },
            [this](unsigned t) { EXPECT_EQ(textures.erase(t), 1u) << "released twice or unknown"; });
    }

    // The pixel at (x, y) from the page's top-left corner.
    const std::uint8_t* at(unsigned texture, int x, int y) const {
        return &textures.at(texture)[(static_cast<size_t>(y) * kSize + x) * 4];
    }
    // The page pixel a place's (u, v) lands on, v from the bottom as the places give it.
    static void pixelOf(float u, float v, int& x, int& y) {
        x = static_cast<int>(u * kSize);
        y = static_cast<int>((1.0f - v) * kSize);
    }
};

}  // namespace platformtest
