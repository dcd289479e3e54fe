#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"
#include "game/data/Texts.h"

namespace engine {
class Animator;
class Bar;
class GameObject;
class Image;
class ScrollView;
class Text;
}  // namespace engine

namespace game {

class AudioPlayer;
class Cover;
class DiamondStore;
class Effect;
class GameConfig;
class GameData;
class SdkManager;
class SkinGetTip;
class SkinItem;
class UIManager;

// The skin collection: 35 tiles in five columns, a detail panel for the tile last clicked,
// and the unlocks by task, advert and diamonds.
class Skin final : public engine::Component, public TextUser {
  public:
    Skin();

    UIManager* uiMgr = nullptr;
    Cover* cover = nullptr;
    DiamondStore* diamondStore = nullptr;
    Effect* effect = nullptr;
    SkinGetTip* skinGetTip = nullptr;
    AudioPlayer* audioPlayer = nullptr;
    engine::ScrollView* scrollView = nullptr;
    engine::Image* taskShow = nullptr;
    engine::GameObject* haveNode = nullptr;
    engine::GameObject* taskNode = nullptr;
    engine::GameObject* taskCoinNode = nullptr;
    engine::GameObject* taskAdNode = nullptr;
    engine::Text* taskDesc = nullptr;
    engine::Bar* taskBar = nullptr;
    engine::Text* taskProgress = nullptr;
    engine::Text* taskMaxScore = nullptr;
    engine::Text* taskCoinDesc = nullptr;
    engine::Text* taskCoinNum = nullptr;
    engine::Text* taskAdDesc = nullptr;
    engine::Text* taskAdBtnText = nullptr;
    const engine::ObjectTemplate* itemTemplate = nullptr;
    engine::Text* unlockTitle = nullptr;
    engine::Text* haveDesc = nullptr;
    // The screen's animation player: an appear state played by init.
    engine::Animator* animator = nullptr;

    static constexpr const char* kAppearState = "ani_UI_skin_appare";
    static constexpr int kColumns = 5;

    // Builds the tiles once.
    void awake() override;
    void applyTexts() override;

    void init();
    void onBtnUnlockSkinByCoin();
    void onBtnUnlockSkinByAd();
    void onBtnAd();
    void onBtnClose();
    // Enter: unlocks the chosen skin the way its task offers (diamonds, else an advert), or
    // closes the collection when there is nothing to unlock.
    void onKeyEnter();
    void onClose();

    const std::vector<SkinItem*>& getSkins() const { return skins; }
    int getSelectId() const { return mSelectId; }
    // The skin whose advert is being watched (0: none asked for).
    int getAdSkinId() const { return mAdSkinId; }

  private:
    int getTaskProgress(int skinId) const;
    void setTaskShow(int skinId, bool isUnlock);
    void onClickSkin(int skinId);
    void onSkinUse(int skinId);
    void onSkinUnlock(int skinId);
    void onSkinGetTip(int skinId);
    void onDiamondStore();

    GameData* mGameData;
    GameConfig* mGameConfig;
    SdkManager* mSdkMgr;
    std::vector<SkinItem*> skins;
    int mSelectId = 1;
    int mAdSkinId = 0;
};

}  // namespace game
