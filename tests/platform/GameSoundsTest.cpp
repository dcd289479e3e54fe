#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

    std::vector<GameClip> clips{
        GameClip{"Sound/bgm", 8.0, 16.5}, GameClip{"Sound/button", 0.03, 0.3},
        GameClip{"Sound/plane", 1.5, 4.0}, GameClip{"Sound/gold1", 0.1, 0.5},
        GameClip{"Sound/gold2", 0.1, 0.3}};
    // The hero's swallow and level-up sets, six pitched files each: a plop short enough to
    // rattle, a crash, a gulp and a fanfare that end before the next of their kind.
    struct Set {
        const char* name;
        double minSeconds, maxSeconds;
    };
    std::vector<std::string> paths;
    std::vector<Set> sets{{"swallow_small", 0.05, 0.2},
                          {"swallow_big", 0.2, 0.6},
                          {"swallow_hole", 0.3, 0.8},
                          {"level_up", 0.3, 0.7}};
    for (const Set& set : sets)
        for (int k = 0; k < 6; ++k)
            paths.push_back("Sound/" + std::string(set.name) + "_" + std::to_string(k));
    for (size_t i = 0; i < paths.size(); ++i)
        clips.push_back(GameClip{paths[i].c_str(), sets[i / 6].minSeconds, sets[i / 6].maxSeconds});

    engine::LogCapture log;
    for (const GameClip& c : clips) {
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
