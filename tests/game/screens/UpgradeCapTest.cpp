// The menu sells no upgrade step past the cap a stored record is held to, so a bought level is
// never taken back at the next start.
#include <gtest/gtest.h>

#include <limits>

#include "FrontEndFixture.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "game/data/MyData.h"

using testing_support::FrontEndFixture;

TEST_F(FrontEndFixture, UpgradesAtTheCapSellNothingAndBelowItStillSell) {
    constexpr int kRich = std::numeric_limits<int>::max();
    for (const bool score : {false, true}) {
        SCOPED_TRACE(score ? "score" : "speed");
        auto& level = score ? data.mData.mScoreLevel : data.mData.mSpeedLevel;
        engine::GameObject* card = find(score ? "Cover/Bottom/BtnScore" : "Cover/Bottom/BtnSpeed");
        ASSERT_NE(card, nullptr);

        level = game::kMaxUpgradeLevel - 1;
        data.mData.mDiamond = kRich;
        cover().init();
        ASSERT_TRUE(tap(*card));
        EXPECT_EQ(level, game::kMaxUpgradeLevel);
        EXPECT_EQ(data.getDiamond(), kRich - (50 * (game::kMaxUpgradeLevel - 1) - 40));

        const int balance = data.getDiamond();
        const std::string before = stored();
        engine::LogCapture log;
        tap(*card);
        EXPECT_EQ(level, game::kMaxUpgradeLevel);
        EXPECT_EQ(data.getDiamond(), balance) << "nothing charged";
        EXPECT_EQ(stored(), before);
        EXPECT_TRUE(log.contains("top level 1000"));

        // A level beyond the cap set in memory shows a price that still fits an int.
        level = std::numeric_limits<int>::max();
        cover().init();
        engine::Text* price = score ? cover().scorePrice : cover().speedPrice;
        EXPECT_EQ(price->text, "49960");
        level = 1;
    }
}
