#include "game/screens/ScreenKeys.h"

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/ScreenTable.h"

namespace game {

void ScreenKeys::update() {
    const engine::Input& in = scene().input();
    const bool back = in.backThisFrame();
    const bool enter = in.submitThisFrame();
    if (!back && !enter) return;
    engine::UiSystem& ui = scene().ui();
    if (ui.focusedInputField()) {
        // Escape while typing only ends the typing.
        if (back) ui.endEdit();
        return;
    }
    if (!back && mFieldFocused) return;  // the Enter that ended an edit
    if (!screens) return;
    const ScreenKey key = back ? ScreenKey::Back : ScreenKey::Enter;
    for (const ScreenEntry& e : screens->entries) {
        if (e.onKey && ScreenTable::isOpen(e) && e.onKey(key)) return;
    }
}

void ScreenKeys::lateUpdate() {
    mFieldFocused = scene().ui().focusedInputField() != nullptr;
}

}  // namespace game
