#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "platform/SdlAudio.h"

namespace {

// The clips the game scene plays, with the length each must have to do its job: the music has to
// be long enough not to grate as a loop, the effects short enough to be played often.
struct GameClip {
    const char* path;
    double minSeconds;
    double maxSeconds;
};

TEST(GameSounds, EveryGameClipIsFoundInTheAssetsAndDecodes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Resources resources(engine::Resources::defaultRoot());
    engine::Scene scene;
    scene.setResources(&resources);
    auto audio = platform::SdlAudio::open(false);
    ASSERT_FALSE(audio->silent());
    scene.setAudio(audio.get());
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&freq, &format, &channels), 1);
    const double bytesPerSecond = double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);

    engine::LogCapture log;
    for (const GameClip& c : {GameClip{"Sound/bgm", 8.0, 16.5}, GameClip{"Sound/button", 0.03, 0.3},
                              GameClip{"Sound/plane", 1.5, 4.0}, GameClip{"Sound/gold1", 0.1, 0.5},
                              GameClip{"Sound/gold2", 0.1, 0.3}}) {
        SCOPED_TRACE(c.path);
        const engine::AudioClip* clip = resources.sound(c.path);
        ASSERT_NE(clip, nullptr);
        Mix_Chunk* chunk = Mix_LoadWAV(clip->file.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const double seconds = chunk->alen / bytesPerSecond;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        Mix_FreeChunk(chunk);

        // And the way the game plays it: no "no clip" or "cannot decode" line.
        auto& source = scene.createObject(c.path)->addComponent<engine::AudioSource>();
        source.clip = c.path;
        source.play();
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    scene.setAudio(nullptr);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
