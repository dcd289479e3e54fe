/*
 * Turns each placed name into a box in pixels, lets spreadLabels choose new heights, and hands
 * every change back to its hole as a world-space move. boxes, depth and mShown are filled
 * together, so one index means the same hole in all three.
 */
#include "game/actors/HoleLabels.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Text3D.h"
#include "game/actors/Hole.h"
#include "game/actors/LabelSpread.h"

namespace game {

void HoleLabels::lateUpdate() {
    const engine::Camera* camera = scene().mainCamera();
    if (!holes || !camera) return;
    const engine::Vec2 screen = scene().screenSize();
    if (!(screen.y > 0.0f)) return;
    const float f = 1.0f / std::tan(camera->fieldOfView * engine::kDeg2Rad * 0.5f);
    // Pixels per world unit at depth 1, up and down the screen.
    const float pxPerUnit = f * screen.y * 0.5f;
    std::vector<LabelBox> boxes;
    std::vector<float> depth;
    mShown.clear();
    for (Hole* h : *holes) {
        if (!h || !h->gameObject().activeInHierarchy() || !h->nameTxt) continue;
        const Hole::NamePlace& place = h->namePlace();
        if (!place.placed || h->nameTxt->text.empty()) continue;
        const engine::Vec3 s = camera->worldToScreenPoint(place.at);
        // A point behind the camera has no usable screen place, and the depth divides below.
        if (!(s.z > 0.0f)) continue;
        const float line = place.height * pxPerUnit / s.z;
        const float half = 0.5f * labelWidth(h->nameTxt->text, line);
        LabelBox box{s.x - half, s.x + half, s.y, 0.5f * line, place.above * pxPerUnit / s.z};
        // Names wholly off the screen are left where they are.
        if (box.x1 < 0.0f || box.x0 > screen.x || box.y + box.above < 0.0f ||
            box.y - box.below > screen.y)
            continue;
        boxes.push_back(box);
        depth.push_back(s.z);
        mShown.push_back(h);
    }
    // A single name has nothing to overlap.
    if (boxes.size() < 2) return;
    const std::vector<float> y = spreadLabels(boxes);
    // The screen's up in the world: a move along it keeps a label's depth.
    const engine::Vec3 up =
        engine::normalizedOrZero(engine::Vec3(camera->transform().worldMatrix() * engine::Vec4(0, 1, 0, 0)));
    for (size_t i = 0; i < mShown.size(); ++i) {
        const float dy = y[i] - boxes[i].y;
        // The reverse of the projection above: at depth 20 with 1000 pixels per unit, 10 pixels
        // become 0.2 world units.
        if (dy != 0.0f) mShown[i]->liftLabels(up * (dy * depth[i] / pxPerUnit));
    }
}

}  // namespace game
