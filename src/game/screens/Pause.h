#pragma once

#include "engine/Component.h"
#include "game/data/Texts.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class Cover;
class LevelSelect;
class Logic;
class SettingsPanel;

// Pauses the match: the player's pause (Escape, the window losing focus or being minimised)
// shows the overlay with resume, settings and leave; an advert the host puts over the game
// freezes the match with no overlay until it closes. A pause asked for while the map is still
// being built holds from the match's first frame. The freeze itself changes between frames.
class Pause final : public engine::Component, public TextUser {
  public:
    Logic* logic = nullptr;
    Cover* cover = nullptr;
    LevelSelect* levelSelect = nullptr;  // where a level left from the overlay returns to
    SettingsPanel* settings = nullptr;
    engine::GameObject* overlay = nullptr;  // this object's child, shown while paused
    engine::GameObject* classicLight = nullptr;
    engine::GameObject* levelLight = nullptr;
    engine::Text* title = nullptr;
    engine::Text* resumeText = nullptr;
    engine::Text* settingsText = nullptr;
    engine::Text* leaveText = nullptr;
    engine::Animator* animator = nullptr;  // plays "appear" on the overlay's object

    void awake() override;
    void applyTexts() override;
    // The window losing focus.
    void update() override;
    // Keeps the freeze in step with the reasons for it, and closes the overlay of a match that
    // has ended.
    void lateUpdate() override;

    // The player's pause; ignored outside a match.
    void open();
    bool isOpen() const;
    void onBtnResume();
    void onBtnSettings();
    // Abandons the match without results and returns to where it was started from: the level
    // list for a level, the main menu otherwise.
    void onBtnLeave();

    // The host covers the game with an advert (true) or uncovers it.
    void setCovered(bool covered);
    bool covered() const { return mCovered; }

  private:
    bool inMatch() const;
    void hideOverlay();
    void scheduleSync();
    void sync();

    bool mUserPaused = false;
    bool mCovered = false;
    bool mSyncQueued = false;
};

}  // namespace game
