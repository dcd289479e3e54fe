#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace platform {

// Plays the engine's audio sources through SDL2_mixer. With no audio device, or muted, it stays
// silent; a clip that is missing or cannot be decoded is logged once and skipped.
class SdlAudio final : public engine::AudioBackend {
  public:
    // Never fails: without a device the result is silent (silent() says so).
    static std::unique_ptr<SdlAudio> open(bool mute);
    // Not open yet: opening the device can take a tenth of a second, so the window asks for it
    // after its first frame with startOpening(). Until the device is open, plays are queued
    // (a newer play or a stop of the same source replaces or drops its entry) and start when it
    // opens; update(), once a frame, takes the opened device over.
    static std::unique_ptr<SdlAudio> deferred(bool mute);
    // Opens the device on a thread of its own; does nothing if it is open or opening already.
    void startOpening();
    // Plays the queue once the device is open (or drops it if there is none).
    void update();
    // Blocks until the device opened or failed to, then update() (tests, shutdown).
    void waitOpen();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(engine::AudioSource& source) override;
    void stop(engine::AudioSource& source) override;

    // Holds every channel where it is (the window went to the background) or lets it go on.
    void pause(bool paused);

    bool silent() const { return !mOpen; }
    bool opening() const { return mOpening; }
    // Asked for before the device opened; plays when it does.
    bool isQueued(const engine::AudioSource& source) const;
    // The source is playing now (tests).
    bool isPlaying(const engine::AudioSource& source) const;

  private:
    SdlAudio() = default;
    // The clip's file, or empty (logged once) when it has none.
    std::string clipFile(engine::AudioSource& source);
    Mix_Chunk* chunk(const std::string& file);
    void start(const engine::AudioSource& source, Mix_Chunk* c, bool loop, float volume);
    void takeOver();

    bool mOpen = false;
    // The opener thread's result, published by mOpenDone.
    bool mOpening = false;
    bool mOpenResult = false;
    std::atomic<bool> mOpenDone{false};
    std::thread mOpener;
    struct Queued {
        const engine::AudioSource* source = nullptr;  // a key only: never read
        std::string file;
        bool loop = false;
        float volume = 1.0f;
    };
    std::vector<Queued> mQueue;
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
