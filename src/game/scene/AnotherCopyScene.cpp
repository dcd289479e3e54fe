/*
 * Builds a small scene of a backdrop, a logo and a message, and ends the run from it. The message
 * comes from the current language's texts and is split over two text objects; a component on the
 * canvas counts down and watches the input until it requests the quit.
 */
#include "game/scene/AnotherCopyScene.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Texts.h"
#include "game/scene/HudArt.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {

constexpr float kShownSeconds = 10.0f;

// Ends the run on a tap, a key, or after a while.
class QuitOnAnyInput final : public engine::Component {
  public:
    void update() override {
        const engine::Input& in = scene().input();
        // Counts down by frame time, so the wait is the same at any frame rate.
        mLeft -= scene().time().deltaTime;
        if (mLeft <= 0.0f || in.pointerPressedThisFrame() || in.submitThisFrame() ||
            in.backThisFrame())
            scene().requestQuit();
    }

  private:
    float mLeft = kShownSeconds;
};

// The message in two lines, cut after its first sentence (a canvas text does not wrap).
std::pair<std::string, std::string> twoLines(const std::string& text) {
    // The ideographic full stop is tried first, and just the first hit of each mark is looked at.
    // A mark that closes the text has nothing after it to move down, so it makes no cut.
    for (std::string_view end : {std::string_view("。"), std::string_view(". ")}) {
        const auto at = text.find(end);
        if (at != std::string::npos && at + end.size() < text.size()) {
            // For ". " the cut falls after the dot and the space is skipped below: "Already open.
            // Close it." has its dot at 12, so cut is 13 and next 14, giving "Already open." and
            // "Close it.".
            const std::size_t cut = at + (end == ". " ? 1 : end.size());
            const std::size_t next = text.find_first_not_of(' ', cut);
            return {text.substr(0, cut), next == std::string::npos ? "" : text.substr(next)};
        }
    }
    return {text, ""};
}

}  // namespace

void buildAnotherCopyScene(engine::Scene& scene) {
    engine::GameObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::Image* backdrop =
        ui::image(scene, canvas, "Backdrop", {0, 0}, {720, 1280}, ui::rgb(255, 255, 255));
    backdrop->sprite = art::backdrop(scene.resources());
    engine::Image* logo =
        ui::image(scene, canvas, "Logo", {0, 220}, {280, 280}, ui::rgb(255, 255, 255));
    logo->sprite = art::holeLogo(scene.resources());
    const auto [first, second] = twoLines(Texts::current().app_anotherCopy);
    ui::text(scene, canvas, "Message", {0, -40}, first, 36, ui::rgb(255, 255, 255),
             engine::TextAlign::Center, {680, 60});
    ui::text(scene, canvas, "Message2", {0, -100}, second, 36, ui::rgb(255, 255, 255),
             engine::TextAlign::Center, {680, 60});
    canvas->addComponent<QuitOnAnyInput>();
}

}  // namespace game
