// Every text on every screen, in both languages, fits the box its screen gives it: measured with
// the game's own font at the size it is drawn, so that an English caption longer than the
// Chinese one never runs out of its button or panel.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/Settings.h"
#include "game/data/Texts.h"
#include "game/hud/GameUI.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "game/scene/ScreenOpener.h"
#include "game/screens/ClassicOver.h"
#include "game/screens/ClearOver.h"
#include "game/screens/LevelOver.h"
#include "game/screens/Skin.h"
#include "game/screens/SkinItem.h"
#include "platform/Font.h"

namespace {

// Runs each test once per language. A test builds a scene, lets it run, and then compares each
// text in the draw list with its box, measuring the text with the real font.
struct TextFit : ::testing::TestWithParam<game::Language> {
    // The font library is started once for the suite, before a font is opened. Each test's font is
    // freed with its fixture, so all are gone before `TTF_Quit`.
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    std::unique_ptr<platform::Font> font;

    void SetUp() override {
        const auto file = platform::Font::find();
        // A machine without the font skips the test, whereas a font that is found but cannot be
        // opened fails it.
        if (!file) GTEST_SKIP() << "no font";
        std::string error;
        font = platform::Font::open(*file, error);
        ASSERT_TRUE(font) << error;
    }
    void TearDown() override {
        game::Settings::getInstance().reset();
        engine::KeyValueStore::resetSharedInMemory();
        game::GameData::getInstance().reset();
    }

