/*
 * Tints the fill like its handle, keeping the fill's own alpha, and moves the handle to the fill's
 * end.
 */
#include "game/hud/ProgressHandle.h"

#include "engine/GameObject.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"

namespace game {

void ProgressHandle::lateUpdate() {
    if (!bar || !handle) return;
    const float a = bar->fillColor.a;
    bar->fillColor = handle->color;
    bar->fillColor.a = a;
    auto& p = handle->transform().localPosition;
    // Width 200 at fill 0.75 gives 50.
    p.x = bar->size.x * (bar->fill() - 0.5f);
}

}  // namespace game
