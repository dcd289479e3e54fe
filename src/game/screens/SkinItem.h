#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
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
