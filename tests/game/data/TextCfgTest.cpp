#include "game/data/TextCfg.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string_view>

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
    EXPECT_EQ(engine::format(en.game_addTimeTip, 15), "Time +15s");
    EXPECT_EQ(engine::format(en.skin_costDesc, 1366), "Unlock for 1366 gold coins");
    EXPECT_EQ(engine::format(en.skin_taskDesc1, 30), "Win 30 times in Classic mode");
    // The fifth task counts levels passed in the level mode, as the Chinese text says.
    EXPECT_EQ(engine::format(en.skin_taskDesc5, 20), "Pass 20 levels in Level mode");
    EXPECT_EQ(engine::format(en.skin_taskCurDesc1, 87), "Best score: 87%");
}

TEST(TextCfg, KeysAreFoundByName) {
    const auto& t = TextCfg::getInstance();
    EXPECT_EQ(t.find("result_btnClose"), &t.result_btnClose);
    EXPECT_EQ(t.find("fps_label"), &t.fps_label);
    EXPECT_EQ(TextCfg_EN::getInstance().find("pause_title"), &TextCfg_EN::getInstance().pause_title);
    EXPECT_EQ(t.find("no_such_key"), nullptr);
    EXPECT_EQ(t.find(""), nullptr);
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
    EXPECT_EQ(TextCfg_EN::getInstance().clearOver_desc, "Map cleared: ");
    EXPECT_EQ(TextCfg_EN::getInstance().skin_unlockTitle, "Unlock");
}

TEST(TextCfg, BothTablesCarryTheSameKeysInTheSameOrder) {
    const auto zh = TextCfg::getInstance().entries();
    const auto en = TextCfg_EN::getInstance().entries();
    ASSERT_EQ(zh.size(), game::TextCfg::kKeyCount);
    ASSERT_EQ(en.size(), game::TextCfg::kKeyCount);
    EXPECT_EQ(zh.front().first, "cover_btnPlay");
    for (std::size_t i = 0; i < zh.size(); ++i) {
        EXPECT_EQ(zh[i].first, en[i].first);
        // Each entry is its own member, found again by its name.
        EXPECT_EQ(TextCfg::getInstance().find(zh[i].first), zh[i].second) << zh[i].first;
        EXPECT_EQ(TextCfg_EN::getInstance().find(en[i].first), en[i].second) << en[i].first;
        EXPECT_FALSE(zh[i].second->empty()) << zh[i].first;
        EXPECT_FALSE(en[i].second->empty()) << en[i].first;
        // A pattern in one language is a pattern in the other.
        EXPECT_EQ(zh[i].second->find("{0}") != std::string::npos,
                  en[i].second->find("{0}") != std::string::npos)
            << zh[i].first;
    }
}

// The English table's faults, checked over every key: a number glued to a word, a comma with no
// space after it, a caption that starts in lower case, a survival-mode text where the Chinese one
// speaks of another mode.
TEST(TextCfg, EnglishTextsReadAsEnglish) {
    const auto zh = TextCfg::getInstance().entries();
    const auto en = TextCfg_EN::getInstance().entries();
    for (std::size_t i = 0; i < en.size(); ++i) {
        const std::string_view key = en[i].first;
        const std::string& text = *en[i].second;
        const std::size_t at = text.find("{0}");
        if (at != std::string::npos) {
            if (at > 0) {
                const char before = text[at - 1];
                EXPECT_TRUE(before == ' ' || before == '+') << key << ": \"" << text << "\"";
            }
            const std::size_t after = at + 3;
            // An ordinal's ending ends the text of a place: "You came {0}th".
            const std::string_view rest = std::string_view(text).substr(after);
            const bool ordinal = key.starts_with("result_place") &&
                                 (rest == "st" || rest == "nd" || rest == "rd" || rest == "th");
            if (after < text.size() && !ordinal) {
                const char next = text[after];
                EXPECT_TRUE(next == ' ' || next == '%' || next == 's')
                    << key << ": \"" << text << "\"";
            }
        }
        for (std::size_t c = 0; c + 1 < text.size(); ++c) {
            if (text[c] == ',' || text[c] == ';') {
                EXPECT_EQ(text[c + 1], ' ') << key;
            }
        }
        ASSERT_FALSE(text.empty()) << key;
        const auto first = static_cast<unsigned char>(text[0]);
        // The save problems finish the warning's sentence, so they start in lower case.
        const bool fragment = key.starts_with("cover_save") && key != "cover_saveWarning";
        if (!fragment && first < 0x80 && std::isalpha(first)) {
            EXPECT_TRUE(std::isupper(first)) << key;
        }
        EXPECT_EQ(text.find("  "), std::string::npos) << key;
        // Every word in the camel case of a key name is a fault on screen.
        for (std::size_t c = 1; c < text.size(); ++c) {
            const auto a = static_cast<unsigned char>(text[c - 1]);
            const auto b = static_cast<unsigned char>(text[c]);
            EXPECT_FALSE(std::islower(a) && std::isupper(b)) << key << ": \"" << text << "\"";
        }
        const bool zhSurvival = zh[i].second->find("清图") != std::string::npos;
        const bool enSurvival = text.find("Survival") != std::string::npos;
        EXPECT_EQ(zhSurvival, enSurvival) << key;
    }
}

TEST(TextCfg, TheChineseTableIsUnchangedByTheEnglishOne) {
    // The tables are one type: a key added to one is in the other, so only the texts differ.
    EXPECT_EQ(TextCfg::getInstance().skin_taskDesc5, "关卡模式中通关{0}个关卡");
    EXPECT_EQ(TextCfg::getInstance().skin_unlockTitle, "解锁条件");
    EXPECT_EQ(TextCfg::getInstance().skin_costDesc, "花费{0}个金币解锁");
}
