#include "engine/ui/Image.h"

#include "engine/Resources.h"

namespace engine {

void Image::setNativeSize() {
    if (sprite) size = Vec2(static_cast<float>(sprite->width), static_cast<float>(sprite->height));
}

}  // namespace engine
