#include "game/data/TextCfg.h"

#include <gtest/gtest.h>

#include "engine/Format.h"
#include "game/data/GameConfig.h"
#include "game/data/TextCfg_EN.h"

using game::TextCfg;
using game::TextCfg_EN;

TEST(TextCfg, FormattedTexts) {
    const auto& t = TextCfg::getInstance();
    const auto& config = game::GameConfig::getInstance();
    struct Case {
        const std::string& pattern;
        int arg;
        const char* text;
    };
    for (const Case& c : {
             Case{t.game_addTimeTip, 15, "游戏时间+15"},
             Case{t.skin_costDesc, config.getSkinTaskTotal(25), "花费366个金币解锁"},
             Case{t.skin_taskDesc1, config.getSkinTaskTotal(4), "经典模式取得第一名 30次"},
             Case{t.skin_taskDesc2, 1, "玩1次清图模式"},
             Case{t.skin_taskDesc3, config.getSkinTaskTotal(8), "清图模式中进度超过70%"},
             Case{t.skin_taskDesc4, 1, "玩1次关卡模式"},
             Case{t.skin_taskDesc5, config.getSkinTaskTotal(12), "关卡模式中通关20个关卡"},
             Case{t.skin_taskCurDesc1, 87, "最高分 87%"},
             Case{t.game_swallowEnemyTip, 120, "成功吞噬对手 +120"},
         }) {
        EXPECT_EQ(engine::format(c.pattern, c.arg), c.text);
    }
    const auto& en = TextCfg_EN::getInstance();
    EXPECT_EQ(engine::format(en.game_addTimeTip, 15), "Game time+15s");
    EXPECT_EQ(engine::format(en.skin_costDesc, 1366), "Need1366gold coins.");
}

TEST(TextCfg, FixedTexts) {
    const auto& t = TextCfg::getInstance();
    EXPECT_EQ(t.cover_btnPlay, "开始");
    EXPECT_EQ(t.cover_inputField, "请输入名字...");
    EXPECT_EQ(t.mode_classic, "经典模式");
    EXPECT_EQ(t.mode_survival, "清图模式");
    EXPECT_EQ(t.mode_level, "闯关模式");
    EXPECT_EQ(t.loading_classicDesc, "在规定时间内获得第1名");
    EXPECT_EQ(t.gameUI_highestScoreTitle, "最高分");
    // Both result screens put the same description, ending in a space, before the percentage.
    EXPECT_EQ(t.clearOver_desc, "当前地图清理进度: ");
    EXPECT_EQ(t.levelOver_desc, t.clearOver_desc);
    EXPECT_EQ(t.classicOver_title, t.levelOver_title);
    EXPECT_EQ(TextCfg_EN::getInstance().clearOver_desc, "Progress rate: ");
    EXPECT_EQ(TextCfg_EN::getInstance().skin_unlockTitle, "unlock");
}

TEST(TextCfg, BothTablesCarryTheSameKeysInTheSameOrder) {
    const auto zh = TextCfg::getInstance().entries();
    const auto en = TextCfg_EN::getInstance().entries();
    ASSERT_EQ(zh.size(), game::TextCfg::kKeyCount);
    ASSERT_EQ(en.size(), game::TextCfg::kKeyCount);
    EXPECT_EQ(zh.front().first, "cover_btnPlay");
    EXPECT_EQ(zh[54].first, "result_btnClose");  // the menu's save warning follows
    EXPECT_EQ(zh.back().first, "cover_saveFailed");
    for (std::size_t i = 0; i < zh.size(); ++i) {
        EXPECT_EQ(zh[i].first, en[i].first);
        EXPECT_FALSE(zh[i].second->empty()) << zh[i].first;
        EXPECT_FALSE(en[i].second->empty()) << en[i].first;
        // A pattern in one language is a pattern in the other.
        EXPECT_EQ(zh[i].second->find("{0}") != std::string::npos,
                  en[i].second->find("{0}") != std::string::npos)
            << zh[i].first;
    }
}
