/*
 * Keeps the language in use and maps it to its text table and its short code. Switching takes two
 * steps, setLanguage() and then applyTexts(), because labels hold copies of the old strings.
 */
#include "game/data/Texts.h"

#include "engine/Component.h"
#include "engine/Scene.h"
#include "game/data/TextCfg_EN.h"

namespace game {

namespace {
// Chinese is in force until setLanguage() is called.
Language gLanguage = Language::Chinese;
}  // namespace

const TextCfg& Texts::table(Language language) {
    return language == Language::English ? TextCfg_EN::getInstance() : TextCfg::getInstance();
}

const TextCfg& Texts::current() {
    return table(gLanguage);
}

Language Texts::language() {
    return gLanguage;
}

void Texts::setLanguage(Language language) {
    gLanguage = language;
}

std::string_view Texts::code(Language language) {
    return language == Language::English ? "en" : "zh";
}

std::optional<Language> Texts::parse(std::string_view code) {
    // The match is exact: "EN" or an empty code gives nullopt, leaving the fallback to the caller.
    if (code == "zh") return Language::Chinese;
    if (code == "en") return Language::English;
    return std::nullopt;
}

void applyTexts(engine::Scene& scene) {
    const std::vector<engine::Component*>& all = scene.components();
    // Indexing with a fresh size() keeps the walk valid if a handler adds components and the
    // vector moves.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (auto* user = dynamic_cast<TextUser*>(all[i])) user->applyTexts();
    }
}

}  // namespace game
