#pragma once

namespace engine {

struct Time {
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;  // a stall never teleports anything

    float deltaTime = 0.0f;    // seconds, this frame, clamped
    double time = 0.0;         // seconds of game time since the scene started
    long frameCount = 0;       // frames run so far (the current frame's number while it runs)
    int targetFrameRate = -1;  // frames per second the platform should aim for; -1: its default
};

}  // namespace engine
