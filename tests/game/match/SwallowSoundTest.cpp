#include <string>
#include <vector>

#include "LogicFixture.h"
#include "engine/Audio.h"
#include "engine/Resources.h"
#include "game/actors/Hole.h"
#include "game/screens/AudioPlayer.h"

using game::AudioPlayer;
using game::Hole;
using testing_support::LogicFixture;

namespace {

int plays(const std::vector<engine::AudioSource*>& voices) {
    int n = 0;
    for (const auto* v : voices)
        n += v->playCount();
    return n;
}

// The voice of a set that played last, by clip; empty when none played.
std::string lastClip(const std::vector<engine::AudioSource*>& voices, int before) {
    return plays(voices) > before ? voices[static_cast<size_t>(before) % voices.size()]->clip : "";
}

// A player on a bare scene with voices of its own, for the pacing alone.
struct Pacing : ::testing::Test {
    engine::Scene scene;
    AudioPlayer* player = nullptr;
    void SetUp() override {
        engine::GameObject* root = scene.createObject("Audio");
        player = &root->addComponent<AudioPlayer>();
        auto voice = [&] {
            return &scene.createObject("v", root)->addComponent<engine::AudioSource>();
        };
        for (int i = 0; i < 3; ++i) {
            player->swallowSmall.push_back(voice());
            player->swallowBig.push_back(voice());
        }
        player->swallowHole = voice();
        player->levelUp = voice();
        scene.runFrame(1.0f);  // game time starts away from zero
    }
};

}  // namespace

TEST(SwallowPitch, RisesWithTheHerosLevelOverTheWholeSet) {
    EXPECT_EQ(AudioPlayer::clipFor("swallow_small", 1), "Sound/swallow_small_0");
    EXPECT_EQ(AudioPlayer::clipFor("swallow_small", 5), "Sound/swallow_small_1");
    EXPECT_EQ(AudioPlayer::clipFor("level_up", Hole::kMaxLevel), "Sound/level_up_5");
    // Out-of-range levels (a record edited by hand) stay inside the set.
    EXPECT_EQ(AudioPlayer::pitchStep(0), 0);
    EXPECT_EQ(AudioPlayer::pitchStep(1000), AudioPlayer::kPitchSteps - 1);
    int last = 0;
    for (int level = 1; level <= Hole::kMaxLevel; ++level) {
        const int step = AudioPlayer::pitchStep(level);
        EXPECT_GE(step, last) << level;
        last = step;
    }
    EXPECT_EQ(last, AudioPlayer::kPitchSteps - 1);
}

TEST(SwallowPitch, EveryVariantIsAnAssetOfTheGame) {
    engine::Resources res(engine::Resources::defaultRoot());
    for (const char* set : {"swallow_small", "swallow_big", "swallow_hole", "level_up"}) {
        for (int level = 1; level <= Hole::kMaxLevel; level += AudioPlayer::kLevelsPerStep) {
            const std::string clip = AudioPlayer::clipFor(set, level);
            EXPECT_NE(res.sound(clip), nullptr) << clip;
        }
    }
}

TEST_F(Pacing, ABurstOfSmallSwallowsRattlesAtTheMinimumGap) {
    // One small swallow every frame for a second: a plop at most every kSmallGap.
    for (int i = 0; i < 60; ++i) {
        player->playSwallow(1, 3);
        scene.runFrame(1.0f / 60.0f);
    }
    const int n = plays(player->swallowSmall);
    EXPECT_LE(n, static_cast<int>(1.0 / AudioPlayer::kSmallGap) + 1);
    EXPECT_GE(n, static_cast<int>(1.0 / AudioPlayer::kSmallGap) - 2);
    // The voices take turns, so each plop rings out.
    for (const auto* v : player->swallowSmall)
        EXPECT_GE(v->playCount(), n / 3);
}

