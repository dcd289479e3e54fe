#pragma once

#include "engine/Component.h"

namespace game {

class ClassicOver;
class ClearOver;
class Cover;
class DiamondGift;
class DiamondStore;
class LevelOver;
class LevelSelect;
class Logic;
class Mode;
class Pause;
class SettingsPanel;
class QuitAsk;
class SignIn;
class Skin;
class SkinGetTip;

// The one place that decides which screen answers the back key (Escape) and Enter: the
// top-most open panel. Back closes it (on the main menu it asks before quitting); Enter
// presses its main button. In a match, back pauses it, and on the pause overlay resumes it (or
// closes the settings panel opened over it); nothing happens while the map is being built.
class ScreenKeys final : public engine::Component {
  public:
    Logic* logic = nullptr;
    Cover* cover = nullptr;
    Mode* mode = nullptr;
    LevelSelect* levelSelect = nullptr;
    Skin* skin = nullptr;
    SkinGetTip* skinGetTip = nullptr;
    QuitAsk* quitAsk = nullptr;
    SignIn* signIn = nullptr;
    DiamondStore* diamondStore = nullptr;
    DiamondGift* diamondGift = nullptr;
    ClassicOver* classicOver = nullptr;
    ClearOver* clearOver = nullptr;
    LevelOver* levelOver = nullptr;
    Pause* pause = nullptr;
    SettingsPanel* settings = nullptr;

    void update() override;
    // Remembers whether a field had the focus, so that the Enter that ends its edit (which the
    // UI handles before update) presses nothing else.
    void lateUpdate() override;

  private:
    enum class Key { Back, Enter };
    void handle(Key key);

    bool mFieldFocused = false;
};

}  // namespace game
