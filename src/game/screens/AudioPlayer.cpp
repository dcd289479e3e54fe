/*
 * Turns game events into sounds, with rate limits and a pitch chosen by level. A swallow, hole or
 * level-up call first passes due(), then gets its clip name from clipFor(), and like the button
 * and gold sounds ends in playEffect(), where the sound setting is checked. applySettings() must
 * run again after a settings change, since the flags are cached.
 */
#include "game/screens/AudioPlayer.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Scene.h"
#include "game/data/Settings.h"

namespace game {

void AudioPlayer::awake() {
    applySettings();
}

void AudioPlayer::applySettings() {
    const Settings& s = Settings::getInstance();
    mSounds = s.sounds();
    // Without a bgm source the flag stays as it was, so a later call can still start the music.
    if (s.music() == mMusicPlaying || !bgm) return;
    mMusicPlaying = s.music();
    if (mMusicPlaying) {
        bgm->play();
    } else {
        bgm->stop();
    }
}

void AudioPlayer::playEffect(engine::AudioSource* source) {
    if (source && mSounds) source->play();
}

void AudioPlayer::playPlane() {
    playEffect(plane);
}
void AudioPlayer::playButton() {
    playEffect(button);
}
void AudioPlayer::playGold1() {
    playEffect(gold1);
}
void AudioPlayer::playGold2() {
    playEffect(gold2);
}

int AudioPlayer::pitchStep(int level) {
    // Levels 1 to 4 give 0, level 5 gives 1, and from level 21 on the result stays at 5.
    return std::clamp((level - 1) / kLevelsPerStep, 0, kPitchSteps - 1);
}

std::string AudioPlayer::clipFor(const std::string& set, int level) {
    return "Sound/" + set + "_" + std::to_string(pitchStep(level));
}

bool AudioPlayer::due(double& last, double gap) {
    const double now = scene().time().time;
    if (now - last < gap) return false;
    last = now;
    return true;
}

void AudioPlayer::playVoice(std::vector<engine::AudioSource*>& voices, std::size_t& next,
                            const std::string& set, int level) {
    if (voices.empty()) return;
    // The turn moves on even past a null slot, so one missing voice does not hold up the rest.
    engine::AudioSource* voice = voices[next % voices.size()];
    next = (next + 1) % voices.size();
    if (!voice) return;
    voice->clip = clipFor(set, level);
    playEffect(voice);
}

void AudioPlayer::playSwallow(int mass, int level) {
    if (mass >= kBigMass) {
        if (!due(mLastBig, kBigGap)) return;
        // A crash covers the plops around it.
        mLastSmall = mLastBig;
        playVoice(swallowBig, mNextBig, "swallow_big", level);
        return;
    }
    if (!due(mLastSmall, kSmallGap)) return;
    playVoice(swallowSmall, mNextSmall, "swallow_small", level);
}

void AudioPlayer::playSwallowHole(int level) {
    if (!due(mLastHole, kHoleGap) || !swallowHole) return;
    swallowHole->clip = clipFor("swallow_hole", level);
    playEffect(swallowHole);
}

void AudioPlayer::playLevelUp(int level) {
    if (!due(mLastLevelUp, kLevelUpGap) || !levelUp) return;
    levelUp->clip = clipFor("level_up", level);
    playEffect(levelUp);
}

}  // namespace game