TEST_F(Pacing, ABigSwallowPlaysOverPlopsAndCoversTheNextOnes) {
    player->playSwallow(1, 1);
    player->playSwallow(AudioPlayer::kBigMass, 1);  // same moment: the crash is not held back
    player->playSwallow(1, 1);                      // but the plops right after it are
    EXPECT_EQ(plays(player->swallowBig), 1);
    EXPECT_EQ(plays(player->swallowSmall), 1);
    player->playSwallow(AudioPlayer::kBigMass + 5, 1);
    EXPECT_EQ(plays(player->swallowBig), 1);
    scene.runFrame(static_cast<float>(AudioPlayer::kBigGap) + 0.01f);
    player->playSwallow(AudioPlayer::kBigMass + 5, 1);
    player->playSwallowHole(1);
    player->playSwallowHole(1);
    player->playLevelUp(2);
    player->playLevelUp(3);
    EXPECT_EQ(plays(player->swallowBig), 2);
    EXPECT_EQ(player->swallowHole->playCount(), 1);
    EXPECT_EQ(player->levelUp->playCount(), 1);
}

namespace {

// The real scene: the hero, the bots and a city of a small house and one big block.
struct SwallowSound : LogicFixture {
    void SetUp() override {
        LogicFixture::SetUp();
        // The big block is 6 x 6 (mass 8): a building going down.
        writeMap(houses(1, R"(,{"name":"house","position":{"x":0,"y":0,"z":-10},)"
                           R"("scale":{"x":3,"y":1,"z":3}})"));
        build();
        startMatch(1);
        runUntilStarted();
        auto hs = logic().getHoles();
        for (size_t i = 0; i < hs.size(); ++i) {
            const float a = 2.0f * engine::kPi * static_cast<float>(i) / 10.0f;
            hs[i]->transform().localPosition = {30.0f * std::sin(a), 0.01f, 30.0f * std::cos(a)};
            hs[i]->setDir({0, 0, 0});
        }
        still();
    }
    AudioPlayer& audio() { return *refs.audioPlayer; }
    Hole& hole(int i) { return *logic().getHoles()[static_cast<size_t>(i)]; }
    void place(Hole& h, float x, float z) { h.transform().localPosition = {x, 0.01f, z}; }
    void still(int n = 12) {
        for (int i = 0; i < n; ++i)
            frame(0.0f);
    }
};

}  // namespace

TEST_F(SwallowSound, OnlyTheHerosSwallowsAreHeardAtTheHerosPitch) {
    // A bot eats the small house: silence.
    Hole& bot = hole(3);
    bot.setLevel(2);
    still();
    place(bot, -45.0f, -45.0f);
    still(1);
    EXPECT_EQ(logic().getBuildingsSwallowed(), 1);
    EXPECT_EQ(plays(audio().swallowSmall) + plays(audio().swallowBig), 0);

    // The hero, at level 9, eats the big block: the crash at the third pitch.
    hole(0).setLevel(9);
    still();
    const int big = plays(audio().swallowBig);
    place(hole(0), 0.0f, -10.0f);
    still(1);
    EXPECT_EQ(logic().getBuildingsSwallowed(), 2);
    EXPECT_EQ(plays(audio().swallowBig), big + 1);
    EXPECT_EQ(lastClip(audio().swallowBig, big), "Sound/swallow_big_2");
    EXPECT_EQ(plays(audio().swallowSmall), 0);
}

TEST_F(SwallowSound, TheHeroSwallowingAHoleAndGrowingIsHeardButABotsIsNot) {
    // A bot eating a bot: no sound.
    hole(5).setLevel(6);
    hole(6).setLevel(2);
    still();
    place(hole(5), 20.0f, 20.0f);
    place(hole(6), 20.3f, 20.0f);
    still(1);
    ASSERT_FALSE(hole(6).isActive());
    EXPECT_EQ(audio().swallowHole->playCount(), 0);
    const int levelUps = audio().levelUp->playCount();
    EXPECT_EQ(levelUps, 0) << "bots grew, the hero did not";

    // The hero at level 10 eats a level-2 bot: the gulp at the hero's pitch, and the growth.
    hole(0).setLevel(10);
    frame(0.1f);
    hole(0).setDir({0, 0, 0});
    EXPECT_EQ(audio().levelUp->playCount(), 1);
    EXPECT_EQ(audio().levelUp->clip, "Sound/level_up_2");
    hole(2).setLevel(2);
    still();
    place(hole(2), hole(0).transform().localPosition.x + 0.3f, hole(0).transform().localPosition.z);
    still(1);
    ASSERT_FALSE(hole(2).isActive());
    EXPECT_EQ(audio().swallowHole->playCount(), 1);
    EXPECT_EQ(audio().swallowHole->clip, "Sound/swallow_hole_2");
}
