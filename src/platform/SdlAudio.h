#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace platform {

// Plays the engine's audio sources through SDL2_mixer. With no audio device, or muted, it stays
// silent; a clip that is missing or cannot be decoded is logged once and skipped.
class SdlAudio final : public engine::AudioBackend {
  public:
    // Never fails: without a device the result is silent (silent() says so).
    static std::unique_ptr<SdlAudio> open(bool mute);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(engine::AudioSource& source) override;
    void stop(engine::AudioSource& source) override;

    // Holds every channel where it is (the window went to the background) or lets it go on.
    void pause(bool paused);

    bool silent() const { return !mOpen; }
    // The source is playing now (tests).
    bool isPlaying(const engine::AudioSource& source) const;

  private:
    SdlAudio() = default;
    Mix_Chunk* chunk(engine::AudioSource& source);

    bool mOpen = false;
    bool mPaused = false;
    std::map<std::string, Mix_Chunk*> mChunks;  // by resolved file; null: could not load
    std::set<std::string> mReported;
    struct Playing {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
    };
    std::map<const engine::AudioSource*, Playing> mPlaying;
};

}  // namespace platform
