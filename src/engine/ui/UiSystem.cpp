/*
 * Turns pointer, wheel and keyboard input into clicks, scrolling and text edits, and flattens the
 * widget trees into lists for the renderer. Drawing and hit testing walk the same trees with the
 * same matrices and clips but in opposite order, so what is drawn last is asked first.
 * processInput carries one press in mPress from the frame it starts to the frame it ends, and
 * mFocused holds at most one field. Both keep plain pointers to widgets, which forget clears when
 * a widget is destroyed.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// A clip rectangle in canvas units, held as min x, min y, max x, max y. While on is false it
// limits nothing and rect is not read.
struct Clip {
    bool on = false;
    Vec4 rect{0.0f};

    bool contains(Vec2 p) const {
        return !on || (p.x >= rect.x && p.y >= rect.y && p.x <= rect.z && p.y <= rect.w);
    }
    // Narrowed to the rectangle of size centred on the object with matrix m (axis-aligned
    // bounds, should the object be rotated).
    Clip narrowed(const Mat4& m, Vec2 size) const {
        // An inside-out box, so the first corner sets both bounds.
        Vec2 lo(INFINITY), hi(-INFINITY);
        for (float sx : {-0.5f, 0.5f}) {
            for (float sy : {-0.5f, 0.5f}) {
                const Vec4 c = m * Vec4(size.x * sx, size.y * sy, 0.0f, 1.0f);
                lo = glm::min(lo, Vec2(c));
                hi = glm::max(hi, Vec2(c));
            }
        }
        Clip out{true, Vec4(lo, hi)};
        if (on) {
            // Views that do not overlap leave min above max: x from 0 to 100 cut with 150 to 200
            // gives 150 to 100, which contains no point.
            out.rect = Vec4(glm::max(Vec2(rect), lo), glm::min(Vec2(rect.z, rect.w), hi));
        }
        return out;
    }
};

// A disabled canvas gives false, so its object is drawn and hit as an ordinary part of the tree
// above it.
bool hasCanvas(const GameObject& o) {
    const auto* c = o.getComponent<Canvas>();
    return c && c->enabled();
}

// The scale goes on the right, so it acts first: the unit square becomes the widget's rectangle,
// and then m places it.
Mat4 sized(const Mat4& m, Vec2 size) {
    return glm::scale(m, Vec3(size, 1.0f));
}

Color faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// The edges count as inside. The infinite point canvasPointToLocal gives for a flattened object
// fails these comparisons.
bool inside(Vec2 local, Vec2 size) {
    return size.x > 0.0f && size.y > 0.0f && std::abs(local.x) <= size.x * 0.5f &&
           std::abs(local.y) <= size.y * 0.5f;
}

// Emits items in pre-order: an object's own components, then its children, so children paint over
// their parent. Alpha and clip are handed down the recursion, and a change made for one subtree
// does not reach its siblings.
class DrawWalk {
  public:
    DrawWalk(UiDrawList& out, bool caretOn) : mOut(out), mCaretOn(caretOn) {}

    void object(const GameObject& o, const Mat4& m, float alpha, const Clip& clip) {
        if (!o.activeSelf() || o.isDestroyed()) return;
        // A pass of its own, because a group must also fade the components listed before it.
        // Nested groups multiply: 0.5 under 0.5 draws at 0.25.
        for (const auto& c : o.components()) {
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled())
                alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        }
        // Drops the whole subtree once it is fully faded, and on a NaN alpha too. hitWalk does not
        // read alpha, so only blocksRaycasts or deactivation takes the subtree out of the hit
        // test.
        if (!(alpha > 0.0f)) return;
        // A viewport narrows the clip for the children only; an image on the scroll view's own
        // object keeps the outer clip.
        Clip childClip = clip;
        for (const auto& c : o.components()) {
            if (!c->enabled()) continue;
            const Component* comp = c.get();
            if (auto* image = dynamic_cast<const Image*>(comp)) {
                UiDrawItem& item = add(o, UiDrawItem::Kind::Image, sized(m, image->size),
                                       faded(image->color, alpha), clip);
                item.sprite = image->sprite;
                item.slice = image->slice;
                item.size = image->size;
            } else if (auto* bar = dynamic_cast<const Bar*>(comp)) {
                UiDrawItem& back = add(o, UiDrawItem::Kind::Image, sized(m, bar->size),
                                       faded(bar->backgroundColor, alpha), clip);
                back.sprite = bar->backgroundSprite;
                back.slice = bar->slice;
                back.size = bar->size;
                const float f = bar->fill();
                if (f > 0.0f) {
                    const float w = bar->size.x * f;
                    // Moves the centre so that the left edges stay together: a bar 200 wide at
                    // fill 0.25 has w = 50 and its centre at -100 + 25 = -75, covering -100 to
                    // -50.
                    const Mat4 fm = glm::translate(m, Vec3(-bar->size.x * 0.5f + w * 0.5f, 0, 0));
                    UiDrawItem* item = &add(o, UiDrawItem::Kind::Image, sized(fm, {w, bar->size.y}),
                                            faded(bar->fillColor, alpha), clip);
                    item->sprite = bar->fillSprite;
                    item->slice = bar->slice;
                    // Without borders the sprite is cropped to its left part. With borders it
                    // stays whole, so that the shortened fill still shows both of its end caps.
                    if (bar->slice == Vec4(0.0f)) item->uvRect = Vec4(0.0f, 0.0f, f, 1.0f);
                    item->size = Vec2(w, bar->size.y);
                }
            } else if (auto* text = dynamic_cast<const Text*>(comp)) {
                if (!text->text.empty()) {
                    UiDrawItem& item = add(o, UiDrawItem::Kind::Text, sized(m, text->size),
                                           faded(text->color, alpha), clip);
                    item.text = text->text;
                    // Labels grow and shrink with their objects, like images (pop-in animations).
                    item.fontSize = text->fontSize * glm::length(Vec3(m[1]));
                    item.align = text->align;
                }
            } else if (auto* field = dynamic_cast<const InputField*>(comp)) {
                std::string shown = field->displayText();
                Color color = field->textColor;
                UiDrawItem::Caret caret = UiDrawItem::Caret::None;
                // Chosen before the placeholder replaces shown, since afterwards an empty field
                // could not be told from a filled one.
                if (field->isFocused() && mCaretOn)
                    caret = shown.empty() ? UiDrawItem::Caret::Start : UiDrawItem::Caret::End;
                if (shown.empty()) {
                    shown = field->placeholder;
                    color = field->placeholderColor;
                }
                // An empty field without a placeholder still needs an item while its caret is lit,
                // or the caret would have nothing to be drawn with.
                if (!shown.empty() || caret != UiDrawItem::Caret::None) {
                    UiDrawItem& item = add(o, UiDrawItem::Kind::Text, sized(m, field->hitSize()),
                                           faded(color, alpha), clip);
                    item.text = std::move(shown);
                    item.fontSize = field->fontSize;
                    item.align = field->align;
                    item.caret = caret;
                    // The caret is drawn in the typed text's colour, seen even while the text
                    // itself is hidden behind another label.
                    Color c = field->textColor;
                    c.a = alpha;
                    item.caretColor = c;
                }
            } else if (auto* scroll = dynamic_cast<const ScrollView*>(comp)) {
                childClip = clip.narrowed(m, scroll->viewportSize);
            }
        }
        for (const auto& child : o.children()) {
            if (hasCanvas(*child)) continue;  // drawn as a canvas of its own
            object(*child, m * child->transform().localMatrix(), alpha, childClip);
        }
    }

  private:
    // The returned reference holds only until the next add, which may reallocate the list, so an
    // item has to be filled in before another is begun.
    UiDrawItem& add(const GameObject& o, UiDrawItem::Kind kind, const Mat4& m, Color color,
                    const Clip& clip) {
        UiDrawItem& item = mOut.emplace_back();
        item.kind = kind;
        item.canvasMatrix = m;
        item.color = color;
        item.clip = clip.on;
        item.clipRect = clip.rect;
        item.object = &o;
        return item;
    }

    UiDrawList& mOut;
    bool mCaretOn = true;
};

// Sizes of the hit areas the enabled widgets of o put on it.
bool hitsObject(GameObject& o, const Mat4& m, Vec2 p) {
    // The components share the object's matrix, so the point is converted once, at the first one
    // that has an area, and then reused.
    bool computed = false;
    Vec2 local(0.0f);
    auto test = [&](Vec2 size) {
        if (!(size.x > 0.0f && size.y > 0.0f)) return false;
        if (!computed) {
            local = Canvas::canvasPointToLocal(m, p);
            computed = true;
        }
        return inside(local, size);
    };
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        const Component* comp = c.get();
        bool hit = false;
        if (auto* image = dynamic_cast<const Image*>(comp)) {
            hit = image->raycastTarget && test(image->size);
        } else if (auto* button = dynamic_cast<const Button*>(comp)) {
            hit = test(button->hitSize());
        } else if (auto* field = dynamic_cast<const InputField*>(comp)) {
            hit = test(field->hitSize());
        } else if (auto* scroll = dynamic_cast<const ScrollView*>(comp)) {
            hit = scroll->raycastTarget && test(scroll->viewportSize);
        } else if (auto* text = dynamic_cast<const Text*>(comp)) {
            hit = text->raycastTarget && test(text->size);
        } else if (auto* bar = dynamic_cast<const Bar*>(comp)) {
            hit = bar->raycastTarget && test(bar->size);
        }
        if (hit) return true;
    }
    return false;
}

// The top-most target in o's subtree: children after their parent, later siblings on top.
GameObject* hitWalk(GameObject& o, const Mat4& m, const Clip& clip, Vec2 p) {
    if (!o.activeSelf() || o.isDestroyed()) return nullptr;
    Clip childClip = clip;
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && !g->blocksRaycasts) {
            // Returns before the children are visited, so a group further down with blocksRaycasts
            // on cannot bring part of the subtree back.
            return nullptr;
        }
        if (auto* s = dynamic_cast<const ScrollView*>(c.get())) {
            childClip = clip.narrowed(m, s->viewportSize);
        }
    }
    const auto& children = o.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject& child = **it;
        if (hasCanvas(child)) continue;
        if (GameObject* hit = hitWalk(child, m * child.transform().localMatrix(), childClip, p))
            return hit;
    }
    // The children were tried first wherever p lies, so a child sticking out of its parent can
    // still be hit. The object itself is tested against the outer clip, as it is drawn.
    if (clip.contains(p) && hitsObject(o, m, p)) return &o;
    return nullptr;
}

// Sibling indices from the root: sorts objects into hierarchy pre-order.
std::vector<std::size_t> hierarchyKey(const GameObject& o) {
    std::vector<std::size_t> key;
    for (const GameObject* cur = &o; cur->parent(); cur = cur->parent()) {
        const auto& siblings = cur->parent()->children();
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == cur) {
                key.push_back(i);
                break;
            }
        }
    }
    // The indices were collected from the object upward; the third child of the root's first child
    // ends up as {0, 2}.
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
    // The key is built once per canvas, as making it inside the comparison would search the
    // siblings again and again.
    struct Entry {
        Canvas* canvas;
        std::vector<std::size_t> key;
    };
    std::vector<Entry> entries;
    for (Canvas* c : mCanvases) {
        if (c->isActiveAndEnabled()) entries.push_back({c, hierarchyKey(c->gameObject())});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder)
            return a.canvas->sortOrder < b.canvas->sortOrder;
        // Vectors compare element by element and a prefix comes first, so {0} < {0, 2} < {1}: with
        // equal sortOrder a nested canvas lies above the one that holds it.
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (const auto& e : entries)
        out.push_back(e.canvas);
    return out;
}

// Asks the canvases from the top down and stops at the first target, then climbs from it to the
// canvas object to find what reacts. The object reported may be a mere label, while the button,
// field or scroll view sits on one of its ancestors.
UiHit UiSystem::hitTest(Vec2 screen) const {
    UiHit hit;
    const auto canvases = canvasesInDrawOrder();
    const Vec2 p = Canvas::screenToCanvas(screen, mScene.screenSize());
    for (auto it = canvases.rbegin(); it != canvases.rend() && !hit.object; ++it) {
        hit.object = hitWalk((*it)->gameObject(), Mat4(1.0f), Clip{}, p);
        hit.canvas = *it;
    }
    // After a miss hit.canvas still names the last canvas tried, so an empty result is returned
    // instead.
    if (!hit.object) return UiHit{};
    // The nearest button or field above the target decides the click; one that is not
    // interactable swallows it.
    bool decided = false;
    for (GameObject* o = hit.object; o; o = o->parent()) {
        if (!decided) {
            if (auto* b = o->getComponent<Button>(); b && b->enabled()) {
                decided = true;
                if (b->interactable) hit.button = b;
            } else if (auto* f = o->getComponent<InputField>(); f && f->enabled()) {
                decided = true;
                if (f->interactable) hit.inputField = f;
            }
        }
        // This search goes on after the click is decided, so a press on a button in a list reports
        // both and can still turn into a drag.
        if (!hit.scrollView) {
            if (auto* s = o->getComponent<ScrollView>(); s && s->enabled()) hit.scrollView = s;
        }
        // Widgets above a nested canvas get nothing from hits inside it.
        if (o == &hit.canvas->gameObject()) break;
    }
    return hit;
}

// True only when a button's handler ran; giving a field the focus returns false.
bool UiSystem::click(Vec2 screen) {
    const UiHit hit = hitTest(screen);
    // Ended first, so that onEndEdit has run before the button's handler does.
    if (mFocused && hit.inputField != mFocused) endEdit();
    if (hit.button) return hit.button->invokeClick();
    if (hit.inputField) focus(hit.inputField);
    return false;
}

bool UiSystem::releaseWasCancelled() const {
    // The primary pointer as Input picks it: finger 0, else the lowest finger id.
    const Input& in = mScene.input();
    const Touch* primary = in.touch(0);
    if (!primary) {
        for (const Touch& t : in.touches()) {
            if (!primary || t.fingerId < primary->fingerId) primary = &t;
        }
    }
    // With no touches at all this is false, and the release counts as an ordinary one.
    return primary && primary->phase == TouchPhase::Cancelled;
}

// Handles a frame in a fixed order: press, drag, release, wheel, keys. A press and release that
// arrive in the same frame therefore still make a click, and typed text reaches a field that this
// very release has focused.
void UiSystem::processInput() {
    const Input& in = mScene.input();
    // A field that was disabled or deactivated loses the focus before this frame's keys are handed
    // out.
    if (mFocused && !mFocused->isActiveAndEnabled()) endEdit();
    const Vec2 pos = in.pointerPosition();

    if (in.pointerPressedThisFrame()) {
        const UiHit hit = hitTest(pos);
        mPress = Press{};
        mPress.active = true;
        mPress.overUi = static_cast<bool>(hit);
        mPress.screen = pos;
        mPress.button = hit.button;
        mPress.field = hit.inputField;
        mPress.scroll = hit.scrollView;
        if (hit.scrollView) {
            // A finger on a gliding list holds it; that touch only stops it, it clicks nothing.
            if (glm::length(hit.scrollView->velocity()) >= ScrollView::kCatchSpeed) {
                mPress.button = nullptr;
                mPress.field = nullptr;
            }
            hit.scrollView->stopMotion();
            // The drag is measured from this fixed start instead of adding up frame by frame, so
            // clamping at an end does not shift the content against the finger once it comes back.
            mPress.scrollStart = hit.scrollView->offset();
        }
        if (mFocused && hit.inputField != mFocused) endEdit();
    }

    // The release frame is included, so a finger that moves far and lifts within one frame makes a
    // drag and not a click.
    if (mPress.active && mPress.scroll && (in.pointerHeld() || in.pointerReleasedThisFrame())) {
        ScrollView* scroll = mPress.scroll;
        const Canvas* canvas = Canvas::of(scroll->gameObject());
        if (!canvas || !scroll->isActiveAndEnabled()) {
            scroll->stopMotion();
            // Only the scrolling is given up; a press that had not become a drag can still click
            // its button.
            mPress.scroll = nullptr;
        } else {
            // In canvas units, so the threshold feels the same at different resolutions: 30 pixels
            // at scale 1.5 are 20 units.
            const float moved =
                glm::length(pos - mPress.screen) / Canvas::scaleFor(mScene.screenSize());
            if (!mPress.dragging && moved > kDragThreshold) {
                // From here on it is a drag: whatever was pressed gets no click.
                mPress.dragging = true;
                mPress.button = nullptr;
                mPress.field = nullptr;
                scroll->beginDrag();
            }
            if (mPress.dragging) {
                const Vec2 a = canvas->screenPointToLocal(scroll->gameObject(), mPress.screen);
                const Vec2 b = canvas->screenPointToLocal(scroll->gameObject(), pos);
                // Both points go through the same matrix, so its shift cancels out and a scaled or
                // rotated list scrolls along its own axes. The offset runs left and up: a finger
                // 30 to the right lowers offset.x by 30, and 30 upward raises offset.y by 30.
                const Vec2 d = b - a;
                // A view scaled to nothing gives two infinite points, whose difference is NaN.
                if (std::isfinite(d.x) && std::isfinite(d.y))
                    scroll->dragTo(mPress.scrollStart + Vec2(-d.x, d.y));
            }
        }
    }

    if (in.pointerReleasedThisFrame() && mPress.active) {
        const Press press = mPress;
        // Cleared before a handler runs, so code called from the click finds no press in progress.
        mPress = Press{};
        if (press.dragging && press.scroll) press.scroll->endDrag();
        if (!press.dragging && !releaseWasCancelled()) {
            // Tested again where the finger lifts: sliding off the button cancels the click, and
            // so does the button having become non-interactable since the press.
            const UiHit hit = hitTest(pos);
            if (press.button && hit.button == press.button) {
                press.button->invokeClick();
            } else if (press.field && hit.inputField == press.field) {
                focus(press.field);
            }
        }
    }

    // The wheel scrolls the list under the pointer, unless a finger is dragging that one.
    const Vec2 wheel = in.wheelThisFrame();
    if (wheel.x != 0.0f || wheel.y != 0.0f) {
        // The wheel has a position of its own, so the hit from the pointer cannot be reused.
        const UiHit hit = hitTest(in.wheelPosition());
        if (hit.scrollView && !(mPress.dragging && mPress.scroll == hit.scrollView))
            hit.scrollView->scrollWheel(wheel);
    }

    editFocused();
}

// Typed text goes in first, then backspaces, then submit, so onEndEdit gets the finished text.
// Typing "ab" with one backspace in the same frame leaves "a". Typing and erasing also restart the
// caret's blink.
void UiSystem::editFocused() {
    const Input& in = mScene.input();
    if (mFocused && (!in.typedThisFrame().empty() || in.backspacesThisFrame() > 0))
        mCaretSince = mScene.time().time;
    if (mFocused && !in.typedThisFrame().empty()) mFocused->insert(in.typedThisFrame());
    if (mFocused && in.backspacesThisFrame() > 0) mFocused->backspace(in.backspacesThisFrame());
    if (mFocused && in.submitThisFrame()) endEdit();
}

// A null field just ends the current edit. So does one that is not interactable or not active: the
// old edit is over before the new field is checked.
void UiSystem::focus(InputField* field) {
    if (field == mFocused) return;
    if (mFocused) endEdit();
    if (field && field->interactable && field->isActiveAndEnabled()) {
        mFocused = field;
        mCaretSince = mScene.time().time;
    }
}

// The focus is cleared first, so the handler may focus a field again without ending this edit
// twice. It runs from a copy and on a copy of the text, so it may also replace onEndEdit or change
// the field.
void UiSystem::endEdit() {
    InputField* field = mFocused;
    mFocused = nullptr;
    if (!field || !field->onEndEdit) return;
    auto handler = field->onEndEdit;
    const std::string text = field->text;
    handler(text);
}

void UiSystem::buildDrawList(UiDrawList& out) const {
    out.clear();
    // The caret blinks, lit for the first part of each period from the last key.
    const double since = mScene.time().time - mCaretSince;
    // A clock that stands behind mCaretSince counts as the start of a period.
    const bool caretOn = std::fmod(std::max(since, 0.0), kCaretPeriod) < kCaretLit;
    DrawWalk walk(out, caretOn);
    for (Canvas* canvas : canvasesInDrawOrder())
        walk.object(canvas->gameObject(), Mat4(1.0f), 1.0f, Clip{});
}

void UiSystem::buildLabelList(std::vector<Text3DItem>& out) const {
    out.clear();
    for (const Text3D* label : mLabels) {
        if (!label->isActiveAndEnabled() || label->text.empty()) continue;
        Color outline = label->outline;
        // The rim fades with the text: an outline alpha of 0.8 on text at 0.5 gives 0.4.
        outline.a *= label->color.a;
        out.push_back(Text3DItem{label->transform().worldPosition(), label->text, label->color,
                                 label->height, outline, label->outlineWidth});
    }
}

// The search keeps a canvas from being listed, and so drawn, twice. The order of the list does not
// matter, as canvasesInDrawOrder sorts it.
void UiSystem::registerCanvas(Canvas& canvas) {
    if (std::find(mCanvases.begin(), mCanvases.end(), &canvas) == mCanvases.end())
        mCanvases.push_back(&canvas);
}

void UiSystem::unregisterCanvas(Canvas& canvas) {
    std::erase(mCanvases, &canvas);
}

void UiSystem::registerLabel(Text3D& label) {
    if (std::find(mLabels.begin(), mLabels.end(), &label) == mLabels.end())
        mLabels.push_back(&label);
}

void UiSystem::unregisterLabel(Text3D& label) {
    std::erase(mLabels, &label);
}

// Drops the pointers without calling onEndEdit, unlike endEdit, because the widget is being
// destroyed. The press itself stays active, so its release is still handled but no longer reaches
// that widget.
void UiSystem::forget(const Component& widget) {
    if (mFocused == &widget) mFocused = nullptr;
    if (mPress.button == &widget) mPress.button = nullptr;
    if (mPress.field == &widget) mPress.field = nullptr;
    if (mPress.scroll == &widget) mPress.scroll = nullptr;
}

}  // namespace engine
