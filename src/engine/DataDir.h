#pragma once

#include <memory>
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

// An exclusive lock on a data folder, so that one copy of the game owns it at a time. It is an
// flock() on a small file in the folder: the system drops it when the holder exits or is killed,
// so a lock left by a dead process never blocks the next start.
class FolderLock final {
  public:
    enum class Outcome { Held, HeldElsewhere, Failed };
    static constexpr const char* kFileName = "devour.lock";

    // Takes the folder's lock without waiting. Held: out is the lock. HeldElsewhere: another
    // process holds it. Failed: the lock file cannot be made (a read-only folder), logged;
    // nothing is written there then anyway.
    static Outcome acquire(const std::string& dir, std::unique_ptr<FolderLock>& out);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    explicit FolderLock(int fd) : mFd(fd) {}
    int mFd = -1;
};

}  // namespace engine
