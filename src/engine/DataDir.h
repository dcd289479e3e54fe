#pragma once

#include <optional>
#include <string>

namespace engine {

// The folder where the game keeps what it owns between runs: $XDG_DATA_HOME/devour, else
// $HOME/.local/share/devour. Empty when neither variable is set (or both are relative, which
// the XDG rules say to ignore).
std::optional<std::string> userDataDir();

// Creates the folder (and its parents) when missing. Returns false, with one log line naming
// the folder and the reason, when it cannot be created or is not a folder.
bool ensureDir(const std::string& dir);

}  // namespace engine
