#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/GameScene.h"
#include "game/scene/ScreenKit.h"
#include "game/scene/UiKit.h"
#include "game/screens/Caption.h"
#include "game/sdk/JaveInterface.h"
#include "game/sdk/NativeAd.h"

namespace game {

namespace {
constexpr int kFrameCount = 3;  // assets/Ad/native_0 ... native_2 (tools/gen_ad_frames.py)
// 1.8 times its pictures (340 x 100), their shape kept.
constexpr engine::Vec2 kPanelSize{612, 180};
// At the bottom of the canvas, just above the strip the frame-rate label keeps.
constexpr engine::Vec2 kPanelPos{0, kit::kFpsStripTop + kPanelSize.y / 2};
}  // namespace

void buildSdk(engine::Scene& scene, GameSceneRefs& refs, bool nativeAdPlaceholder) {
    refs.jave = &scene.createObject(kAdBridgeObjectName)->addComponent<JaveInterface>();
    // Without a host no advert ever fills the panel, so an empty "AD" banner would only cover
    // the results; every caller copes with the placeholder being absent.
    if (!nativeAdPlaceholder) return;

    // The component sits on an object that stays active, so that it registers itself at once;
    // only the picture below it is shown and hidden.
    engine::GameObject* holder = ui::node(scene, refs.canvas, "NativeAd");
    auto& ad = holder->addComponent<NativeAd>();
    // Opaque, and a raycast target: a press on the advert does not reach the game behind it.
    ad.show = ui::image(scene, holder, "Show", kPanelPos, kPanelSize, ui::rgb(255, 255, 255), true);
    engine::GameObject* badge = ui::node(scene, &ad.show->gameObject(), "Badge",
                                         {-kPanelSize.x / 2 + 34, kPanelSize.y / 2 - 20});
    ui::image(scene, badge, "Bg", {0, 0}, {56, 28}, ui::rgb(255, 200, 40));
    caption(ui::text(scene, badge, "Label", {0, 0}, "", 22, ui::rgb(40, 30, 10),
                     engine::TextAlign::Center, {56, 28}),
            &TextCfg::ad_picture);
    std::string missing;
    for (int i = 0; i < kFrameCount; ++i) {
        const std::string path = "Ad/native_" + std::to_string(i);
        if (const engine::Sprite* s = scene.resources().sprite(path)) {
            ad.frames.push_back(s);
        } else {
            missing += (missing.empty() ? "" : ", ") + path;
        }
    }
    if (!missing.empty()) engine::log("advert placeholder pictures missing, left out: " + missing);
    // Without pictures it is still a visible panel rather than a blank white one.
    if (ad.frames.empty()) ad.show->color = ui::rgb(90, 96, 120);
    ad.show->gameObject().setActive(false);
    refs.nativeAd = &ad;
}

}  // namespace game