    // A fresh record and the language, for a scene built next.
    void freshRecord() {
        // The order matters: the store is emptied before the settings and the record are reset,
        // and the language is set after the settings' reset, which could otherwise undo it.
        engine::KeyValueStore::resetSharedInMemory();
        game::Settings::getInstance().reset();
        game::Settings::getInstance().setLanguage(GetParam());
        game::GameData::getInstance().reset();
        game::GameData::getInstance().initData();
    }
    template <class T>
    static T* find(engine::Scene& scene) {
        // Gives the first match in the scene's component order, or null. The cast also accepts
        // classes derived from `T`.
        for (engine::Component* c : scene.components()) {
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    static void frames(engine::Scene& scene, int n) {
        for (int i = 0; i < n; ++i)
            scene.runFrame(1.0f / 60.0f);
    }
    void expectFit(engine::Scene& scene, const std::string& where) {
        // Each overflow is a failure that does not stop the test, so one run lists every text that
        // is too wide.
        for (const std::string& t : overflowing(scene))
            ADD_FAILURE() << where << ": " << t;
    }

    // The texts drawn wider than their boxes, with both widths in canvas units.
    std::vector<std::string> overflowing(engine::Scene& scene) {
        engine::UiDrawList list;
        scene.ui().buildDrawList(list);
        std::vector<std::string> out;
        for (const auto& item : list) {
            if (item.kind != engine::UiDrawItem::Kind::Text || item.text.empty()) continue;
            // The length of the box's horizontal axis. Taking the length and not a single entry
            // keeps it right for a turned box: an axis of (0, 200) is still 200 wide.
            const float box = std::hypot(item.canvasMatrix[0][0], item.canvasMatrix[0][1]);
            // The box's other side, used only in the message.
            const float size = std::hypot(item.canvasMatrix[1][0], item.canvasMatrix[1][1]);
            // The font is rendered at whole pixel sizes, so 26.5 is measured as 27.
            const int px = static_cast<int>(std::lround(item.fontSize));
            const float width = static_cast<float>(font->render(item.text, px).width);
            // One unit of tolerance absorbs rounding: in a box 200 wide, a text of 201 passes and
            // one of 202 is reported.
            if (width > box + 1.0f)
                out.push_back(item.text + " (" + std::to_string(static_cast<int>(width)) + " in " +
                              std::to_string(static_cast<int>(box)) + "x" +
                              std::to_string(static_cast<int>(size)) + ")");
        }
        return out;
    }
};

}  // namespace

TEST_P(TextFit, EveryScreensTextsFitTheirBoxes) {
    for (const std::string& name : game::screenNames()) {
        SCOPED_TRACE(name);
        // Each screen gets a new record and a new scene, so nothing opened for one screen is drawn
        // or remembered in the next.
        freshRecord();
        engine::Scene scene;
        scene.setScreenSize({engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
        game::GameSceneRefs refs = game::buildGameScene(scene);
        std::string error;
        ASSERT_TRUE(game::openScreen(refs, name, error)) << error;
        // The texts are measured as they stand after 1.5 s, or after about 6.7 s for the pause
        // screen.
        frames(scene, name == "pause" ? 400 : 90);
        expectFit(scene, name);
    }
}

// What the screens show only in some states: every skin's details, the longest results, the HUD
// of each mode with a tip.
TEST_P(TextFit, TheLongestStatesFitToo) {
    freshRecord();
    engine::Scene scene;
    scene.setScreenSize({engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
    game::GameSceneRefs refs = game::buildGameScene(scene);
    std::string error;

    ASSERT_TRUE(game::openScreen(refs, "skins", error)) << error;
    frames(scene, 60);
    auto* skin = find<game::Skin>(scene);
    ASSERT_NE(skin, nullptr);
    // Makes sure the loop below really visits every skin; an empty list would pass without
    // measuring anything.
    ASSERT_EQ(skin->getSkins().size(), static_cast<std::size_t>(game::GameConfig::kSkinCount));
    for (game::SkinItem* item : skin->getSkins()) {
        // Calls the item's click handler directly, so no pointer position is involved; two frames
        // then pass before the texts are measured.
        item->onBtnClick();
        frames(scene, 2);
        expectFit(scene, "skin " + std::to_string(item->getId()));
    }
    // Each screen is hidden before the next is shown, so that a reported text belongs to the state
    // named in the message.
    skin->gameObject().setActive(false);

    auto* classic = find<game::ClassicOver>(scene);
    auto* clear = find<game::ClearOver>(scene);
    auto* level = find<game::LevelOver>(scene);
    ASSERT_TRUE(classic && clear && level);
    classic->gameObject().setActive(true);
    // The first four places and the two-digit 10, the widest number among them.
    for (int rank : {1, 2, 3, 4, 10}) {
        classic->setRank(rank);
        frames(scene, 30);
        expectFit(scene, "classic rank " + std::to_string(rank));
    }
    classic->gameObject().setActive(false);
    clear->gameObject().setActive(true);
    // Set before the scores, so both of them beat the previous best.
    clear->card.setPreviousBest(0.0f);
    for (float score : {88.88f, 100.0f}) {
        clear->setScore(score);
        frames(scene, 30);
        expectFit(scene, "clear " + engine::toDecimal(score));
    }
    clear->gameObject().setActive(false);
    level->gameObject().setActive(true);
    level->card.setPreviousBest(0.0f);
    level->setScore(88.88f);
    for (int rank : {1, 10}) {
        level->setRank(rank);
        frames(scene, 30);
        expectFit(scene, "level rank " + std::to_string(rank));
    }
    level->gameObject().setActive(false);

    game::Logic& logic = *refs.logic;
    for (int mode : {1, 2, 3}) {
        game::GameData::getInstance().setSelectMode(mode);
        // Mode 3 uses level 4, the other modes level 1. Both choices must be made before `init`
        // starts the match.
        game::GameData::getInstance().setSelectLevel(mode == 3 ? 4 : 1);
        logic.init();
        // Waits for play to begin, for at most 2000 frames or about 33 s, so that the HUD is
        // measured during a match.
        for (int i = 0; i < 2000 && !logic.isUpdateEnable(); ++i)
            scene.runFrame(1.0f / 60.0f);
        frames(scene, 60);
        // The tip is filled in with a two-digit number, since the finished text is what has to fit
        // and not the pattern.
        refs.gameUI->showTip(engine::format(game::Texts::current().game_addTimeTip, 15),
                             {1, 1, 1, 1});
        frames(scene, 2);
        expectFit(scene, "match " + std::to_string(mode));
        // Ends this match before the next mode calls `init` on the same `Logic`.
        logic.abandon();
        frames(scene, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit,
                         ::testing::Values(game::Language::Chinese, game::Language::English));
