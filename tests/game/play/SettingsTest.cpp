// The settings: stored under their own key, read back, overridden for one run, and a broken
// stored text; the panel's switches and what they do to the sound.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "game/data/TextCfg_EN.h"
#include "game/screens/AudioPlayer.h"
#include "support/Screens.h"

using game::Language;
using game::Settings;
using testing_support::PlayFixture;
using testing_support::screen;

namespace {

// Works on the process-wide settings and the shared store, with no scene. Both are cleared before
// each test, and the settings again afterwards so that no language or override reaches a later
// test.
struct SettingsRecord : ::testing::Test {
    Settings& settings = Settings::getInstance();
    void SetUp() override {
        engine::KeyValueStore::resetSharedInMemory();
        settings.reset();
    }
    void TearDown() override { settings.reset(); }
    // The raw text under the settings' key, or nothing when none was written, so a test can check
    // both the exact form and the absence of a write.
    std::optional<std::string> stored() {
        return engine::KeyValueStore::shared().get(Settings::kKey);
    }
};

}  // namespace

TEST_F(SettingsRecord, NothingStoredMeansTheDefaultsInChinese) {
    settings.load();
    EXPECT_TRUE(settings.music());
    EXPECT_TRUE(settings.sounds());
    EXPECT_EQ(settings.language(), Language::Chinese);
    // The addresses are compared: the texts in use are the table itself, not a copy with the same
    // words.
    EXPECT_EQ(&game::Texts::current(), &game::TextCfg::getInstance());
    EXPECT_FALSE(stored().has_value()) << "reading writes nothing";
}

TEST_F(SettingsRecord, ChoicesAreStoredApartFromTheRecordAndReadBack) {
    engine::KeyValueStore::shared().set(game::GameData::kDataKey, "{\"mDiamond\":5}");
    settings.load();
    EXPECT_TRUE(settings.setMusic(false));
    EXPECT_TRUE(settings.setLanguage(Language::English));
    // The whole object is written, so sounds appears with its default although only music and
    // language were chosen. The comparison is on text, so the order of the members matters too.
    EXPECT_EQ(stored(), R"({"music":false,"sounds":true,"language":"en"})");
    EXPECT_EQ(engine::KeyValueStore::shared().get(game::GameData::kDataKey), "{\"mDiamond\":5}");
    // reset() puts the defaults back in memory and leaves the store alone, which is why the
    // following load() finds music off and English again.
    settings.reset();
    EXPECT_TRUE(settings.music());
    settings.load();
    EXPECT_FALSE(settings.music());
    EXPECT_TRUE(settings.sounds());
    EXPECT_EQ(settings.language(), Language::English);
    EXPECT_EQ(&game::Texts::current(), &game::TextCfg_EN::getInstance());
}

TEST_F(SettingsRecord, OverridesHoldForTheRunAndAreNeverStored) {
    engine::KeyValueStore::shared().set(Settings::kKey,
                                        R"({"music":true,"sounds":true,"language":"zh"})");
    settings.load();
    // Muting covers music and sounds together, although both are stored as true.
    settings.overrideMute(true);
    settings.overrideLanguage(Language::English);
    EXPECT_FALSE(settings.music());
    EXPECT_FALSE(settings.sounds());
    EXPECT_EQ(settings.language(), Language::English);
    EXPECT_EQ(&game::Texts::current(), &game::TextCfg_EN::getInstance());
    // A choice in the panel stores the stored values with that one change, never an override.
    settings.setSounds(true);
    // Music was muted and English was in use when this was written, yet the text keeps music true
    // and "zh": saving starts from the stored values, not from those in effect.
    EXPECT_EQ(stored(), R"({"music":true,"sounds":true,"language":"zh"})");
    EXPECT_FALSE(settings.music()) << "the other overrides still hold";
    EXPECT_EQ(settings.language(), Language::English);
    // The next run without the flags starts from what is stored.
    settings.reset();
    settings.load();
    EXPECT_TRUE(settings.music());
    EXPECT_EQ(settings.language(), Language::Chinese);
}

TEST_F(SettingsRecord, ABrokenStoredTextIsLoggedAndKeepsWhatCanBeRead) {
    // A stored text and what the getters must return after loading it.
    struct Case {
        const char* text;
        bool music, sounds;
        Language language;
    };
    // Each member falls back by itself. In the third case "loud" is not a boolean, so music takes
    // its default of true, while the valid sounds and language beside it are kept.
    for (const Case& c : {
             Case{"not json at all", true, true, Language::Chinese},
             Case{"[1,2,3]", true, true, Language::Chinese},
             Case{R"({"music":"loud","sounds":false,"language":"en"})", true, false,
                  Language::English},
             Case{R"({"music":false,"language":"fr"})", false, true, Language::Chinese},
             Case{R"({"music":false,"language":7})", false, true, Language::Chinese},
         }) {
        SCOPED_TRACE(c.text);
        engine::KeyValueStore::shared().set(Settings::kKey, c.text);
        engine::KeyValueStore::shared().set(game::GameData::kDataKey, "{}");
        // A new capture for each case, made before load(), so that a message from an earlier case
        // cannot satisfy the check.
        engine::LogCapture log;
        // There is no reset between cases, so load() itself must begin from the defaults: the
        // third case leaves sounds off and English, and the fourth, with no sounds and an unknown
        // language, must give sounds on and Chinese.
        settings.load();
        EXPECT_TRUE(log.contains("settings: the stored settings are broken"));
        EXPECT_EQ(settings.music(), c.music);
        EXPECT_EQ(settings.sounds(), c.sounds);
        EXPECT_EQ(settings.language(), c.language);
        // Nothing else is lost, and the broken text stays until the player chooses.
        EXPECT_EQ(engine::KeyValueStore::shared().get(game::GameData::kDataKey), "{}");
        EXPECT_EQ(stored(), c.text);
    }
    // Members it does not know are no fault.
    engine::KeyValueStore::shared().set(Settings::kKey, R"({"music":false,"volume":3})");
    engine::LogCapture log;
    // Sounds and language are missing here too, so absent members, like unknown ones, are not
    // reported as broken.
    settings.load();
    EXPECT_FALSE(log.contains("broken"));
    EXPECT_FALSE(settings.music());
}

