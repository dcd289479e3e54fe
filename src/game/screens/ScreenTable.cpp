/*
 * Linear lookups by name over the table's screens and actions, in which the first match in list
 * order wins.
 */
#include "game/screens/ScreenTable.h"

#include "engine/GameObject.h"

namespace game {

bool ScreenTable::isOpen(const ScreenEntry& e) {
    if (e.isOpen) return e.isOpen();
    return e.root && e.root->activeInHierarchy();
}

const ScreenEntry* ScreenTable::find(std::string_view name) const {
    // Screens that are not opened by name keep an empty name, so an empty query would match the
    // first of those.
    if (name.empty()) return nullptr;
    for (const ScreenEntry& e : entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

std::function<void(int)> ScreenTable::action(std::string_view name) const {
    for (const ScreenAction& a : actions) {
        if (a.name == name) return a.run;
    }
    return {};
}

bool ScreenTable::act(std::string_view name, int value) const {
    const std::function<void(int)> run = action(name);
    if (!run) return false;
    run(value);
    return true;
}

}  // namespace game
