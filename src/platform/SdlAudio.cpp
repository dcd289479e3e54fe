/*
 * Opens the mixer either at once or on a worker thread, and gives each playing source a channel.
 * While the opening is pending, plays wait in mQueue and a pause is just remembered; takeOver then
 * joins the worker, copies its result and starts the queue. Of the object's members the worker
 * writes just mOpenResult and mOpenDone, so the rest needs no lock but belongs to the calling
 * thread. A deferred object needs startOpening, and then update or play to notice that the device
 * is ready.
 */
#include "platform/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace platform {

namespace {
constexpr int kChannels = 16;

// A failed step undoes the audio subsystem it had started, so after false the destructor has
// nothing to close.
bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log(std::string("sound: no audio (") + SDL_GetError() + "); playing silently");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log(std::string("sound: no audio device (") + Mix_GetError() +
                    "); playing silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // This is also the limit on sounds at once: start drops a play that finds no free channel.
    Mix_AllocateChannels(kChannels);
    return true;
}
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(bool mute) {
    std::unique_ptr<SdlAudio> a(new SdlAudio());
    if (!mute) a->mOpen = openDevice();
    return a;
}

std::unique_ptr<SdlAudio> SdlAudio::deferred(bool mute) {
    std::unique_ptr<SdlAudio> a(new SdlAudio());
    // mOpening without a joinable thread means that opening is wanted but not yet begun.
    a->mOpening = !mute;
    return a;
}

void SdlAudio::startOpening() {
    // mOpening is false when muted or already settled; a joinable thread means that the opening is
    // under way.
    if (!mOpening || mOpener.joinable()) return;
#ifdef __EMSCRIPTEN__
    // No threads in the browser build; opening WebAudio does not block there anyway.
    mOpenResult = openDevice();
    // The release store pairs with the acquire load in update, so whoever sees true also sees the
    // finished mOpenResult.
    mOpenDone.store(true, std::memory_order_release);
    takeOver();
#else
    mOpener = std::thread([this] {
        mOpenResult = openDevice();
        // SDL keeps its error text per thread and frees it only for threads it made itself.
        SDL_TLSCleanup();
        mOpenDone.store(true, std::memory_order_release);
    });
#endif
}

void SdlAudio::update() {
    // The flag is the worker's last step, so the join in takeOver hardly waits and the frame is
    // not held up.
    if (mOpening && mOpener.joinable() && mOpenDone.load(std::memory_order_acquire)) takeOver();
}

void SdlAudio::waitOpen() {
    if (!mOpening) return;
    startOpening();
    if (mOpener.joinable()) mOpener.join();
    // The browser build has already taken over inside startOpening, so mOpening is tested again.
    if (mOpening) takeOver();
}

void SdlAudio::takeOver() {
    if (mOpener.joinable()) mOpener.join();
    mOpening = false;
    mOpen = mOpenResult;
    // The queue is emptied before the result is looked at, so entries are dropped when there is no
    // device. Each entry carries the loop and volume it had when play was called.
    std::vector<Queued> queue = std::move(mQueue);
    mQueue.clear();
    if (!mOpen) return;
    for (const Queued& q : queue) {
        if (Mix_Chunk* c = chunk(q.file)) start(*q.source, c, q.loop, q.volume);
    }
    // After the queue: a channel started later would not be held.
    if (mPaused) Mix_Pause(-1);
}

SdlAudio::~SdlAudio() {
    // The worker writes to this object, and destroying a joinable std::thread would end the
    // program, so it is joined before anything else.
    if (mOpener.joinable()) mOpener.join();
    mOpen = mOpen || (mOpening && mOpenResult);  // opened but never taken over: close it
    if (!mOpen) return;
    // Channels stop before their chunks are freed, and the chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [file, c] : mChunks)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::clipFile(engine::AudioSource& source) {
    const engine::AudioClip* clip = source.scene().resources().sound(source.clip);
    if (!clip) {
        // insert reports true just the first time a name is added, which keeps a repeated play
        // from filling the log.
        if (mReported.insert(source.clip).second)
            engine::log("sound: no clip '" + source.clip + "'; it stays silent");
        return {};
    }
    return clip->file.string();
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    if (file.empty()) return nullptr;
    auto it = mChunks.find(file);
    if (it != mChunks.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c)
        engine::log("sound: cannot decode " + file + " (" + Mix_GetError() + "); it stays silent");
    // A failed load is stored too, as null, so a broken file is neither read nor logged again.
    mChunks.emplace(file, c);
    return c;
}

void SdlAudio::play(engine::AudioSource& source) {
    // Takes over a device that has opened since the last frame, so this play goes to a channel and
    // not into a queue that has already been emptied.
    update();
    if (source.clip.empty()) return;
    if (mOpening) {
        std::string file = clipFile(source);
        // Removes the source's earlier entry, so that a source has at most one in the queue.
        stop(source);
        if (!file.empty())
            mQueue.push_back(Queued{&source, std::move(file), source.loop, source.volume});
        return;
    }
    if (!mOpen) return;
    Mix_Chunk* c = chunk(clipFile(source));
    if (!c) return;
    stop(source);  // from the start, not a second overlapping copy
    start(source, c, source.loop, source.volume);
}

void SdlAudio::start(const engine::AudioSource& source, Mix_Chunk* c, bool loop, float volume) {
    // The first -1 asks for any free channel; a loop count of -1 repeats without end and 0 plays
    // once.
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: drop this one
    // Clamped first, since the mixer reads a negative volume as a query; 0.5 becomes 64 of 128.
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    mPlaying[&source] = Playing{channel, c};
}

bool SdlAudio::isQueued(const engine::AudioSource& source) const {
    for (const Queued& q : mQueue)
        if (q.source == &source) return true;
    return false;
}

void SdlAudio::stop(engine::AudioSource& source) {
    // Covers a play that has not reached a channel yet; the rest of the method deals with one that
    // has.
    std::erase_if(mQueue, [&](const Queued& q) { return q.source == &source; });
    auto it = mPlaying.find(&source);
    if (it == mPlaying.end()) return;
    // The channel may have finished and gone to another source meanwhile.
    if (mOpen && Mix_Playing(it->second.channel) &&
        Mix_GetChunk(it->second.channel) == it->second.chunk)
        Mix_HaltChannel(it->second.channel);
    mPlaying.erase(it);
}

void SdlAudio::pause(bool paused) {
    if (mOpening) {
        mPaused = paused;  // applied when the device opens
        return;
    }
    // Repeated calls with the same state end here and do not reach the mixer.
    if (!mOpen || paused == mPaused) return;
    mPaused = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

// A sound that ends by itself leaves its entry in mPlaying, so the channel must still be active
// and hold the same chunk.
bool SdlAudio::isPlaying(const engine::AudioSource& source) const {
    auto it = mPlaying.find(&source);
    return mOpen && it != mPlaying.end() && Mix_Playing(it->second.channel) &&
           Mix_GetChunk(it->second.channel) == it->second.chunk;
}

}  // namespace platform
