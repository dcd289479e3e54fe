/*
 * Edits the text of a one-line field and works out its hit area and the text it shows. The focus
 * is not stored here: isFocused asks the UI system, and activate and deactivate go through it. The
 * destructor makes the UI system drop its pointers to the field, so none is left dangling.
 */
#include "engine/ui/InputField.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {

Vec2 InputField::hitSize() const {
    if (size.x > 0.0f && size.y > 0.0f) return size;
    if (const auto* image = gameObject().getComponent<Image>()) return image->size;
    return Vec2(0.0f);
}

bool InputField::insert(std::string_view utf8) {
    if (utf8.empty()) return true;
    if (!utf8::isValid(utf8)) {
        log("InputField '" + gameObject().name() + "': refused typed text that is not valid UTF-8");
        return false;
    }
    std::string clean;
    clean.reserve(utf8.size());
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes of multi-byte UTF-8 sequences are 0x80 or above, so this bytewise test drops only
        // ASCII control characters and the text stays valid.
        if (u >= 0x20 && u != 0x7F) clean.push_back(c);
    }
    if (characterLimit > 0) {
        const auto have = utf8::length(text);
        const auto limit = static_cast<std::size_t>(characterLimit);
        // Text assigned directly may already be over the limit; room is then 0, where the unsigned
        // subtraction would wrap round.
        const std::size_t room = have < limit ? limit - have : 0;
        text += utf8::prefix(clean, room);
    } else {
        text += clean;
    }
    return true;
}

void InputField::backspace(int count) {
    for (int i = 0; i < count && utf8::popBack(text); ++i) {
    }
}

bool InputField::isFocused() const {
    return scene().ui().focusedInputField() == this;
}

void InputField::activate() {
    scene().ui().focus(this);
}

void InputField::deactivate() {
    if (isFocused()) scene().ui().endEdit();
}

std::string InputField::displayText() const {
    std::string shown = text;
    if (isFocused()) {
        const std::string& composing = scene().input().composition();
        if (utf8::isValid(composing)) shown += composing;
    }
    return shown;
}

InputField::~InputField() {
    scene().ui().forget(*this);
}

}  // namespace engine
