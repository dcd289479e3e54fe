#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class GameConfig;

// One tile of the skin collection.
class SkinItem final : public engine::Component {
  public:
    SkinItem();

    engine::Image* bg = nullptr;
    engine::Image* show = nullptr;
    engine::GameObject* selectTip = nullptr;
    std::vector<const engine::Sprite*> bgTexture;  // at least 5, see resetShow
    // A corner badge on locked tiles saying how they unlock: badgeIcons[0] task, [1] advert,
    // [2] diamonds; and the price under a diamond skin while it is locked. Optional.
    engine::Image* badge = nullptr;
    std::vector<const engine::Sprite*> badgeIcons;
    engine::Text* price = nullptr;

    static constexpr float kLockedShade = 0.3f;

    void setId(int id);
    int getId() const { return mId; }
    bool getIsUnlock() const { return mIsUnlocked; }
    void setIsUnlock(bool unlocked) { mIsUnlocked = unlocked; }
    bool getIsSelected() const { return mIsSelected; }
    void setIsSelect(bool selected) { mIsSelected = selected; }
    void resetShow();
    void setClickListener(std::function<void(int)> listener) {
        mClickListener = std::move(listener);
    }
    void onBtnClick();

  private:
    GameConfig* mGameConfig;
    std::function<void(int)> mClickListener;
    int mId = 0;
    bool mIsUnlocked = false;
    bool mIsSelected = false;
};

}  // namespace game
