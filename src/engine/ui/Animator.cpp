/*
 * Plays a named set of tweens by writing interpolated values straight into transforms, canvas
 * groups, images and texts. Starting a state copies its tweens into a running list; each update
 * advances the clock and applies the whole list at that time. At the end the final values are
 * written, the animator goes idle, and only then is the end handler called.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::OutBack: {
            // Halfway, u is -0.5 and the result is 1 - 0.338 + 0.425, about 1.088, already past
            // the target; at t = 1 both terms vanish and leave exactly 1.
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

float AnimatorState::length() const {
    float end = 0.0f;
    // Negative times count as 0, as in apply(). A delay of 0.5 with a duration of 0.25 ends at
    // 0.75.
    for (const auto& t : tweens)
        end = std::max(end, std::max(t.delay, 0.0f) + std::max(t.duration, 0.0f));
    return end;
}

void Animator::addState(std::string name, std::vector<Tween> tweens) {
    for (auto& s : states) {
        if (s.name == name) {
            s.tweens = std::move(tweens);
            return;
        }
    }
    states.push_back(AnimatorState{std::move(name), std::move(tweens)});
}

const AnimatorState* Animator::findState(std::string_view name) const {
    for (const auto& s : states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

bool Animator::play(std::string_view name) {
    const AnimatorState* state = findState(name);
    if (!state) {
        log("Animator on '" + gameObject().name() + "': no state named '" + std::string(name) +
            "'");
        return false;
    }
    mRunning.clear();
    for (const auto& t : state->tweens) {
        if (!resolve(t.target)) {
            log("Animator on '" + gameObject().name() + "', state '" + state->name +
                "': no object at '" + t.target + "'");
        }
        // A copy, so that apply() can fill in its start value without altering the stored state. A
        // tween whose target is missing is kept too, because the path is looked up again on every
        // apply.
        mRunning.push_back(Running{t, false});
    }
    mState = state->name;
    mLength = state->length();
    mTime = 0.0f;
    mPlaying = true;
    // Shows the starting values at once instead of a frame later. A state of length 0 reaches its
    // final values here, but its end event still waits for the next update().
    apply(0.0f);
    return true;
}

void Animator::stop() {
    mPlaying = false;
    mRunning.clear();
    mState.clear();
}

void Animator::update() {
    if (!mPlaying) return;
    mTime += scene().time().deltaTime;
    if (mTime < mLength) {
        apply(mTime);
        return;
    }
    // Uses the length, not the overshot clock, so every tween lands on its end value however long
    // the frame was.
    apply(mLength);
    // Taken before stop() clears it. Stopping comes before the handler, so a state the handler
    // starts is left running.
    std::string ended = std::move(mState);
    stop();
    // The handler may play the next state; copy it so that replacing onEnd there is safe.
    if (onEnd) {
        auto handler = onEnd;
        handler(ended);
    }
}

GameObject* Animator::resolve(const std::string& path) const {
    if (path.empty()) return &gameObject();
    return gameObject().find(path);
}

namespace {

Vec3 currentValue(GameObject& o, TweenProperty p) {
    Transform& tf = o.transform();
    switch (p) {
        case TweenProperty::LocalPosition:
            return tf.localPosition;
        case TweenProperty::LocalScale:
            return tf.localScale;
        case TweenProperty::LocalEuler:
            return tf.localEulerAngles;
        case TweenProperty::Alpha:
            if (auto* g = o.getComponent<CanvasGroup>()) return Vec3(g->alpha, 0.0f, 0.0f);
            if (auto* i = o.getComponent<Image>()) return Vec3(i->color.a, 0.0f, 0.0f);
            if (auto* t = o.getComponent<Text>()) return Vec3(t->color.a, 0.0f, 0.0f);
            return Vec3(1.0f, 0.0f, 0.0f);
    }
    return Vec3(0.0f);
}

void setValue(GameObject& o, TweenProperty p, const Vec3& v) {
    Transform& tf = o.transform();
    switch (p) {
        case TweenProperty::LocalPosition:
            tf.localPosition = v;
            return;
        case TweenProperty::LocalScale:
            tf.localScale = v;
            return;
        case TweenProperty::LocalEuler:
            tf.localEulerAngles = v;
            return;
        case TweenProperty::Alpha:
            if (auto* g = o.getComponent<CanvasGroup>()) {
                g->alpha = v.x;
                return;
            }
            // Without a group, an object with both an image and a text has both faded, though
            // currentValue() reads the image first.
            if (auto* i = o.getComponent<Image>()) i->color.a = v.x;
            if (auto* t = o.getComponent<Text>()) t->color.a = v.x;
            return;
    }
}

}  // namespace

void Animator::apply(float time) {
    // Finished tweens keep writing their end value until the state ends, and where two tweens
    // drive the same property the later one in the list wins.
    for (auto& r : mRunning) {
        const Tween& t = r.tween;
        const float start = std::max(t.delay, 0.0f);
        if (time < start) continue;
        GameObject* target = resolve(t.target);
        if (!target) continue;
        if (!r.begun) {
            r.begun = true;
            // Read once, when the delay has passed, so it picks up what earlier tweens did to the
            // property meanwhile.
            if (t.fromCurrent) r.tween.from = currentValue(*target, t.property);
        }
        // With a delay of 0.5 and a duration of 0.25, time 0.6 gives u = 0.4, which OutQuad turns
        // into 0.64. A duration of 0 jumps to the end.
        const float u = t.duration > 0.0f ? (time - start) / t.duration : 1.0f;
        const float k = u >= 1.0f ? 1.0f : applyEase(t.ease, u);
        setValue(*target, t.property, glm::mix(r.tween.from, t.to, k));
    }
}

}  // namespace engine
