#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class Logic;
class ScreenTable;

// Keeps the front end out of a match: the city preview and the diamond bar show only while no
// match is being set up or played, and the screens the table marks are put away when a match
// starts (however it was started). The preview also stays away while the match's level field is
// out (from a level's start until the menu's view), so that the screens after a level stand over
// the field it was played on.
class FrontEndStage final : public engine::Component {
  public:
    Logic* logic = nullptr;
    engine::GameObject* preview = nullptr;  // the city behind the menu
    engine::GameObject* topBar = nullptr;   // the diamond counter over the front-end screens
    ScreenTable* screens = nullptr;

    void awake() override;
    // Both hooks, so that a match started from a button (before) or from another component's
    // frame hook (after) is noticed in the same frame.
    void update() override;
    void lateUpdate() override;

    bool inMatch() const { return mInMatch; }

  private:
    void sync();

    bool mInMatch = false;
};

}  // namespace game
