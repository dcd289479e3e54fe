#include "game/screens/ScreenKeys.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiPress.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/ScreenTable.h"

namespace game {

namespace {

// Buttons whose centres lie closer than this (screen pixels) in height read as one row.
constexpr float kRowTolerance = 24.0f;
// The mark stands this far (canvas units) outside the button's picture.
constexpr float kMarkMargin = 14.0f;

void collect(const engine::GameObject& o, std::vector<engine::Button*>& out) {
    if (!o.activeSelf()) return;
    if (auto* b = o.getComponent<engine::Button>(); b && b->isActiveAndEnabled() && b->interactable)
        out.push_back(b);
    for (const auto& child : o.children())
        collect(*child, out);
}

}  // namespace

std::vector<engine::Button*> ScreenKeys::focusable() const {
    std::vector<engine::Button*> out;
    if (!screens) return out;
    const ScreenEntry* top = nullptr;
    for (const ScreenEntry& e : screens->entries) {
        if (!ScreenTable::isOpen(e)) continue;
        top = &e;
        break;
    }
    if (!top || !top->focusable || !top->root) return out;
    std::vector<engine::Button*> all;
    collect(*top->root, all);
    struct Place {
        engine::Button* button;
        engine::Vec2 at;
    };
    std::vector<Place> places;
    for (engine::Button* b : all) {
        // Only what a tap would reach: not a button under a panel or off its canvas.
        const auto at = engine::screenPointOf(b->gameObject());
        if (!at || scene().ui().hitTest(*at).button != b) continue;
        places.push_back({b, *at});
    }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        if (std::abs(a.at.y - b.at.y) > kRowTolerance) return a.at.y > b.at.y;  // top first
        return a.at.x < b.at.x;
    });
    for (const Place& p : places)
        out.push_back(p.button);
    return out;
}

const engine::Button* ScreenKeys::focused() const {
    if (!mKeyboard || !mFocus) return nullptr;
    const auto buttons = focusable();
    return std::find(buttons.begin(), buttons.end(), mFocus) != buttons.end() ? mFocus : nullptr;
}

void ScreenKeys::moveFocus(int step) {
    const auto buttons = focusable();
    mKeyboard = true;
    if (buttons.empty()) {
        mFocus = nullptr;
        return;
    }
    const auto at = std::find(buttons.begin(), buttons.end(), mFocus);
    if (at == buttons.end()) {
        // The first press shows the mark on the first button.
        mFocus = buttons.front();
        return;
    }
    const auto n = static_cast<long>(buttons.size());
    const long i = ((at - buttons.begin()) + step % n + n) % n;
    mFocus = buttons[static_cast<size_t>(i)];
}

bool ScreenKeys::pressFocused() {
    const engine::Button* b = focused();
    if (!b) return false;
    engine::pressButton(scene(), *b);
    return true;
}

void ScreenKeys::placeMark() {
    if (!mark) return;
    engine::GameObject& o = mark->gameObject();
    const engine::Button* b = nullptr;
    if (mKeyboard) {
        const auto buttons = focusable();
        if (std::find(buttons.begin(), buttons.end(), mFocus) == buttons.end()) {
            // The screen changed under the mark: it moves to the new screen's first button.
            mFocus = buttons.empty() ? nullptr : buttons.front();
        }
        b = mFocus;
    }
    const auto at = b ? engine::screenPointOf(b->gameObject()) : std::nullopt;
    if (!at) {
        if (o.activeSelf()) o.setActive(false);
        return;
    }
    const engine::Vec2 c = engine::Canvas::screenToCanvas(*at, scene().screenSize());
    o.transform().localPosition = {c.x, c.y, 0.0f};
    const auto* picture = b->gameObject().getComponent<engine::Image>();
    const engine::Vec2 size = picture ? picture->size : engine::Vec2(120.0f, 120.0f);
    mark->size = size + engine::Vec2(2.0f * kMarkMargin);
    if (!o.activeSelf()) o.setActive(true);
}

void ScreenKeys::update() {
    const engine::Input& in = scene().input();
    // A mouse or a finger takes over from the keys.
    if (!in.touches().empty()) {
        mKeyboard = false;
        mFocus = nullptr;
    }
    const bool back = in.backThisFrame();
    const bool enter = in.submitThisFrame();
    const int nav = in.navigateThisFrame();
    engine::UiSystem& ui = scene().ui();
    if (ui.focusedInputField()) {
        // Escape while typing only ends the typing.
        if (back) ui.endEdit();
        placeMark();
        return;
    }
    if (nav != 0) moveFocus(nav);
    const bool enterTaken = !back && enter && mFieldFocused;  // the Enter that ended an edit
    if ((back || (enter && !enterTaken)) && screens) {
        if (!back && pressFocused()) {
            placeMark();
            return;
        }
        const ScreenKey key = back ? ScreenKey::Back : ScreenKey::Enter;
        for (const ScreenEntry& e : screens->entries) {
            if (e.onKey && ScreenTable::isOpen(e) && e.onKey(key)) break;
        }
    }
    placeMark();
}

void ScreenKeys::lateUpdate() {
    mFieldFocused = scene().ui().focusedInputField() != nullptr;
}

}  // namespace game
