#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Bar;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

// One entry of the level list. States: 0 locked, 1 next, 2 passed, 3 next reward level,
// 4 passed reward level.
class LevelItem final : public engine::Component {
  public:
    LevelItem() : engine::Component(false) {}

    engine::Image* bg = nullptr;
    engine::Text* levelTxt = nullptr;
    engine::Bar* scoreBar = nullptr;
    engine::Text* maxScoreTxt = nullptr;
    // Shown over a locked entry, ordinary or reward, whatever its background.
    engine::GameObject* lockOverlay = nullptr;
    std::vector<const engine::Sprite*> bgTextrues;  // at least 5, indexed by state

    void init(int level);
    int getState() const { return mState; }
    void setState(int state, bool isRewardLevel);
    void setMaxScore(float score);
    void setClickListener(std::function<void(int)> listener) {
        mClickListener = std::move(listener);
    }
    void onBtnClick();

    int getLevel() const { return mLevel; }

  private:
    int mLevel = 0;
    std::function<void(int)> mClickListener;
    int mState = 0;
};

}  // namespace game
