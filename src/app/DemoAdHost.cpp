/*
 * Takes advert requests by method name, shows a placeholder over the game and reports how it
 * ended. attachDemoAdHost has to run first: it builds the overlay hidden, fills in the pointers
 * the other methods use and registers the component as the scene's host. A request then goes
 * through call, which filters it, to showAdvert; update counts the time down, and the timer and
 * the close button both end in finish. Whether an advert is up is kept only in the overlay's
 * active flag.
 */
#include "app/DemoAdHost.h"

#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/UiKit.h"
#include "game/sdk/AdType.h"
#include "game/sdk/JaveInterface.h"

namespace app {

namespace ui = game::ui;

namespace {

// Gives the log form of a request: arguments 1 and 2 read as "name(1, 2)", and none at all as
// "name()".
std::string describe(std::string_view method, const std::vector<int>& args) {
    std::string s(method);
    s += "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) s += ", ";
        s += std::to_string(args[i]);
    }
    return s + ")";
}

}  // namespace

DemoAdHost::~DemoAdHost() {
    // Clears the scene's host only if attachDemoAdHost registered this object; the scene would
    // otherwise keep a pointer to a destroyed one.
    if (mAttached) scene().host().setHost(nullptr);
}

bool DemoAdHost::showing() const {
    // Before the overlay is built this is false, so update and finish do nothing then.
    return overlay && overlay->activeSelf();
}

void DemoAdHost::call(std::string_view method, const std::vector<int>& args) {
    using game::JaveInterface;
    if (method == JaveInterface::kBannerMethod || method == JaveInterface::kNativeMethod) {
        engine::log("demo advert host: " + describe(method, args));
        return;
    }
    if (method != JaveInterface::kRewardMethod) {
        engine::log("demo advert host: unknown method " + describe(method, args) + " ignored");
        return;
    }
    // The size is tested first, so args[0] is never read from an empty list. The second argument
    // must be there, but its value has no part in the choice.
    if (args.size() != 2 ||
        (args[0] != game::Type_InterstitialAd && args[0] != game::Type_RewardVideoAd)) {
        engine::log("demo advert host: unexpected arguments " + describe(method, args) +
                    " ignored");
        return;
    }
    const bool rewarded = args[0] == game::Type_RewardVideoAd;
    if (showing() && !rewarded) {
        // An interstitial never interrupts the advert on screen, which may owe a reward.
        engine::log("demo advert host: an advert is already showing; interstitial skipped");
        return;
    }
    // A rewarded request while one shows starts over: the bridge now waits for the new one.
    showAdvert(rewarded);
}

// mRewarded and mRemaining are set before the texts are refreshed, because the caption depends on
// the one and the countdown on the other.
void DemoAdHost::showAdvert(bool rewarded) {
    mRewarded = rewarded;
    mRemaining = kSeconds;
    mShownFrame = scene().time().frameCount;
    // Read before the overlay is switched on: an advert that replaces another must not report
    // onCover(true) a second time, as finish reports false only once.
    const bool wasShowing = showing();
    applyTexts();
    refreshCountdown();
    overlay->setActive(true);
    if (!wasShowing && onCover) onCover(true);
    engine::log(std::string("demo advert host: ") + (rewarded ? "rewarded" : "interstitial") +
                " advert shown");
}

void DemoAdHost::update() {
    if (!showing()) return;
    // The frame of the request does not count: the advert runs for kSeconds of frames after it.
    if (scene().time().frameCount == mShownFrame) return;
    mRemaining -= scene().time().deltaTime;
    if (mRemaining <= 0.0f) {
        // Keeps remaining() from going below zero after a frame longer than the time left.
        mRemaining = 0.0f;
        finish(true);
        return;
    }
    refreshCountdown();
}

void DemoAdHost::applyTexts() {
    const game::TextCfg& text = game::Texts::current();
    // The pointers are checked because they are null until attachDemoAdHost has filled them.
    if (caption) caption->text = mRewarded ? text.ad_rewardedCaption : text.ad_interstitialCaption;
    if (picture) picture->text = text.ad_picture;
    if (note) note->text = text.ad_note;
}

