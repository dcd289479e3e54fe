#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

// Colour probe: on each press of the primary pointer it reads, once the frame is drawn, the
// colour of the pixel under the pointer.
class textColor final : public engine::Component {
  public:
    engine::Color currentClolor{0.0f, 0.0f, 0.0f, 0.0f};

    void update() override;
};

}  // namespace game
