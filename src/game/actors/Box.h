#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// A box dropped on the map; its type decides the buff the hero gets for taking it.
class Box final : public engine::Component {
  public:
    // One look per type: entry k belongs to type k + 1.
    std::vector<engine::GameObject*> shows;

    // Stores the type and shows only its look (none for a type outside 1 to the looks).
    void setType(int type);
    int getType() const { return mType; }

    // The shown look turns a degree each frame.
    void lateUpdate() override;

  private:
    int mType = 0;
};

}  // namespace game
