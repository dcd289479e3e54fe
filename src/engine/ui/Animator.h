#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class GameObject;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };

// t in 0..1 to eased progress (OutBack overshoots a little before settling on 1).
float applyEase(Ease ease, float t);

enum class TweenProperty { LocalPosition, LocalScale, LocalEuler, Alpha };

// One property of one object moving from one value to another.
struct Tween {
    std::string target;  // a child path from the animator's object; empty: the object itself
    TweenProperty property = TweenProperty::LocalScale;
    Vec3 from{0.0f};
    Vec3 to{1.0f};  // Alpha uses x: the target's CanvasGroup, else its Image and Text colours
    float duration = 0.25f;  // seconds
    float delay = 0.0f;      // seconds after play(); nothing changes before
    Ease ease = Ease::OutQuad;
    bool fromCurrent = false;  // start from the value the property has when the tween begins
};

struct AnimatorState {
    std::string name;
    std::vector<Tween> tweens;
    // The end of its last tween, seconds.
    float length() const;
};

// Plays named states, each a set of tweens, on the frame time. When a state has run its length
// every tween sits at its final value and onEnd gets the state's name.
class Animator final : public Component {
  public:
    std::vector<AnimatorState> states;
    std::function<void(const std::string& state)> onEnd;

    // Adds a state, or replaces the one with the same name.
    void addState(std::string name, std::vector<Tween> tweens);
    const AnimatorState* findState(std::string_view name) const;

    // Starts the state from its beginning, dropping any state that was playing (no end event for
    // it). An unknown name logs and changes nothing; false then.
    bool play(std::string_view name);
    // Leaves every value where it is, without an end event.
    void stop();
    bool isPlaying() const { return mPlaying; }
    // The state playing, empty when idle.
    const std::string& currentState() const { return mState; }

    void update() override;

  private:
    struct Running {
        Tween tween;
        bool begun = false;
    };
    void apply(float time);
    GameObject* resolve(const std::string& path) const;

    std::vector<Running> mRunning;
    std::string mState;
    float mTime = 0.0f;
    float mLength = 0.0f;
    bool mPlaying = false;
};

}  // namespace engine
