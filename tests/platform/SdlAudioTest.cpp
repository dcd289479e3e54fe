/*
 * Plays generated WAV files through SdlAudio with SDL's dummy driver, so no sound hardware or
 * asset is needed. A test sets an SdlAudio on the scene, and a source's play or stop then reaches
 * it, with clip names looked up in the fixture's temporary folder. Results are read from isPlaying
 * and isQueued, from SDL_mixer's channel counts and from the captured log. The device is either
 * opened at once or deferred, in which case requests wait in a queue until it has opened or
 * failed.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "platform/SdlAudio.h"

namespace {

namespace fs = std::filesystem;

// A short mono 16-bit WAV tone, written by hand so that the test needs no asset.
void writeWav(const fs::path& file, int samples) {
    // The helpers below write values in the machine's own byte order, which suits little-endian
    // machines, as WAV fields are little-endian.
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus 2 per
    // sample, so 44100 samples give 88236.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // Bytes per second: 22050 samples of 2 bytes each. It must agree with the rate, channel count
    // and sample size around it.
    u32(44100);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // A square wave that repeats every 50 samples, so 22050 / 50 = 441 Hz.
    for (int i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>((i % 50) < 25 ? 8000 : -8000));
}

struct AudioTest : ::testing::Test {
    // One folder per test and process: CTest runs these side by side.
    fs::path root = fs::temp_directory_path() /
                    ("devour-audio-test-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Declared before scene, which is given a plain pointer to it, so that the scene is destroyed
    // first.
    std::unique_ptr<engine::Resources> resources;
    engine::Scene scene;

    void SetUp() override {
        fs::create_directories(root / "Sound");
        writeWav(root / "Sound" / "beep.wav",
                 22050 * 2);  // two seconds: still playing when checked
        // Resources can find this file by name, but decoding it fails, which is a different path
        // from a missing clip.
        std::ofstream(root / "Sound" / "broken.wav") << "RIFF but nothing else";
        resources = std::make_unique<engine::Resources>(root);
        scene.setResources(resources.get());
        // Has to be set before a test opens its device, because SDL picks the driver at that
        // moment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Runs after the test body, so an SdlAudio local to the test is already gone when its files
    // are deleted.
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        fs::remove_all(root);
    }
    // Makes a new object on each call, so two calls with the same clip give two independent
    // sources.
    engine::AudioSource& source(const char* clip) {
        auto& s = scene.createObject(clip)->addComponent<engine::AudioSource>();
        s.clip = clip;
        return s;
    }
};

TEST_F(AudioTest, ASourcePlaysItsClipAndStops) {
    auto audio = platform::SdlAudio::open(false);
    ASSERT_FALSE(audio->silent());
    scene.setAudio(audio.get());
    auto& beep = source("Sound/beep");
    beep.play();
    EXPECT_TRUE(audio->isPlaying(beep));
    beep.play();  // again from the start, not a second copy
    EXPECT_TRUE(audio->isPlaying(beep));
    beep.stop();
    EXPECT_FALSE(audio->isPlaying(beep));
}

// Three rounds of play must still give one line per clip. The missing clip is logged under its
// name, the broken one under its file name.
TEST_F(AudioTest, MissingAndBrokenClipsAreLoggedOnceAndStaySilent) {
    auto audio = platform::SdlAudio::open(false);
    scene.setAudio(audio.get());
    engine::LogCapture log;
    auto& missing = source("Sound/none");
    auto& broken = source("Sound/broken");
    for (int i = 0; i < 3; ++i) {
        missing.play();
        broken.play();
    }
    EXPECT_FALSE(audio->isPlaying(missing));
    EXPECT_FALSE(audio->isPlaying(broken));
    int missingLines = 0, brokenLines = 0;
    for (const auto& l : log.lines()) {
        missingLines += l.find("Sound/none") != std::string::npos;
        brokenLines += l.find("broken.wav") != std::string::npos;
    }
    EXPECT_EQ(missingLines, 1);
    EXPECT_EQ(brokenLines, 1);
    EXPECT_EQ(missing.playCount(), 3);  // the game still counts its requests
}

TEST_F(AudioTest, NoDeviceOrMuteMeansSilenceNotAFailure) {
    {
        auto muted = platform::SdlAudio::open(true);
        EXPECT_TRUE(muted->silent());
        scene.setAudio(muted.get());
        auto& beep = source("Sound/beep");
        beep.play();
        EXPECT_FALSE(muted->isPlaying(beep));
        // The scene outlives this block, so it must let go of the device before the device is
        // destroyed.
        scene.setAudio(nullptr);
    }
    // Replaces the dummy driver from SetUp with a name SDL does not know, so opening the device
    // fails.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    auto none = platform::SdlAudio::open(false);
    EXPECT_TRUE(none->silent());
    EXPECT_TRUE(log.contains("playing silently"));
    scene.setAudio(none.get());
    auto& beep = source("Sound/beep");
    beep.play();
    EXPECT_FALSE(none->isPlaying(beep));
    scene.setAudio(nullptr);
}

}  // namespace

namespace {

TEST_F(AudioTest, PausingHoldsTheSoundAndResumingLetsItGoOn) {
    auto audio = platform::SdlAudio::open(false);
    ASSERT_FALSE(audio->silent());
    scene.setAudio(audio.get());
    auto& beep = source("Sound/beep");
    beep.loop = true;  // a short clip could end on its own on a busy machine before the checks
    beep.play();
    audio->pause(true);
    // Channel -1 asks SDL_mixer about all channels, so the result is the number of paused ones.
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_TRUE(audio->isPlaying(beep));  // held, not stopped
    audio->pause(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(audio->isPlaying(beep));
    scene.setAudio(nullptr);
}

}  // namespace

namespace {

// The window opens the device after its first frame: what the scene asked for before must not
// be lost, and what it took back must not play.
TEST_F(AudioTest, SoundsAskedForBeforeTheDeviceOpensPlayWhenItDoes) {
    // No device exists yet: opening() is already true, and play requests are queued.
    auto audio = platform::SdlAudio::deferred(false);
    EXPECT_TRUE(audio->opening());
    scene.setAudio(audio.get());
    auto& music = source("Sound/beep");
    music.loop = true;
    auto& dropped = source("Sound/beep");
    auto& missing = source("Sound/none");
    music.play();
    music.play();  // once, not twice
    dropped.play();
    dropped.stop();
    engine::LogCapture log;
    // The clip is looked up when it is requested, so the missing one is logged now and never
    // enters the queue.
    missing.play();
    EXPECT_TRUE(log.contains("Sound/none"));
    EXPECT_TRUE(audio->isQueued(music));
    EXPECT_FALSE(audio->isQueued(dropped));
    EXPECT_FALSE(audio->isQueued(missing));
    EXPECT_FALSE(audio->isPlaying(music));

    // No startOpening came before, so waitOpen alone must be enough to get the device opened and
    // the queue played.
    audio->waitOpen();
    ASSERT_FALSE(audio->silent());
    EXPECT_FALSE(audio->opening());
    EXPECT_FALSE(audio->isQueued(music));
    EXPECT_TRUE(audio->isPlaying(music));
    EXPECT_FALSE(audio->isPlaying(dropped));
    // One busy channel in all shows that the repeated play started no second copy and the stopped
    // source did not start.
    EXPECT_EQ(Mix_Playing(-1), 1);
    scene.setAudio(nullptr);
}

TEST_F(AudioTest, AWindowInTheBackgroundBeforeTheDeviceOpensStartsItPaused) {
    auto audio = platform::SdlAudio::deferred(false);
    scene.setAudio(audio.get());
    auto& music = source("Sound/beep");
    music.loop = true;
    music.play();
    // There is no channel to pause yet, so the request has to be remembered and applied to the
    // queued music once it starts.
    audio->pause(true);
    audio->startOpening();
    audio->waitOpen();
    ASSERT_FALSE(audio->silent());
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio->pause(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(audio->isPlaying(music));
    scene.setAudio(nullptr);
}

TEST_F(AudioTest, ADeferredDeviceThatNeverOpensDropsItsQueueAndStaysSilent) {
    {
        auto muted = platform::SdlAudio::deferred(true);
        // A muted device has nothing to wait for, so it is not opening and queues nothing.
        EXPECT_FALSE(muted->opening());
        scene.setAudio(muted.get());
        auto& beep = source("Sound/beep");
        beep.play();
        EXPECT_FALSE(muted->isQueued(beep));
        scene.setAudio(nullptr);
    }
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    auto none = platform::SdlAudio::deferred(false);
    scene.setAudio(none.get());
    auto& beep = source("Sound/beep");
    beep.play();
    EXPECT_TRUE(none->isQueued(beep));
    none->startOpening();
    none->waitOpen();
    EXPECT_TRUE(none->silent());
    EXPECT_TRUE(log.contains("playing silently"));
    // When opening fails the queue must be emptied, or the source would count as waiting for ever.
    EXPECT_FALSE(none->isQueued(beep));
    beep.play();
    EXPECT_FALSE(none->isPlaying(beep));
    scene.setAudio(nullptr);
}

// Closing the game while the device is still opening waits for it and closes it.
TEST_F(AudioTest, ADeviceStillOpeningAtShutdownIsClosed) {
    {
        auto audio = platform::SdlAudio::deferred(false);
        // The block ends at once, so the destructor may run while the device is still being
        // opened.
        audio->startOpening();
    }
    // Zero means that SDL's audio subsystem has been shut down again; the open that follows shows
    // that it can be restarted.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    auto again = platform::SdlAudio::open(false);
    EXPECT_FALSE(again->silent());
}

}  // namespace
