// English on every screen: the captions come from the table in use, and a switch at run time
// re-captions what is shown and what is hidden.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/Format.h"
#include "engine/Input.h"
#include "game/data/TextCfg_EN.h"
#include "game/scene/ScreenOpener.h"
#include "game/screens/FpsLabel.h"
#include "game/screens/Mode.h"
#include "support/Screens.h"

using game::Language;
using testing_support::PlayFixture;
using testing_support::screen;

namespace {

// Any character outside ASCII and Latin-1: the Chinese texts are made of them.
bool hasCjk(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xE3 && c <= 0xE9) return true;  // the lead bytes of U+3000 to U+9FFF
    }
    return false;
}

std::set<std::string> chineseTexts() {
    std::set<std::string> out;
    const auto zh = game::TextCfg::getInstance().entries();
    const auto en = game::TextCfg_EN::getInstance().entries();
    for (std::size_t i = 0; i < zh.size(); ++i) {
        if (*zh[i].second != *en[i].second) out.insert(*zh[i].second);
    }
    return out;
}

struct English : PlayFixture {
    void SetUp() override {
        PlayFixture::SetUp();
        game::Settings::getInstance().setLanguage(Language::English);
        game::applyTexts(scene);
    }
};

}  // namespace

// Every screen --screen can open, the HUD and the overlays, in English: no text drawn is a
// Chinese text of the table, and none has Chinese characters but the language's own name.
TEST_F(English, EveryScreenShowsOnlyEnglish) {
    const std::set<std::string> zh = chineseTexts();
    const std::string chineseName = game::Texts::current().settings_langChinese;
    auto check = [&](const std::string& where) {
        SCOPED_TRACE(where);
        const std::vector<std::string> texts = drawnTexts();
        EXPECT_FALSE(texts.empty());
        for (const std::string& t : texts) {
            EXPECT_EQ(zh.count(t), 0u) << t;
            if (t != chineseName) {
                EXPECT_FALSE(hasCjk(t)) << t;
            }
        }
    };
    for (const std::string& name : game::screenNames()) {
        engine::Scene fresh;
        fresh.setScreenSize(scene.screenSize());
        game::GameData::getInstance().reset();
        game::GameData::getInstance().initData();
        game::GameSceneRefs r = game::buildGameScene(fresh);
        std::string error;
        ASSERT_TRUE(game::openScreen(r, name, error)) << error;
        for (int i = 0; i < (name == "pause" ? 400 : 60); ++i)
            fresh.runFrame(1.0f / 60.0f);
        engine::UiDrawList list;
        fresh.ui().buildDrawList(list);
        SCOPED_TRACE(name);
        int n = 0;
        for (const auto& item : list) {
            if (item.kind != engine::UiDrawItem::Kind::Text || item.text.empty()) continue;
            ++n;
            EXPECT_EQ(zh.count(item.text), 0u) << item.text;
            if (item.text != chineseName) {
                EXPECT_FALSE(hasCjk(item.text)) << item.text;
            }
        }
        EXPECT_GT(n, 0);
    }
    // A match in each mode, with its tips, and the settings over the pause overlay.
    for (int mode : {1, 2, 3}) {
        start(mode);
        frames(30);
        refs.gameUI->showTip(engine::format(game::Texts::current().game_addTimeTip, 15),
                             {1, 1, 1, 1});
        frame();
        check("match " + std::to_string(mode));
        pause().open();
        frame();
        pause().onBtnSettings();
        frames(20);
        check("pause " + std::to_string(mode));
        pause().onBtnLeave();
        frames(5);
    }
    screen<game::FpsLabel>(refs)->setVisible(true);
    frames(40);
    check("menu with the frame rate");
}

TEST_F(PlayFixture, SwitchingTheLanguageRecaptionsShownAndHiddenScreens) {
    const game::TextCfg& zh = game::TextCfg::getInstance();
    const game::TextCfg& en = game::TextCfg_EN::getInstance();
    ASSERT_EQ(screen<game::Cover>(refs)->btnPlayText->text, zh.cover_btnPlay);
    settings().open();
    frames(20);
    pressLabel(settings().englishText);
    EXPECT_EQ(game::Settings::getInstance().language(), Language::English);
    EXPECT_EQ(screen<game::Cover>(refs)->btnPlayText->text, en.cover_btnPlay);
    EXPECT_EQ(screen<game::Mode>(refs)->classicText->text, en.mode_classic) << "hidden screens too";
    EXPECT_EQ(settings().title->text, en.settings_title);
    EXPECT_EQ(pause().resumeText->text, en.pause_btnResume);
    const std::vector<std::string> shown = drawnTexts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), en.cover_btnSkin), shown.end())
        << "a builder's caption";
    EXPECT_EQ(std::find(shown.begin(), shown.end(), zh.cover_btnSkin), shown.end());
    pressLabel(settings().chineseText);
    EXPECT_EQ(screen<game::Cover>(refs)->btnPlayText->text, zh.cover_btnPlay);
    EXPECT_EQ(game::Settings::getInstance().stored().language, Language::Chinese);
}

TEST_F(PlayFixture, TheFrameRateLabelIsOffUntilF3AndAveragesTheFrameTimes) {
    game::FpsLabel& fps = *screen<game::FpsLabel>(refs);
    EXPECT_FALSE(fps.visible());
    const std::vector<std::string> before = drawnTexts();
    scene.input().fpsTogglePressed();
    frame();
    EXPECT_TRUE(fps.visible());
    frames(40);  // past half a second at 60 frames a second
    EXPECT_EQ(fps.framesPerSecond(), 60);
    EXPECT_EQ(fps.label->text, engine::format(game::Texts::current().fps_label, 60));
    for (int i = 0; i < 40; ++i)  // a whole window at 30 frames a second
        frame(1.0f / 30.0f);
    EXPECT_EQ(fps.framesPerSecond(), 30);
    const std::vector<std::string> shown = drawnTexts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), fps.label->text), shown.end());
    scene.input().fpsTogglePressed();
    frame();
    EXPECT_FALSE(fps.visible());
}
