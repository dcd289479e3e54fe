// Pausing and leaving a match: the freeze that stops every part of it for whole frames, and the
// way out that ends it without results.
#include <functional>

#include "engine/GameObject.h"
#include "game/hud/GameUI.h"
#include "game/match/Logic.h"
#include "game/screens/Loading.h"

namespace game {

namespace {
// Every enabled component with frame hooks under root (root's own included, except skip).
void collectRunning(engine::GameObject& root, const engine::Component* skip,
                    std::vector<engine::Component*>& out) {
    for (const auto& c : root.components()) {
        if (c.get() != skip && c->hasFrameHooks() && c->enabled()) out.push_back(c.get());
    }
    for (const auto& child : root.children())
        collectRunning(*child, skip, out);
}
}  // namespace

void Logic::setFrozen(bool frozen) {
    if (frozen == mFrozen) return;
    if (frozen) {
        if (!mUpdateEnable) return;
        mFrozen = true;
        mFrozenParts.clear();
        // Logic itself stays on: its update() still draws the plant field; its lateUpdate()
        // stands still while frozen.
        collectRunning(gameObject(), this, mFrozenParts);
        if (gameUI) collectRunning(gameUI->gameObject(), nullptr, mFrozenParts);
        for (engine::Component* c : mFrozenParts)
            c->setEnabled(false);
        return;
    }
    mFrozen = false;
    for (engine::Component* c : mFrozenParts)
        c->setEnabled(true);
    mFrozenParts.clear();
}

void Logic::abandon() {
    if (!mUpdateEnable && !mIsInit) return;
    setFrozen(false);
    mUpdateEnable = false;
    mIsInit = false;
    if (loading) loading->gameObject().setActive(false);
    hideHud();
    clearMatchObjects();
}

}  // namespace game
