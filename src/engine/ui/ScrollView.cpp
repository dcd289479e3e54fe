#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

float clampAxis(float v, float hi) {
    if (!std::isfinite(v) || v < 0.0f) return 0.0f;
    return std::min(v, hi);
}

}  // namespace

Vec2 ScrollView::maxOffset() const {
    return glm::max(contentSize - viewportSize, Vec2(0.0f));
}

void ScrollView::setOffset(Vec2 offset) {
    const Vec2 hi = maxOffset();
    mOffset = Vec2(horizontal ? clampAxis(offset.x, hi.x) : 0.0f,
                   vertical ? clampAxis(offset.y, hi.y) : 0.0f);
    placeContent();
}

void ScrollView::placeContent() {
    if (!content) return;
    Vec3& p = content->transform().localPosition;
    p.x = -viewportSize.x * 0.5f - mOffset.x;
    p.y = viewportSize.y * 0.5f + mOffset.y;
}

void ScrollView::awake() {
    setOffset(mOffset);
}

void ScrollView::lateUpdate() {
    setOffset(mOffset);
}

ScrollView::~ScrollView() {
    scene().ui().forget(*this);
}

}  // namespace engine
