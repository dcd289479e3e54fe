/*
 * Finds and creates the per-user data folder, and guards it with a lock tied to an open file
 * descriptor. The folder has to exist before acquire() is called, since opening the lock file does
 * not create its parents. The lock lasts as long as the FolderLock object that owns the
 * descriptor.
 */
#include "engine/DataDir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> userDataDir() {
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset, so the HOME fallback still applies.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "devour").string();
    const char* home = std::getenv("HOME");
    if (home && *home && fs::path(home).is_absolute())
        return (fs::path(home) / ".local" / "share" / "devour").string();
    return std::nullopt;
}

bool ensureDir(const std::string& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    if (fs::exists(dir, ec)) {
        log("data folder " + dir + " exists but is not a folder");
        return false;
    }
    // Success is judged by the error code and the folder itself, because create_directories() also
    // returns false when the folder already exists.
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        log("cannot create the data folder " + dir + ": " +
            (ec ? ec.message() : std::string("unknown error")));
        return false;
    }
    return true;
}

FolderLock::Outcome FolderLock::acquire(const std::string& dir, std::unique_ptr<FolderLock>& out) {
    out.reset();
    const std::string path = (fs::path(dir) / kFileName).string();
    // Close-on-exec: a child the game starts must not keep the folder locked after it exits.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // flock() needs no write access, so a lock file that exists but cannot be written can still be
    // locked through a read-only descriptor.
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        log("cannot make the lock file " + path + ": " + std::strerror(errno));
        return Outcome::Failed;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first because close() may overwrite errno, which decides between HeldElsewhere and
        // Failed.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Outcome::HeldElsewhere;
        log("cannot lock " + path + ": " + std::strerror(err));
        return Outcome::Failed;
    }
    // From here the object owns the descriptor, and closing it in the destructor releases the
    // lock.
    out.reset(new FolderLock(fd));
    return Outcome::Held;
}

FolderLock::~FolderLock() {
    if (mFd >= 0) ::close(mFd);
}

}  // namespace engine
