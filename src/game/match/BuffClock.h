#pragma once

namespace game {

// What one frame of the match clock brought about; the match controller turns it into the
// HUD's calls, the box drop and the end of the match.
struct ClockTick {
    bool timeUp = false;  // the clock ran out in this frame: it stands at 0 and nothing else ran
    int warning = 0;      // 1, 2 or 3: the 60-, 30- or 10-second warning is due; 0: none
    bool boxDue = false;  // a box drop is due; the drop timer has started again
    bool scoreBuffEnded = false;
    bool speedBuffEnded = false;
};

// The match time left, the box drop timer and the buffs of the boxes and the adverts.
struct BuffClock {
    static constexpr float kBoxInterval = 50.0f;  // seconds of match time between box drops

    float downTime = 0.0f;  // match time left, seconds
    float boxTime = 0.0f;   // since the last box drop
    bool isSpeedBuff = false;
    float speedBuffTime = 0.0f;  // seconds left
    bool isScoreBuff = false;
    float scoreBuffTime = 0.0f;
    bool isMaxSpeed = false;  // the advert top speed, for the rest of the match

    // A fresh match of this length: no buffs, the drop timer at 0.
    void reset(float matchTime);
    // A buff's time adds up when it is taken again while it runs.
    void addSpeedBuff(float seconds);
    void addScoreBuff(float seconds);
    // One frame of dt seconds. The warnings test the crossing strictly (a frame that lands
    // exactly on 60 or 30 shows none); below 10 seconds the last warning is due every frame.
    ClockTick tick(float dt);
};

}  // namespace game
