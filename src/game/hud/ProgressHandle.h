#pragma once

#include "engine/Component.h"

namespace engine {
class Bar;
class Image;
}  // namespace engine

namespace game {

// The fill image of a progress bar: rides on the end of the bar's fill, and the fill takes the
// image's colour, so tinting the image tints the whole bar (the clear bar in the hero's skin).
class ProgressHandle final : public engine::Component {
  public:
    engine::Bar* bar = nullptr;
    engine::Image* handle = nullptr;  // a child of the bar's object

    void lateUpdate() override;
};

}  // namespace game