TEST_F(SettingsRecord, AChoiceTheStoreCannotKeepStaysForTheRun) {
    settings.load();
    engine::KeyValueStore::shared().setReadOnly(true);
    engine::LogCapture log;
    // The result tells only whether the choice was saved; the choice itself applies either way, as
    // the getter shows below.
    EXPECT_FALSE(settings.setMusic(false));
    EXPECT_TRUE(log.contains("settings: not saved"));
    EXPECT_FALSE(settings.music());
    // The store is shared by the process, so it is made writable again for whatever runs next.
    engine::KeyValueStore::shared().setReadOnly(false);
}

namespace {

// Counts what the mixer is asked to do.
struct CountingAudio final : engine::AudioBackend {
    // Clip names in the order they were asked for, so a test can compare the whole list and also
    // catch a sound it did not expect.
    std::vector<std::string> plays, stops;
    void play(engine::AudioSource& s) override { plays.push_back(s.clip); }
    void stop(engine::AudioSource& s) override { stops.push_back(s.clip); }
};

struct SettingsPanelTest : PlayFixture {};

}  // namespace

TEST_F(SettingsPanelTest, TheGearOnTheMenuOpensThePanelAndItsClose) {
    ASSERT_TRUE(screen<game::Cover>(refs)->gameObject().activeInHierarchy());
    engine::GameObject* gear = screen<game::Cover>(refs)->gameObject().find("Left/BtnSettings");
    ASSERT_NE(gear, nullptr);
    ASSERT_TRUE(engine::pressButton(scene, *gear->getComponent<engine::Button>()));
    frame();
    ASSERT_TRUE(settings().isOpen());
    engine::GameObject* close = settings().gameObject().find("Panel/BtnClose");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(engine::pressButton(scene, *close->getComponent<engine::Button>()));
    frame();
    EXPECT_FALSE(settings().isOpen());
    // Escape closes it too, and does not ask to quit.
    settings().open();
    scene.input().backPressed();
    frame();
    EXPECT_FALSE(settings().isOpen());
}

TEST_F(SettingsPanelTest, MusicOffStopsItNowAndSoundsOffSilencesTheEffects) {
    CountingAudio audio;
    // Attached after the fixture has built the scene and run a frame, so the lists hold only what
    // the test itself causes.
    scene.setAudio(&audio);
    settings().open();
    frame();
    pressLabel(settings().musicState);
    EXPECT_EQ(audio.stops, std::vector<std::string>{"Sound/bgm"});
    EXPECT_FALSE(refs.audioPlayer->musicPlaying());
    // stored() is checked besides the player's state, to show that the switch also changed the
    // saved choice and not only the sound.
    EXPECT_FALSE(Settings::getInstance().stored().music);
    EXPECT_EQ(settings().musicState->text, game::Texts::current().settings_off);

    audio.plays.clear();
    pressLabel(settings().soundsState);  // the press sound itself plays before the switch
    audio.plays.clear();
    refs.audioPlayer->playButton();
    refs.audioPlayer->playGold1();
    EXPECT_TRUE(audio.plays.empty());

    pressLabel(settings().musicState);
    // Sounds are still off, so the press makes no click and the music is the only clip in the
    // list.
    EXPECT_EQ(audio.plays, std::vector<std::string>{"Sound/bgm"});
    EXPECT_TRUE(refs.audioPlayer->musicPlaying());
    // The backend is a local and is destroyed before the fixture's scene, so the scene must let go
    // of it first.
    scene.setAudio(nullptr);
}

TEST(SettingsAtStart, MusicStoredOffIsNeverStarted) {
    engine::KeyValueStore::resetSharedInMemory();
    Settings::getInstance().reset();
    // Chosen before the scene exists, because the test is about what building and the first frame
    // start by themselves.
    Settings::getInstance().setMusic(false);
    game::GameData::getInstance().reset();
    game::GameData::getInstance().initData();
    // Declared outside the inner block so that its list can still be read once the scene is gone.
    CountingAudio audio;
    {
        engine::Scene scene;
        scene.setAudio(&audio);
        game::buildGameScene(scene);
        scene.runFrame(1.0f / 60.0f);
        scene.setAudio(nullptr);
    }
    // Other clips are allowed to play at the start; only the music is ruled out.
    for (const std::string& clip : audio.plays)
        EXPECT_NE(clip, "Sound/bgm");
    Settings::getInstance().reset();
}
