#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// A one-line text entry. A click gives it the focus; while focused it takes the typed text, the
// backspaces and the IME composition of each frame. Submit, a click elsewhere or losing its
// object ends the edit and calls onEndEdit with the text.
class InputField final : public Component {
  public:
    std::string text;  // UTF-8
    std::string placeholder;
    int characterLimit = 0;  // code points; 0 or less: no limit
    std::function<void(const std::string&)> onEndEdit;
    bool interactable = true;

    // Hit area and text box, canvas units; zero: the Image on the same object, if any.
    Vec2 size{0.0f};
    float fontSize = 32.0f;
    Color textColor{0.1f, 0.1f, 0.1f, 1.0f};
    Color placeholderColor{0.5f, 0.5f, 0.5f, 1.0f};
    TextAlign align = TextAlign::Left;

    Vec2 hitSize() const;

    // Appends typed text up to the character limit; control characters are dropped. Text that is
    // not valid UTF-8 is refused whole with a log line; false then.
    bool insert(std::string_view utf8);
    // Removes up to count code points from the end.
    void backspace(int count = 1);

    bool isFocused() const;
    // Takes the focus (ending another field's edit); ignored when not interactable or inactive.
    void activate();
    // Ends the edit if this field has the focus.
    void deactivate();

    // What is drawn: the text and, while focused, the composition; the placeholder when empty.
    std::string displayText() const;

    ~InputField() override;
};

}  // namespace engine
