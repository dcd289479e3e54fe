#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/ui/Text3D.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Button;
class Canvas;
class Component;
class GameObject;
class InputField;
class Scene;
class ScrollView;

// What lies under a screen point.
struct UiHit {
    GameObject* object = nullptr;      // the top-most raycast target
    Canvas* canvas = nullptr;          // the canvas it is on
    Button* button = nullptr;          // would receive a click (interactable)
    InputField* inputField = nullptr;  // would take the focus on a click
    ScrollView* scrollView = nullptr;  // a drag from here scrolls this one
    explicit operator bool() const { return object != nullptr; }
};

// Routes the pointer to the canvas: hit test, clicks, scroll drags, input-field focus and text.
// Drawing order is hierarchy pre-order, canvas by canvas; later is on top, and the hit test
// gives the point to the top-most raycast target.
class UiSystem final {
  public:
    // Canvas units a press may travel in a scroll view before it becomes a drag and no click.
    static constexpr float kDragThreshold = 10.0f;
    // An edited field's caret: lit kCaretLit seconds of every kCaretPeriod from the last key.
    static constexpr double kCaretPeriod = 1.0;
    static constexpr double kCaretLit = 0.6;

    explicit UiSystem(Scene& scene) : mScene(scene) {}
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Called by the scene each frame after the input is read, before update().
    void processInput();

    // The top-most raycast target under a screen point (pixels, origin bottom-left) and who
    // would get a click there. A target that has no button between it and its canvas blocks.
    UiHit hitTest(Vec2 screen) const;
    // A tap at a screen point through the hit test: clicks the button or focuses the field
    // there; ends the edit of a focused field elsewhere. True when a button ran.
    bool click(Vec2 screen);
    bool isPointerOverUi(Vec2 screen) const { return static_cast<bool>(hitTest(screen)); }
    // The pointer is held and its press began over the UI (game code then leaves it alone).
    bool pointerCapturedByUi() const { return mPress.active && mPress.overUi; }

    // Replaces out with the items of every active canvas, in drawing order.
    void buildDrawList(UiDrawList& out) const;
    // Replaces out with the active 3D labels, in the order they were first active.
    void buildLabelList(std::vector<Text3DItem>& out) const;

    // Active, enabled canvases in drawing order (sort order, then hierarchy order).
    std::vector<Canvas*> canvasesInDrawOrder() const;

    InputField* focusedInputField() const { return mFocused; }
    // Gives a field the focus, ending the edit of the one that had it. Null: ends the edit.
    void focus(InputField* field);
    // Ends the focused field's edit and calls its onEndEdit.
    void endEdit();

    // Called by the widgets themselves.
    void registerCanvas(Canvas& canvas);
    void unregisterCanvas(Canvas& canvas);
    void registerLabel(Text3D& label);
    void unregisterLabel(Text3D& label);
    // Drops every reference to a widget going away.
    void forget(const Component& widget);

  private:
    struct Press {
        bool active = false;
        bool overUi = false;
        bool dragging = false;
        Vec2 screen{0.0f};
        Button* button = nullptr;
        InputField* field = nullptr;
        ScrollView* scroll = nullptr;
        Vec2 scrollStart{0.0f};
    };

    void editFocused();
    bool releaseWasCancelled() const;

    Scene& mScene;
    std::vector<Canvas*> mCanvases;
    std::vector<Text3D*> mLabels;
    InputField* mFocused = nullptr;
    double mCaretSince = 0.0;  // game time of the focus or the last key, for the caret's blink
    Press mPress;
};

}  // namespace engine
