#pragma once

#include <string>

#include "engine/Component.h"
#include "game/data/Texts.h"

namespace engine {
class Text;
}

namespace game {

// A label whose text is one key of the table in use, for the captions the builders set that no
// screen refreshes: it re-reads its key when the language changes.
class Caption final : public engine::Component, public TextUser {
  public:
    Caption() : engine::Component(false) {}

    engine::Text* label = nullptr;
    const std::string TextCfg::*key = nullptr;

    void awake() override { applyTexts(); }
    void applyTexts() override;
};

// Gives label the text of key now and on every language change; returns label.
engine::Text* caption(engine::Text* label, const std::string TextCfg::*key);

}  // namespace game
