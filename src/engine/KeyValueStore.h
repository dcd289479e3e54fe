#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataDir.h"

struct sqlite3;

namespace engine {

class FolderLock;

// Why a store cannot keep what is written to it, or why one write failed.
enum class StoreProblem {
    None,
    // No save folder could be used: the store lives in memory and is lost at exit.
    NoFolder,
    ReadOnlyFolder,
    // The file belongs to another user or is marked read-only.
    ReadOnlyFile,
    DiskFull,
    // Another copy of the game holds the file.
    Busy,
    // Anything else that stops a write (an I/O error, a journal that cannot be made).
    CannotWrite,
};

// A short English reason for log lines, e.g. "the save folder is read-only".
const char* describe(StoreProblem problem);

// Text values by key in one SQLite file. Every write is its own transaction in a WAL journal
// with full sync, so a crash or power loss leaves the old value or the new one, never a mix.
// Keys and values only ever reach SQLite as bound parameters.
class KeyValueStore final {
  public:
    // File name of the store inside the data folder.
    static constexpr const char* kFileName = "devour.db";

    // Opens or creates the store file. A file that is not a database or fails its integrity
    // check is moved aside (with its -wal and -shm files, never deleted), logged, and a fresh
    // store is started in its place. An existing file that cannot be opened for writing (a
    // read-only folder, another user's file) is opened read-only, so that what it holds can
    // still be read; its writes then fail and problem() says why. Null, with a log line, when
    // the file cannot be opened at all.
    static std::unique_ptr<KeyValueStore> open(const std::string& path);
    // Opens an existing store file for reading only: every write fails, problem() is why (a
    // reason other than None). When the journal's shared-memory file cannot be made beside
    // it, the file is read as it stands on disk. Null, with a log line, when it cannot be read.
    static std::unique_ptr<KeyValueStore> openReadOnly(const std::string& path, StoreProblem why);
    // A store that lives as long as the object (tests, and the fallback when no file opens).
    static std::unique_ptr<KeyValueStore> openInMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Empty when the key is absent, or when reading fails (logged).
    std::optional<std::string> get(std::string_view key) const;
    // The same, telling an absent key (true, value empty) from a failed read (false, logged).
    bool read(std::string_view key, std::optional<std::string>& value) const;
    // False, with one log line, when the write fails (read-only folder, disk full); the
    // previous value is then kept whole, and lastWriteProblem() says why.
    bool set(std::string_view key, std::string_view value);
    // The same without the log line: the reason comes back in error (callers that log once
    // for a run of failures).
    bool trySet(std::string_view key, std::string_view value, std::string& error);
    // True when the key is gone afterwards (absent before counts).
    bool remove(std::string_view key);

    // One change of a transaction: the key set to value, or removed when value is empty.
    struct Write {
        std::string key;
        std::optional<std::string> value;
    };
    // Every write in one transaction: all of them are kept or none (error says why). The
    // journal is then folded into the file, so it stays a few pages long.
    bool tryWriteAll(const std::vector<Write>& writes, std::string& error);
    // Folds the write-ahead journal into the file and empties it (also done on close).
    void checkpoint();
    // Every key, in byte order.
    std::vector<std::string> keys() const;

    // While on, every write is refused (as on a read-only folder, or for the reason given,
    // which problem() then reports); reads go on working.
    void setReadOnly(bool readOnly, StoreProblem why = StoreProblem::ReadOnlyFolder);
    // Caps the file at its present size, as a full disk would: a write that needs a new page
    // fails with DiskFull (tests). Off lifts the cap.
    void setFull(bool full);

    // Whether what is written here outlives the run. False for a file opened read-only, and
    // for the in-memory store that stands in when no file could be opened (writes succeed
    // there, but only for this run). True for an in-memory store asked for as such.
    bool keepsChanges() const { return problem() == StoreProblem::None; }
    // Why changes are not kept; None while they are.
    StoreProblem problem() const;
    // Called after each write or removal that was committed (the browser build copies the
    // folder to the page's lasting storage then). Empty: nobody is told.
    void setCommitListener(std::function<void()> listener) { mCommitListener = std::move(listener); }
    // Why the last write or removal failed; None after one succeeds.
    StoreProblem lastWriteProblem() const { return mLastWriteProblem; }

    bool inMemory() const { return mPath.empty(); }
    // The file, empty for an in-memory store.
    const std::string& path() const { return mPath; }
    // Where a damaged file was moved at open, empty when nothing was moved.
    const std::string& movedAsidePath() const { return mMovedAside; }

    // The process-wide store the game reads and writes. Until the program opens one, this is
    // an in-memory store (with a log line saying that nothing will be kept).
    static KeyValueStore& shared();
    // Opens devour.db in dataDir, or in the user data folder when dataDir is empty, and makes
    // it the shared store; read-only when the file can be read but not written. Falls back to
    // an in-memory store that reports NoFolder (or why the folder cannot be written), with a
    // log line, when the folder or the file cannot be used.
    static KeyValueStore& openShared(const std::string& dataDir);
    // The data folder is held by another running copy of the game (openShared then opens the
    // store read-only: what it holds can be read, nothing is written).
    bool heldByAnotherCopy() const { return mOpenProblem == StoreProblem::Busy; }
    // Replaces the shared store (tests: a fresh in-memory or temporary-file store).
    static KeyValueStore& installShared(std::unique_ptr<KeyValueStore> store);
    static KeyValueStore& resetSharedInMemory() { return installShared(openInMemory()); }
    // Closes the shared store at the end of a run: the journal is folded into the file and
    // removed, and the folder's lock let go. shared() afterwards opens an in-memory one.
    static void closeShared();

  private:
    KeyValueStore(sqlite3* db, std::string path);
    bool prepareSchema();
    // The in-memory stand-in for a store file that could not be used; it reports why.
    static KeyValueStore& fallBackToMemory(StoreProblem why);
    // Notes why a write failed (rc from SQLite) and fills error; always false.
    bool writeFailed(int rc, std::string& error);

    sqlite3* mDb = nullptr;
    std::string mPath;
    std::string mMovedAside;
    // Set at open: the file could not be opened for writing, or no file could be used.
    StoreProblem mOpenProblem = StoreProblem::None;
    bool mRefusing = false;  // setReadOnly
    StoreProblem mRefusal = StoreProblem::ReadOnlyFolder;
    std::function<void()> mCommitListener;
    StoreProblem mLastWriteProblem = StoreProblem::None;
    std::string mUncappedPages;  // max_page_count before setFull(true)
    // The data folder's lock, held as long as the store is open (openShared only).
    std::unique_ptr<FolderLock> mLock;
};

}  // namespace engine
