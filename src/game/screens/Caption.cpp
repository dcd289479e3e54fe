/*
 * Fills labels from the text table: caption() attaches a Caption to the label's object, and
 * applyTexts() copies the keyed string into it.
 */
#include "game/screens/Caption.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void Caption::applyTexts() {
    if (label && key) label->text = Texts::current().*key;
}

engine::Text* caption(engine::Text* label, const std::string TextCfg::*key) {
    if (!label) return label;
    auto& c = label->gameObject().addComponent<Caption>();
    c.label = label;
    c.key = key;
    c.applyTexts();
    return label;
}

}  // namespace game
