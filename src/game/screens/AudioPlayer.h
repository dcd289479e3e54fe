#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

// Holds the game's sound sources and plays them on request, as the settings allow: music off
// stops the music at once, sounds off silences the effects. Every effect goes through here, so
// that one switch silences them all.
class AudioPlayer final : public engine::Component {
  public:
    // Each swallow and level-up sound comes in this many pitched files ("Sound/swallow_small_0"
    // to "_5"), a step up for every few levels of the hero.
    static constexpr int kPitchSteps = 6;
    static constexpr int kLevelsPerStep = 4;
    // A thing at least this heavy is a building going down; lighter ones plop.
    static constexpr int kBigMass = 8;
    // Pacing, in seconds of game time: a burst of small swallows rattles at this rate at most,
    // and a big one, another hole or a level-up waits this long after its own last play.
    static constexpr double kSmallGap = 0.075;
    static constexpr double kBigGap = 0.15;
    static constexpr double kHoleGap = 0.1;
    static constexpr double kLevelUpGap = 0.25;

    engine::AudioSource* bgm = nullptr;
    engine::AudioSource* button = nullptr;
    engine::AudioSource* plane = nullptr;
    engine::AudioSource* gold1 = nullptr;
    engine::AudioSource* gold2 = nullptr;
    // Voices taken in turn, so that a sound still ringing is not cut off by the next one.
    std::vector<engine::AudioSource*> swallowSmall;
    std::vector<engine::AudioSource*> swallowBig;
    engine::AudioSource* swallowHole = nullptr;
    engine::AudioSource* levelUp = nullptr;

    void awake() override;
    // Follows the settings in effect now.
    void applySettings();
    bool musicPlaying() const { return mMusicPlaying; }

    void playPlane();
    void playButton();
    void playGold1();
    void playGold2();

    // The hero's events (bots are silent): something of this mass fell into the hero at this
    // level; the hero swallowed another hole; the hero reached a new level.
    void playSwallow(int mass, int level);
    void playSwallowHole(int level);
    void playLevelUp(int level);

    // The pitched variant a level plays, 0 .. kPitchSteps - 1.
    static int pitchStep(int level);
    // The clip of a set ("swallow_small") at a level.
    static std::string clipFor(const std::string& set, int level);

  private:
    void playEffect(engine::AudioSource* source);

    bool mMusicPlaying = false;
    bool mSounds = true;
    // True, and the time noted, when at least gap seconds passed since last.
    bool due(double& last, double gap);
    void playVoice(std::vector<engine::AudioSource*>& voices, std::size_t& next,
                   const std::string& set, int level);

    double mLastSmall = -1.0e9;
    double mLastBig = -1.0e9;
    double mLastHole = -1.0e9;
    double mLastLevelUp = -1.0e9;
    std::size_t mNextSmall = 0;
    std::size_t mNextBig = 0;
};

}  // namespace game
