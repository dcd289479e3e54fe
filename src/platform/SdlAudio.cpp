#include "platform/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace platform {

namespace {
constexpr int kChannels = 16;
}

std::unique_ptr<SdlAudio> SdlAudio::open(bool mute) {
    std::unique_ptr<SdlAudio> a(new SdlAudio());
    if (mute) return a;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log(std::string("sound: no audio (") + SDL_GetError() + "); playing silently");
        return a;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log(std::string("sound: no audio device (") + Mix_GetError() +
                    "); playing silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return a;
    }
    Mix_AllocateChannels(kChannels);
    a->mOpen = true;
    return a;
}

SdlAudio::~SdlAudio() {
    if (!mOpen) return;
    Mix_HaltChannel(-1);
    for (auto& [file, c] : mChunks)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(engine::AudioSource& source) {
    const engine::AudioClip* clip = source.scene().resources().sound(source.clip);
    if (!clip) {
        if (mReported.insert(source.clip).second)
            engine::log("sound: no clip '" + source.clip + "'; it stays silent");
        return nullptr;
    }
    const std::string file = clip->file.string();
    auto it = mChunks.find(file);
    if (it != mChunks.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c)
        engine::log("sound: cannot decode " + file + " (" + Mix_GetError() + "); it stays silent");
    mChunks.emplace(file, c);
    return c;
}

void SdlAudio::play(engine::AudioSource& source) {
    if (!mOpen || source.clip.empty()) return;
    Mix_Chunk* c = chunk(source);
    if (!c) return;
    stop(source);  // from the start, not a second overlapping copy
    const int channel = Mix_PlayChannel(-1, c, source.loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: drop this one
    Mix_Volume(channel, static_cast<int>(
                            std::lround(std::clamp(source.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    mPlaying[&source] = Playing{channel, c};
}

void SdlAudio::stop(engine::AudioSource& source) {
    auto it = mPlaying.find(&source);
    if (it == mPlaying.end()) return;
    // The channel may have finished and gone to another source meanwhile.
    if (mOpen && Mix_Playing(it->second.channel) &&
        Mix_GetChunk(it->second.channel) == it->second.chunk)
        Mix_HaltChannel(it->second.channel);
    mPlaying.erase(it);
}

void SdlAudio::pause(bool paused) {
    if (!mOpen || paused == mPaused) return;
    mPaused = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

bool SdlAudio::isPlaying(const engine::AudioSource& source) const {
    auto it = mPlaying.find(&source);
    return mOpen && it != mPlaying.end() && Mix_Playing(it->second.channel) &&
           Mix_GetChunk(it->second.channel) == it->second.chunk;
}

}  // namespace platform
