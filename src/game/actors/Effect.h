#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Template.h"

namespace game {

class Fly;
class Tools;

// Flies diamonds to a diamond counter. Positions are in this object's local space.
class Effect final : public engine::Component {
  public:
    Effect();

    const engine::ObjectTemplate* flyTemplate = nullptr;

    // count diamonds from points spread around startPos, each after its own short delay.
    void playFlyDiamond(engine::Vec3 startPos, engine::Vec3 endPos, int count);

    void lateUpdate() override;

    const std::vector<Fly*>& getFlys() const { return flys; }

  private:
    std::vector<Fly*> flys;
    Tools* mTools;
};

}  // namespace game
