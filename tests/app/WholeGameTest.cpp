// The whole program headless, played through its buttons the way a finger plays it: the menu,
// the mode chooser, a match with the hero on the autopilot, the result, the gift, and back;
// then a restart on the same data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiPress.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/PendingGift.h"
#include "game/data/Settings.h"
#include "game/data/TextCfg_EN.h"
#include "game/data/Tools.h"
#include "game/match/Logic.h"
#include "game/match/MatchLoop.h"
#include "game/screens/ClassicOver.h"
#include "game/screens/Cover.h"
#include "game/screens/DiamondGift.h"
#include "game/screens/FpsLabel.h"
#include "game/screens/LevelItem.h"
#include "game/screens/LevelOver.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/Mode.h"
#include "game/screens/Pause.h"
#include "game/screens/ScreenKeys.h"
#include "game/screens/ScreenPilot.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/SignIn.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

template <class T>
T* find(engine::Scene& scene) {
    for (engine::Component* c : scene.components()) {
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

bool shown(const engine::Component* c) {
    return c && c->gameObject().activeInHierarchy();
}

struct WholeGame : ::testing::Test {
    std::filesystem::path dir;
    std::unique_ptr<engine::Scene> scene;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("devour-whole-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        game::Tools::getInstance().setSeed(7);
        launch();
    }
    void TearDown() override {
        scene.reset();
        game::Settings::getInstance().reset();
        engine::KeyValueStore::resetSharedInMemory();
        game::GameData::getInstance().reset();
        std::filesystem::remove_all(dir);
    }

    // A start of the program on the data folder: the store opened, the scene built, one frame.
    void launch(app::Options o = {}) {
        scene.reset();
        game::GameData::getInstance().reset();
        game::GameConfig::resetInstance();
        game::Settings::getInstance().reset();
        o.dataDir = dir.string();
        app::setupProcess(o);
        scene = std::make_unique<engine::Scene>();
        scene->setScreenSize({engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
        app::buildSceneFor(*scene, o);
        frame();
    }

    void frame() { scene->runFrame(kDt); }
    template <class Pred>
    bool runUntil(Pred done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // Presses a button through the hit test, then lets one frame run.
    void press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(engine::pressButton(*scene, *button)) << button->gameObject().name();
        frame();
    }
    void pressLabel(engine::Text* label) {
        ASSERT_NE(label, nullptr);
        press(engine::buttonAround(label->gameObject()));
    }

    game::Cover& cover() { return *find<game::Cover>(*scene); }
    game::Mode& mode() { return *find<game::Mode>(*scene); }
    game::Logic& logic() { return *find<game::Logic>(*scene); }
    game::DiamondGift& gift() { return *find<game::DiamondGift>(*scene); }
    game::LevelSelect& levels() { return *find<game::LevelSelect>(*scene); }
    game::SettingsPanel& settings() { return *find<game::SettingsPanel>(*scene); }
    game::Pause& pause() { return *find<game::Pause>(*scene); }

    // Every text drawn on the canvases now.
    std::vector<std::string> drawn() {
        engine::UiDrawList list;
        scene->ui().buildDrawList(list);
        std::vector<std::string> out;
        for (const auto& item : list) {
            if (item.kind == engine::UiDrawItem::Kind::Text && !item.text.empty())
                out.push_back(item.text);
        }
        return out;
    }
    bool drawn(const std::string& text) {
        const std::vector<std::string> all = drawn();
        return std::find(all.begin(), all.end(), text) != all.end();
    }

    // The stored record as the store holds it now.
    engine::Json stored() {
        const auto text = engine::KeyValueStore::shared().get(game::GameData::kDataKey);
        EXPECT_TRUE(text.has_value());
        return engine::Json::parse(text.value_or("{}"));
    }

    // From the menu (closing a sign-in that is due) through the mode chooser into a match.
    void playFromMenu(engine::Text* game::Mode::*caption) {
        if (auto* s = find<game::SignIn>(*scene); shown(s)) {
            press(game::closeButtonOf(s->gameObject()));
        }
        ASSERT_TRUE(shown(&cover()));
        pressLabel(cover().btnPlayText);
        ASSERT_TRUE(runUntil([&] { return shown(&mode()); }, 120));
        pressLabel(mode().*caption);
    }

    // The gift: its button cannot be pressed before the countdown ends, then it pays.
    int collectGift() {
        EXPECT_TRUE(shown(&gift()));
        const int reward = gift().getReward();
        engine::Button* get = engine::buttonAround(*gift().btnGet);
        EXPECT_FALSE(get && engine::pressButton(*scene, *get));
        EXPECT_TRUE(runUntil([&] { return !gift().isUpdate(); }, 60 * 5));
        press(engine::buttonAround(*gift().btnGet));
        EXPECT_FALSE(shown(&gift()));
        return reward;
    }
};

TEST_F(WholeGame, AClassicMatchFromTheMenuPaysItsGiftAndComesBackToTheMenu) {
    playFromMenu(&game::Mode::classicText);
    ASSERT_TRUE(runUntil([&] { return logic().isUpdateEnable(); }, 600));
    EXPECT_EQ(game::GameData::getInstance().getSelectMode(), 1);
    // The menu's narrow view is not the match's.
    ASSERT_NE(logic().mainCamera, nullptr);
    EXPECT_FLOAT_EQ(logic().mainCamera->fieldOfView, logic().fieldOfView);
    EXPECT_GT(logic().fieldOfView, 20.0f);
    logic().setAutopilot(true);
    auto* over = find<game::ClassicOver>(*scene);
    ASSERT_TRUE(runUntil([&] { return shown(over); }, 60 * 200));
    const int rank = over->getRank();
    ASSERT_GE(rank, 1);
    ASSERT_LE(rank, 10);
    // The results are kept from the match's end, before any gift.
    EXPECT_GE(stored()["mMaxScores"][0].get<float>(), static_cast<float>(rank));
    EXPECT_EQ(stored()["mClassicWinCount"], rank == 1 ? 1 : 0);
    EXPECT_EQ(stored()["mDiamond"], 0);

    press(game::closeButtonOf(over->gameObject()));
    const int expected = static_cast<int>(std::ceil(100.0f * std::pow(0.9f, rank - 1.0f)));
    EXPECT_EQ(gift().getReward(), expected);
    EXPECT_EQ(collectGift(), expected);
    EXPECT_TRUE(shown(&cover()));
    EXPECT_EQ(game::GameData::getInstance().getDiamond(), expected);
    EXPECT_EQ(stored()["mDiamond"], expected);

    // A restart on the same folder finds everything kept.
    launch();
    EXPECT_EQ(game::GameData::getInstance().getDiamond(), expected);
    EXPECT_EQ(game::GameData::getInstance().getClassicWinCount(), rank == 1 ? 1 : 0);
    // The menu, or the sign-in it opens because nobody signed in today.
    EXPECT_TRUE(shown(&cover()) || shown(find<game::SignIn>(*scene)));
}

// Keys only, as on a desktop or a console: the arrows walk the mark over each screen's buttons,
// Enter presses the marked one, from a plain start into a classic match and back to the menu.
TEST_F(WholeGame, TheKeysAloneLeadFromTheMenuThroughAClassicMatchBackToTheMenu) {
    game::ScreenKeys* keys = find<game::ScreenKeys>(*scene);
    ASSERT_NE(keys, nullptr);
    auto key = [&](void (engine::Input::*press)()) {
        (scene->input().*press)();
        frame();
    };
    auto arrow = [&](int step) {
        scene->input().navigatePressed(step);
        frame();
    };
    // Moves the mark until it stands on the button around `target`, then presses Enter.
    auto choose = [&](const engine::GameObject& target) {
        const engine::Button* want = engine::buttonAround(target);
        ASSERT_NE(want, nullptr);
        for (int i = 0; i < 40 && keys->focused() != want; ++i)
            arrow(1);
        ASSERT_EQ(keys->focused(), want) << target.name();
        key(&engine::Input::submitPressed);
    };
    EXPECT_EQ(keys->focused(), nullptr) << "no mark before a key is pressed";
    if (auto* s = find<game::SignIn>(*scene); shown(s)) {
        choose(s->btnGetText->gameObject());
        ASSERT_TRUE(runUntil([&] { return !shown(s); }, 120));
    }
    ASSERT_TRUE(runUntil([&] { return shown(&cover()) && !cover().animator->isPlaying(); }, 120));
    choose(cover().btnPlayText->gameObject());
    ASSERT_TRUE(runUntil([&] { return shown(&mode()) && !mode().animator->isPlaying(); }, 120));
    choose(mode().classicText->gameObject());
    ASSERT_TRUE(runUntil([&] { return logic().isUpdateEnable(); }, 600));
    EXPECT_EQ(game::GameData::getInstance().getSelectMode(), 1);
    EXPECT_EQ(keys->focused(), nullptr) << "no mark over the match";

    // Escape pauses; the mark walks the overlay, its resume button goes on.
    key(&engine::Input::backPressed);
    ASSERT_TRUE(runUntil([&] { return pause().isOpen(); }, 10));
    arrow(1);
    choose(pause().resumeText->gameObject());
    ASSERT_TRUE(runUntil([&] { return !pause().isOpen(); }, 10));

    auto* over = find<game::ClassicOver>(*scene);
    ASSERT_TRUE(runUntil([&] { return shown(over) && !game::isAnimating(over->gameObject()); },
                         60 * 200));
    choose(game::closeButtonOf(over->gameObject())->gameObject());
    ASSERT_TRUE(shown(&gift()));
    key(&engine::Input::backPressed);
    EXPECT_TRUE(shown(&gift())) << "the gift is left only by collecting it";
    ASSERT_TRUE(runUntil([&] { return !gift().isUpdate(); }, 60 * 5));
    ASSERT_TRUE(runUntil([&] { return keys->focused() != nullptr; }, 60));
    choose(*gift().btnGet);
    EXPECT_FALSE(shown(&gift()));
    EXPECT_TRUE(shown(&cover()));
    EXPECT_GT(game::GameData::getInstance().getDiamond(), 0);

    // A finger takes over: the mark goes.
    ASSERT_NE(keys->focused(), nullptr);
    scene->input().fingerDown(0, {5.0f, 5.0f});
    frame();
    EXPECT_EQ(keys->focused(), nullptr);
}

// A game closed during the gift's countdown keeps the gift: the next start opens it before the
// menu's sign-in, it pays once, and the start after that finds it paid and gone.
TEST_F(WholeGame, AGiftNotCollectedBeforeTheGameClosedIsOfferedAtTheNextStartAndPaidOnce) {
    playFromMenu(&game::Mode::classicText);
    ASSERT_TRUE(runUntil([&] { return logic().isUpdateEnable(); }, 600));
    logic().setAutopilot(true);
    auto* over = find<game::ClassicOver>(*scene);
    ASSERT_TRUE(runUntil([&] { return shown(over); }, 60 * 200));
    const int expected =
        static_cast<int>(std::ceil(100.0f * std::pow(0.9f, over->getRank() - 1.0f)));
    press(game::closeButtonOf(over->gameObject()));
    ASSERT_TRUE(shown(&gift()));
    ASSERT_TRUE(gift().isUpdate()) << "still counting down";
    const std::string recordText = *engine::KeyValueStore::shared().get(game::GameData::kDataKey);

    launch();  // the game closed mid-countdown
    EXPECT_TRUE(shown(&gift()));
    EXPECT_FALSE(shown(&cover()));
    EXPECT_FALSE(shown(find<game::SignIn>(*scene))) << "the gift comes before the sign-in";
    EXPECT_EQ(gift().getReward(), expected);
    EXPECT_EQ(game::GameData::getInstance().getDiamond(), 0);
    // The record's text is as the match end left it: the gift is kept beside it.
    EXPECT_EQ(engine::KeyValueStore::shared().get(game::GameData::kDataKey), recordText);
    EXPECT_EQ(collectGift(), expected);
    EXPECT_EQ(stored()["mDiamond"], expected);
    EXPECT_FALSE(engine::KeyValueStore::shared().get(game::PendingGift::kKey).has_value());
    // The menu follows, and with it today's sign-in.
    EXPECT_TRUE(runUntil([&] { return shown(find<game::SignIn>(*scene)); }, 5));

    launch();
    EXPECT_FALSE(shown(&gift()));
    EXPECT_EQ(game::GameData::getInstance().getDiamond(), expected);
}

TEST_F(WholeGame, AWonLevelOpensTheNextOneAndSurvivesARestart) {
    playFromMenu(&game::Mode::levelText);
    ASSERT_TRUE(runUntil([&] { return shown(&levels()); }, 120));
    EXPECT_EQ(levels().items().at(0)->getState(), 1);
    EXPECT_EQ(levels().items().at(1)->getState(), 0);
    press(engine::buttonIn(levels().items().at(0)->gameObject()));
    ASSERT_TRUE(runUntil([&] { return logic().isUpdateEnable(); }, 600));
    logic().setAutopilot(true);
    auto* over = find<game::LevelOver>(*scene);
    ASSERT_TRUE(runUntil([&] { return shown(over); }, 60 * 600));
    ASSERT_EQ(over->getRank(), 1) << "the autopilot lost level 1 with this seed";
    press(game::closeButtonOf(over->gameObject()));
    EXPECT_EQ(collectGift(), 100);
    ASSERT_TRUE(shown(&levels()));
    EXPECT_EQ(levels().items().at(0)->getState(), 2);
    EXPECT_EQ(levels().items().at(1)->getState(), 1);

    launch();
    const game::GameData& data = game::GameData::getInstance();
    EXPECT_EQ(data.getDiamond(), 100);
    EXPECT_EQ(data.getMaxScore(3), 1.0f);
    EXPECT_EQ(data.getLevelCount(), 1);
    EXPECT_GT(data.getLevelMaxScore(1), 0.0f);
    levels().gameObject().setActive(true);
    levels().init();
    EXPECT_EQ(levels().items().at(1)->getState(), 1);
}

// A headless run of each mode, as the program makes it: the screens after the match play
// themselves, and the run is done only once the gift is collected, with the record written.
TEST_F(WholeGame, AHeadlessRunOfEachModeEndsOnTheCollectedGift) {
    struct Case {
        const char* what;
        int mode, level;
    };
    for (const Case c : {Case{"classic", 1, 1}, Case{"clear", 2, 1}, Case{"ordinary level", 3, 2},
                         Case{"reward level", 3, 4}}) {
        SCOPED_TRACE(c.what);
        scene.reset();
        game::GameData::getInstance().reset();
        engine::KeyValueStore::openShared(dir.string());
        scene = std::make_unique<engine::Scene>();
        app::Options o;
        o.headless = true;
        o.autopilot = true;
        o.match = c.mode;
        o.level = c.level;
        o.matches = 1;
        // Each case from the same seed, as a run given --seed: how a case plays must not hang on
        // how many draws the cases before it made.
        game::Tools::getInstance().setSeed(6);
        game::MatchLoop* loop = app::buildSceneFor(*scene, o);
        ASSERT_NE(loop, nullptr);
        const int before = game::GameData::getInstance().getDiamond();
        int ended = 0, paid = 0;
        loop->onMatchEnd = [&](const game::MatchResult& r) {
            ++ended;
            paid = r.isRewardLevel ? r.diamonds
                   : r.mode == 2
                       ? static_cast<int>(std::ceil(r.score * 4.0f))
                       : static_cast<int>(std::ceil(100.0f * std::pow(0.9f, r.rank - 1.0f)));
        };
        ASSERT_TRUE(runUntil([&] { return loop->done(); }, 60 * 60 * 20));
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(shown(&gift()));
        const engine::Json r = stored();
        EXPECT_EQ(r["mDiamond"], before + paid);
        EXPECT_FALSE(engine::KeyValueStore::shared().get(game::PendingGift::kKey).has_value())
            << "the gift collected is the one kept at the match end";
        EXPECT_EQ(r["mMode"], c.mode);
        if (c.mode == 3) {
            EXPECT_EQ(r["mLevel"], c.level);
            EXPECT_TRUE(shown(&levels())) << "a level-mode match returns to the level list";
        } else {
            EXPECT_TRUE(shown(&cover())) << "other matches return to the menu";
        }
        if (c.mode == 2) {
            EXPECT_EQ(r["mClearCount"], 1);
        }
        if (c.level == 4) {
            EXPECT_EQ(r["mMaxScores"][2].get<float>(), 4.0f);
        }
    }
}

// The settings from the menu: English chosen there shows on the match and its result, is kept
// for the next start, and a --lang zh start shows Chinese without changing what is kept.
TEST_F(WholeGame, EnglishChosenInTheSettingsCarriesThroughAMatchAndARestart) {
    if (auto* s = find<game::SignIn>(*scene); shown(s)) press(game::closeButtonOf(s->gameObject()));
    ASSERT_TRUE(shown(&cover()));
    engine::GameObject* gear = cover().gameObject().find("Left/BtnSettings");
    ASSERT_NE(gear, nullptr);
    press(gear->getComponent<engine::Button>());
    ASSERT_TRUE(shown(&settings()));
    pressLabel(settings().englishText);
    const game::TextCfg& en = game::TextCfg_EN::getInstance();
    EXPECT_TRUE(drawn(en.settings_title));
    press(game::closeButtonOf(settings().gameObject()));
    EXPECT_TRUE(drawn(en.cover_btnPlay));
    EXPECT_FALSE(drawn(game::TextCfg::getInstance().cover_btnPlay));

    playFromMenu(&game::Mode::classicText);
    ASSERT_TRUE(runUntil([&] { return logic().isUpdateEnable(); }, 600));
    EXPECT_TRUE(drawn(en.gameUI_timeTitle));
    EXPECT_TRUE(drawn(en.gameUI_rankTitle));
    // A pause on the way, through its settings and back.
    scene->input().backPressed();
    frame();
    ASSERT_TRUE(pause().isOpen());
    EXPECT_TRUE(drawn(en.pause_title));
    pressLabel(pause().resumeText);
    logic().setAutopilot(true);
    auto* over = find<game::ClassicOver>(*scene);
    ASSERT_TRUE(runUntil([&] { return shown(over); }, 60 * 200));
    // Once its appearance has run.
    ASSERT_TRUE(runUntil([&] { return drawn(en.classicOver_title); }, 120));
    EXPECT_TRUE(drawn(en.classicOver_rankTitle));
    EXPECT_TRUE(drawn(en.result_btnClose));
    press(game::closeButtonOf(over->gameObject()));
    EXPECT_TRUE(runUntil([&] { return drawn(en.gift_title); }, 120));
    collectGift();
    EXPECT_TRUE(shown(&cover()));

    const auto kept = engine::KeyValueStore::shared().get(game::Settings::kKey);
    ASSERT_TRUE(kept.has_value());
    launch();
    EXPECT_EQ(cover().btnPlayText->text, en.cover_btnPlay);

    app::Options zh;
    zh.lang = "zh";
    zh.mute = true;
    launch(zh);
    EXPECT_EQ(cover().btnPlayText->text, game::TextCfg::getInstance().cover_btnPlay);
    EXPECT_FALSE(game::Settings::getInstance().music());
    EXPECT_EQ(engine::KeyValueStore::shared().get(game::Settings::kKey), kept)
        << "the run's overrides are not kept";
}

// Attract mode never stays paused: the pilot resumes a match the window's focus paused.
TEST_F(WholeGame, AttractModeResumesAMatchPausedByFocusLoss) {
    app::Options o;
    o.autopilot = true;
    o.showFps = true;
    launch(o);
    EXPECT_TRUE(find<game::FpsLabel>(*scene)->visible()) << "--fps shows the label from the start";
    ASSERT_TRUE(runUntil([&] { return logic().isUpdateEnable(); }, 60 * 30));
    scene->input().focusLost();
    frame();
    ASSERT_TRUE(pause().isOpen());
    ASSERT_TRUE(runUntil([&] { return !pause().isOpen(); }, 60 * 10));
    frame();
    EXPECT_FALSE(logic().isFrozen());
    EXPECT_TRUE(logic().isUpdateEnable());
}

}  // namespace
