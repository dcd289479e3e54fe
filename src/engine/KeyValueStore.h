#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace engine {

// Text values by key in one SQLite file. Every write is its own transaction in a WAL journal
// with full sync, so a crash or power loss leaves the old value or the new one, never a mix.
// Keys and values only ever reach SQLite as bound parameters.
class KeyValueStore final {
  public:
    // File name of the store inside the data folder.
    static constexpr const char* kFileName = "devour.db";

    // Opens or creates the store file. A file that is not a database or fails its integrity
    // check is moved aside (with its -wal and -shm files, never deleted), logged, and a fresh
    // store is started in its place. Null, with a log line, when the file cannot be opened.
    static std::unique_ptr<KeyValueStore> open(const std::string& path);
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
    // previous value is then kept whole.
    bool set(std::string_view key, std::string_view value);
    // The same without the log line: the reason comes back in error (callers that log once
    // for a run of failures).
    bool trySet(std::string_view key, std::string_view value, std::string& error);
    // True when the key is gone afterwards (absent before counts).
    bool remove(std::string_view key);
    // Every key, in byte order.
    std::vector<std::string> keys() const;

    // While on, every write is refused (as on a read-only folder); reads go on working.
    void setReadOnly(bool readOnly);

    bool inMemory() const { return mPath.empty(); }
    // The file, empty for an in-memory store.
    const std::string& path() const { return mPath; }
    // Where a damaged file was moved at open, empty when nothing was moved.
    const std::string& movedAsidePath() const { return mMovedAside; }

    // The process-wide store the game reads and writes. Until the program opens one, this is
    // an in-memory store (with a log line saying that nothing will be kept).
    static KeyValueStore& shared();
    // Opens devour.db in dataDir, or in the user data folder when dataDir is empty, and makes
    // it the shared store. Falls back to an in-memory store, with a log line, when the folder
    // or the file cannot be used.
    static KeyValueStore& openShared(const std::string& dataDir);
    // Replaces the shared store (tests: a fresh in-memory or temporary-file store).
    static KeyValueStore& installShared(std::unique_ptr<KeyValueStore> store);
    static KeyValueStore& resetSharedInMemory() { return installShared(openInMemory()); }

  private:
    KeyValueStore(sqlite3* db, std::string path);
    bool prepareSchema();

    sqlite3* mDb = nullptr;
    std::string mPath;
    std::string mMovedAside;
};

}  // namespace engine
