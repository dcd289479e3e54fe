/*
 * Counts one match down: reset starts it, the add calls extend the buffs, and tick moves all
 * timers on by one frame. What happened is told only in the returned ClockTick, so the caller must
 * act on it in that frame.
 */
#include "game/match/BuffClock.h"

namespace game {

void BuffClock::reset(float matchTime) {
    downTime = matchTime;
    boxTime = 0.0f;
    isSpeedBuff = false;
    speedBuffTime = 0.0f;
    isScoreBuff = false;
    scoreBuffTime = 0.0f;
    isMaxSpeed = false;
}

void BuffClock::addSpeedBuff(float seconds) {
    isSpeedBuff = true;
    speedBuffTime += seconds;
}

void BuffClock::addScoreBuff(float seconds) {
    isScoreBuff = true;
    scoreBuffTime += seconds;
}

ClockTick BuffClock::tick(float dt) {
    ClockTick t;
    const float previous = downTime;
    downTime = previous - dt;
    // Written as a negation so that a NaN time also ends the match.
    if (!(downTime > 0.0f)) {
        downTime = 0.0f;
        t.timeUp = true;
        return t;
    }
    // A frame from 60.01 to 59.99 gives warning 1; the next one starts below 60, so it does not
    // repeat.
    if (previous > 60.0f && downTime < 60.0f) {
        t.warning = 1;
    } else if (previous > 30.0f && downTime < 30.0f) {
        t.warning = 2;
    } else if (downTime < 10.0f) {
        t.warning = 3;
    }
    boxTime += dt;
    if (boxTime >= kBoxInterval) {
        // The lateness of the frame that crossed the interval is not carried over.
        boxTime = 0.0f;
        t.boxDue = true;
    }
    if (isScoreBuff) {
        scoreBuffTime -= dt;
        if (!(scoreBuffTime > 0.0f)) {
            scoreBuffTime = 0.0f;
            isScoreBuff = false;
            t.scoreBuffEnded = true;
        }
    }
    if (isSpeedBuff) {
        speedBuffTime -= dt;
        if (!(speedBuffTime > 0.0f)) {
            speedBuffTime = 0.0f;
            isSpeedBuff = false;
            t.speedBuffEnded = true;
        }
    }
    return t;
}

}  // namespace game
