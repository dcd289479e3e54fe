#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"
#include "game/data/Texts.h"

namespace engine {
class Animator;
class ScrollView;
class Text;
}  // namespace engine

namespace game {

class Cover;
class GameConfig;
class GameData;
class LevelItem;
class Logic;
class SdkManager;

// The level list: one entry per level in four columns, locked, next or passed.
class LevelSelect final : public engine::Component, public TextUser {
  public:
    static constexpr float kCell = 170.0f;

    LevelSelect();

    Cover* cover = nullptr;
    Logic* logic = nullptr;
    engine::ScrollView* scrollView = nullptr;
    const engine::ObjectTemplate* levelItemTemplate = nullptr;
    engine::Text* title = nullptr;
    // The panel's animation player: an appear state played by init.
    engine::Animator* animator = nullptr;

    static constexpr const char* kAppearState = "ani_UI_level_appare";

    // Builds the entries once.
    void awake() override;
    void applyTexts() override;

    void init();
    void onBtnClose();

    const std::vector<LevelItem*>& items() const { return mItems; }
    // The entry to play next (state 1 or 3), null when every level is passed.
    LevelItem* nextItem() const;

  private:
    void onBtnClick(int level);
    void goGame(int level);

    GameData* mGameData;
    GameConfig* mGameConfig;
    SdkManager* mSdkMgr;
    std::vector<LevelItem*> mItems;
};

}  // namespace game
