#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct GameSceneRefs;

// The screens and panels that can be opened by name over the record in memory, for
// screenshots and tests: menu, mode, levels, skins, sign-in, store, classic-over, clear-over,
// level-over, gift.
const std::vector<std::string>& screenNames();

// Opens the named screen the way the game reaches it: the screen that would lead there gives
// way, the screen is refreshed from the record, and the result screens and the gift show a
// result made from the record (the hero's name and skin, the best results kept). False with
// a message for an unknown name.
bool openScreen(GameSceneRefs& refs, std::string_view name, std::string& error);

}  // namespace game
