#include "game/screens/ScreenTable.h"

#include "engine/GameObject.h"

namespace game {

bool ScreenTable::isOpen(const ScreenEntry& e) {
    if (e.isOpen) return e.isOpen();
    return e.root && e.root->activeInHierarchy();
}

const ScreenEntry* ScreenTable::find(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const ScreenEntry& e : entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

}  // namespace game