void DemoAdHost::refreshCountdown() {
    // Rounded up: 4.2 seconds left shows 5. The last second shows 1 until the advert ends, and 0
    // is never shown, since update calls finish instead.
    countdown->text = std::to_string(static_cast<int>(std::ceil(mRemaining)));
}

void DemoAdHost::finish(bool watched) {
    // A repeated call does nothing, so one advert gives at most one answer.
    if (!showing()) return;
    overlay->setActive(false);
    if (onCover) onCover(false);
    engine::log(std::string("demo advert host: advert ") +
                (watched ? "watched to the end" : "closed early"));
    if (mRewarded)
        scene().host().sendMessage(receiver, game::JaveInterface::kCallbackMethod,
                                   watched ? "1" : "0");
    mRewarded = false;
}

DemoAdHost& attachDemoAdHost(engine::Scene& scene, std::string receiver) {
    engine::GameObject* root = scene.createObject("DemoAdHost");
    root->addComponent<engine::Canvas>().sortOrder = DemoAdHost::kSortOrder;
    auto& host = root->addComponent<DemoAdHost>();
    host.receiver = std::move(receiver);

    // Everything visible hangs below this node, so switching it off hides the advert while the
    // host component stays on the root.
    engine::GameObject* overlay = ui::node(scene, root, "Overlay");
    // Far larger than the canvas, so that it darkens and blocks a screen of any shape.
    ui::image(scene, overlay, "Dim", {0, 0}, {8000, 8000}, ui::rgb(0, 0, 0, 0.85f), true);
    engine::GameObject* card = ui::node(scene, overlay, "Card", {0, 20});
    ui::image(scene, card, "Bg", {0, 0}, {600, 800}, ui::rgb(28, 34, 60), true);
    ui::image(scene, card, "Picture", {0, 90}, {480, 420}, ui::rgb(255, 176, 40), true);
    host.picture = ui::text(scene, card, "Ad", {0, 90}, "", 200, ui::rgb(40, 28, 10),
                            engine::TextAlign::Center, {480, 300});
    host.caption = ui::text(scene, card, "Caption", {0, -210}, "", 34, ui::rgb(235, 240, 255),
                            engine::TextAlign::Center, {560, 60});
    host.note = ui::text(scene, card, "Note", {0, -290}, "", 28, ui::rgb(150, 160, 190),
                         engine::TextAlign::Center, {560, 50});

    // The close button's position with x negated, (-300, 580), which puts the countdown in the
    // opposite top corner.
    engine::GameObject* timer = ui::node(
        scene, overlay, "Countdown", {-DemoAdHost::kClosePosition.x, DemoAdHost::kClosePosition.y});
    ui::image(scene, timer, "Bg", {0, 0}, DemoAdHost::kCloseSize, ui::rgb(60, 70, 100), true);
    host.countdown = ui::text(scene, timer, "Seconds", {0, 0}, "", 44, ui::rgb(255, 255, 255),
                              engine::TextAlign::Center, DemoAdHost::kCloseSize);

    engine::Image* closeBg = ui::image(scene, overlay, "Close", DemoAdHost::kClosePosition,
                                       DemoAdHost::kCloseSize, ui::rgb(220, 60, 60), true);
    ui::text(scene, &closeBg->gameObject(), "X", {0, 0}, "X", 48, ui::rgb(255, 255, 255),
             engine::TextAlign::Center, DemoAdHost::kCloseSize);
    host.close = &closeBg->gameObject().addComponent<engine::Button>();
    DemoAdHost* self = &host;
    // A click counts as closing early, even in the last second.
    host.close->onClick = [self] { self->finish(false); };

    overlay->setActive(false);
    host.overlay = overlay;
    host.applyTexts();
    // Registered once the pointers are set, since showAdvert and refreshCountdown use overlay and
    // countdown without a check.
    scene.host().setHost(&host);
    host.mAttached = true;
    return host;
}

}  // namespace app
