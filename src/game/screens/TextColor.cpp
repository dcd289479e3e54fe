#include "game/screens/TextColor.h"

#include "engine/Input.h"
#include "engine/RenderBackend.h"
#include "engine/Scene.h"

namespace game {

void textColor::update() {
    const engine::Input& input = scene().input();
    if (!input.pointerPressedThisFrame()) return;
    // Truncated toward zero, origin at the bottom-left like the frame itself.
    const int x = static_cast<int>(input.pointerPosition().x);
    const int y = static_cast<int>(input.pointerPosition().y);
    engine::Scene* s = &scene();
    // Only the pixel asked for is read back from the drawn frame, not the whole screen.
    s->atEndOfFrame([this, s, x, y] {
        engine::RenderBackend* r = s->renderer();
        if (!r) return;
        if (const auto c = r->readPixel(x, y)) currentClolor = {c->r, c->g, c->b, 1.0f};
    });
}

}  // namespace game
