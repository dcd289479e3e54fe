/*
 * Runs the SQLite-backed string store against real files in throwaway folders: round trips,
 * damaged files, refused writes, a full disk and the shared instance. Many tests write through one
 * store, close it, then reopen the path or compare raw bytes, because what counts is what the file
 * holds. The shared store belongs to the whole process, so the tests that open it in a temporary
 * folder reset it to memory before that folder is removed. The last test covers how the data
 * folder is chosen from the environment.
 */
#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "engine/DataDir.h"
#include "engine/Log.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::LogCapture;

namespace {

// A new folder for each instance, removed with its contents at scope end. Declare it before any
// store opened inside it: locals are destroyed in reverse order, so the store closes its file
// before the folder goes.
class TempDir {
  public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "devour-kv-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
        // buffer.
        mPath = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        // A test may have taken write permission off the folder, which would stop its entries
        // being deleted, so the owner's rights come back first. The error_code overloads keep a
        // failed cleanup from throwing out of the destructor.
        fs::permissions(mPath, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(mPath, ec);
    }
    std::string file(const std::string& name) const { return (mPath / name).string(); }
    const fs::path& path() const { return mPath; }

  private:
    fs::path mPath;
};

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened reads as an empty
// string, so matching it against non-empty bytes also proves that the file exists.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before the caller's next step.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Sets an environment variable, or unsets it when value is null, and restores the former state at
// scope end. A variable that was absent before is unset again, not left behind with an empty
// value. Only the name's pointer is kept, so it must outlive the object, as a string literal does.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : mName(name) {
        // The old value is copied because the pointer from getenv may stop being valid once setenv
        // or unsetenv runs.
        if (const char* old = std::getenv(name)) mOld = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (mOld)
            setenv(mName, mOld->c_str(), 1);
        else
            unsetenv(mName);
    }

  private:
    const char* mName;
    std::optional<std::string> mOld;
};

}  // namespace

TEST(KeyValueStore, FileStoreKeepsValuesAcrossReopen) {
    TempDir dir;
    const std::string path = dir.file("store.db");
    {
        auto store = KeyValueStore::open(path);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->inMemory());
        EXPECT_TRUE(store->set("data", "{\"mDiamond\":5}"));
        EXPECT_TRUE(store->set("name", "first"));
        EXPECT_TRUE(store->set("name", "second"));  // replaces, never duplicates
        EXPECT_TRUE(store->set("gone", "x"));
        EXPECT_TRUE(store->remove("gone"));
        // Removing a key that was never stored counts as success.
        EXPECT_TRUE(store->remove("never-there"));
    }
    // The first store closed at the end of the block above, so these reads come from the file and
    // not from a connection that is still open.
    auto store = KeyValueStore::open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->get("data"), "{\"mDiamond\":5}");
    EXPECT_EQ(store->get("name"), "second");
    EXPECT_EQ(store->get("gone"), std::nullopt);
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"data", "name"}));
    EXPECT_TRUE(store->movedAsidePath().empty());
}

TEST(KeyValueStore, UsesWalJournalWithFullSync) {
    TempDir dir;
    const std::string path = dir.file("store.db");
    auto store = KeyValueStore::open(path);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->set("k", "v"));
    // The journal mode is kept in the file header: a second connection sees it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    // The statement has to be finalized first: sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(KeyValueStore, GarbageFileIsMovedAsideWithItsJournalsAndAFreshStoreStarts) {
    TempDir dir;
    const std::string path = dir.file("store.db");
    const std::string garbage =
        "this is a player's file, not a database\n" + std::string(5000, 'z');
    writeBytes(path, garbage);
    // Stand-alone journal files under the names SQLite looks for. They have to move along with the
    // main file, or they would end up beside the fresh store as if they were its own.
    writeBytes(path + "-wal", "wal bytes");
    writeBytes(path + "-shm", "shm bytes");

    LogCapture log;
    auto store = KeyValueStore::open(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(log.contains("unreadable"));
    EXPECT_TRUE(log.contains(path));

    const std::string moved = store->movedAsidePath();
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(readBytes(moved), garbage);
    EXPECT_EQ(readBytes(moved + "-wal"), "wal bytes");
    EXPECT_EQ(readBytes(moved + "-shm"), "shm bytes");

    EXPECT_EQ(store->get("data"), std::nullopt);
    EXPECT_TRUE(store->set("data", "fresh"));
    // Closing the fresh store first means the second open meets a valid database and has nothing
    // to move aside.
    store.reset();
    auto again = KeyValueStore::open(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->get("data"), "fresh");
    EXPECT_TRUE(again->movedAsidePath().empty());
    EXPECT_EQ(readBytes(moved), garbage);  // the second open left the old bytes alone
}

// Unlike the plain text in the test before, this file still starts with a real SQLite header, so
// the damage shows only when open looks past the first page.
TEST(KeyValueStore, DamagedDatabaseIsMovedAsideToo) {
    TempDir dir;
    const std::string path = dir.file("store.db");
    {
        auto store = KeyValueStore::open(path);
        ASSERT_TRUE(store);
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(store->set("key" + std::to_string(i), std::string(100, 'a' + i % 26)));
    }
    // The values alone take 200 * 100 = 20,000 bytes, more than the 12,288 asked for, so there are
    // pages after the first to wreck. It also shows that closing the store moved the data out of
    // the journal and into the main file.
    ASSERT_GT(fs::file_size(path), 3 * 4096u);
    std::string bytes = readBytes(path);
    // Keep the header, wreck the pages that hold the table.
    for (std::size_t i = 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xA5);
    writeBytes(path, bytes);

    LogCapture log;
    auto store = KeyValueStore::open(path);
    ASSERT_TRUE(store);
    ASSERT_FALSE(store->movedAsidePath().empty());
    EXPECT_EQ(readBytes(store->movedAsidePath()), bytes);
    EXPECT_TRUE(log.contains("unreadable"));
    EXPECT_TRUE(store->keys().empty());
    EXPECT_TRUE(store->set("k", "v"));
}

TEST(KeyValueStore, RefusedWriteFailsCleanlyAndKeepsTheOldValue) {
    TempDir dir;
    auto store = KeyValueStore::open(dir.file("store.db"));
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->set("data", "old"));
    store->setReadOnly(true);
    {
        LogCapture log;
        EXPECT_FALSE(store->set("data", std::string(1 << 20, 'n')));
        EXPECT_FALSE(store->remove("data"));
        // One line for the refused set and one for the refused remove.
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_TRUE(log.contains("cannot write key 'data'"));
    }
    EXPECT_EQ(store->get("data"), "old");
    store->setReadOnly(false);
    EXPECT_TRUE(store->set("data", "new"));
    EXPECT_EQ(store->get("data"), "new");
}

TEST(KeyValueStore, WritesRefusedForAnotherCopyReportThatCopy) {
    TempDir dir;
    auto store = KeyValueStore::open(dir.file("store.db"));
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->set("data", "old"));
    store->setReadOnly(true, engine::StoreProblem::Busy);
    // problem() gives the reason before any write is tried; lastWriteProblem(), checked further
    // down, gives it after a write has failed.
    EXPECT_EQ(store->problem(), engine::StoreProblem::Busy);
    EXPECT_FALSE(store->keepsChanges());
    {
        LogCapture log;
        EXPECT_FALSE(store->set("data", "new"));
    }
    EXPECT_EQ(store->lastWriteProblem(), engine::StoreProblem::Busy);
    EXPECT_EQ(store->get("data"), "old");
}

TEST(KeyValueStore, TheCommitListenerHearsOfEachCommittedWriteOnly) {
    TempDir dir;
    auto store = KeyValueStore::open(dir.file("store.db"));
    ASSERT_TRUE(store);
    int commits = 0;
    std::optional<std::string> seen;
    // The callback reads the store while the write call is still running. Told before the commit,
    // it would see the previous state: nothing instead of "one" after the set, and "one" instead
    // of nothing after the remove.
    store->setCommitListener([&] {
        ++commits;
        seen = store->get("data");  // already committed when told
    });
    ASSERT_TRUE(store->set("data", "one"));
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(seen, "one");
    ASSERT_TRUE(store->remove("data"));
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(seen, std::nullopt);
    store->setReadOnly(true);
    {
        LogCapture log;
        EXPECT_FALSE(store->set("data", "refused"));
        EXPECT_FALSE(store->remove("data"));
    }
    EXPECT_EQ(commits, 2);
}

namespace {

// Runs check as a user the file permissions apply to: the test's own user, or, under root
// (which ignores them), "nobody" in a child process. The result is check's exit code, or -1
// when no such user can be taken on.
int asUnprivilegedUser(const std::function<int()>& check) {
    if (geteuid() != 0) return check();
    // fork copies unflushed stdio buffers, so emptying them first keeps the same text from being
    // printed by both processes.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // The group has to change first, because after setuid the process no longer has the right
        // to change it. Exit code 77 is kept for a failed switch, so check must not return 77
        // itself.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(77);
        // Leaving through _exit keeps the child from returning into the test, where its copy of
        // TempDir would delete the folder the parent is still using.
        _exit(check());
    }
    int status = 0;
    // A child that was killed by a signal gives -2, not -1, so a crash fails the test instead of
    // skipping it.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -2;
    return WEXITSTATUS(status) == 77 ? -1 : WEXITSTATUS(status);
}

// The record comes back, and every write fails with the reason and leaves the file alone.
int readOnlyOpenKeepsTheRecord(const std::string& path, engine::StoreProblem expected) {
    // Each step returns its own code instead of using EXPECT, since a failure recorded in a forked
    // child would be lost with that process. A result of 14, for example, means the error text
    // lacked the description of the expected problem. The codes stay below 256 because an exit
    // status carries only eight bits.
    const std::string before = readBytes(path);
    auto store = KeyValueStore::open(path);
    if (!store) return 10;
    if (store->get("data") != "old") return 11;
    if (store->keepsChanges() || store->problem() != expected) return 12;
    std::string error;
    if (store->trySet("data", "new", error)) return 13;
    if (error.find(engine::describe(expected)) == std::string::npos) return 14;
    if (store->lastWriteProblem() != expected) return 15;
    if (store->remove("data") || store->get("data") != "old") return 16;
    // Close first, so that anything written on closing would show up in the comparison.
    store.reset();
    if (readBytes(path) != before) return 17;
    return 0;
}

}  // namespace

TEST(KeyValueStore, FileInAReadOnlyFolderOrOfAnotherUserStillReads) {
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "read-only folder" : "file of another user");
        TempDir dir;
        const std::string path = dir.file("store.db");
        {
            auto store = KeyValueStore::open(path);
            ASSERT_TRUE(store);
            ASSERT_TRUE(store->set("data", "old"));
        }
        ASSERT_FALSE(fs::exists(path + "-shm"));  // a clean close leaves no journal behind
        const bool root = geteuid() == 0;
        if (folder) {
            // The file stays the runner's own; only the folder refuses new files.
            if (root) {
                ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
            }
            // mkdtemp gives access to the owner alone, so others need read and execute here before
            // "nobody" can reach the file at all. Write is left out for both.
            fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
        } else {
            // root's file is another user's for "nobody"; the test's own user loses write.
            fs::permissions(dir.path(), fs::perms::all);
            // The folder is open to everyone by now, so the file's own permissions are the only
            // obstacle and ReadOnlyFile is the reason to expect.
            fs::permissions(
                path, root ? fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read
                           : fs::perms::owner_read);
        }
        const int result = asUnprivilegedUser([&] {
            return readOnlyOpenKeepsTheRecord(path, folder ? engine::StoreProblem::ReadOnlyFolder
                                                           : engine::StoreProblem::ReadOnlyFile);
        });
        if (result == -1) GTEST_SKIP() << "no unprivileged user to test with";
        EXPECT_EQ(result, 0) << "see readOnlyOpenKeepsTheRecord for the step that failed";
    }
}

TEST(KeyValueStore, ReadOnlyStoreReadsAndRefusesEveryWriteWithItsReason) {
    TempDir dir;
    const std::string path = dir.file("store.db");
    {
        auto store = KeyValueStore::open(path);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->set("data", "old"));
        ASSERT_TRUE(store->set("name", "Q"));
    }
    const std::string before = readBytes(path);
    // The caller supplies the reason, and the store gives it back through problem(), the log line
    // and lastWriteProblem().
    auto store = KeyValueStore::openReadOnly(path, engine::StoreProblem::ReadOnlyFolder);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->inMemory());
    EXPECT_FALSE(store->keepsChanges());
    EXPECT_EQ(store->problem(), engine::StoreProblem::ReadOnlyFolder);
    EXPECT_EQ(store->get("data"), "old");
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"data", "name"}));
    {
        LogCapture log;
        EXPECT_FALSE(store->set("data", "new"));
        EXPECT_TRUE(log.contains("the save folder is read-only"));
    }
    EXPECT_EQ(store->lastWriteProblem(), engine::StoreProblem::ReadOnlyFolder);
    EXPECT_FALSE(store->remove("name"));
    // Lifting the test switch does not make a read-only file writable.
    store->setReadOnly(false);
    EXPECT_FALSE(store->keepsChanges());
    EXPECT_FALSE(store->set("data", "new"));
    EXPECT_EQ(store->get("data"), "old");
    store.reset();
    EXPECT_EQ(readBytes(path), before);

    // Not a store: nothing to read, and nothing made in its place.
    writeBytes(dir.file("empty.db"), "");
    LogCapture log;
    EXPECT_EQ(KeyValueStore::openReadOnly(dir.file("empty.db"), engine::StoreProblem::ReadOnlyFile),
              nullptr);
    EXPECT_EQ(
        KeyValueStore::openReadOnly(dir.file("missing.db"), engine::StoreProblem::ReadOnlyFile),
        nullptr);
    EXPECT_FALSE(fs::exists(dir.file("missing.db")));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(KeyValueStore, StoreWhoseJournalCannotBeMadeIsReadAsItStands) {
    // Folders where the journal files go stop SQLite making them, even as root: what a
    // read-only folder does to a store closed cleanly.
    TempDir dir;
    // openShared takes a folder and adds kFileName itself, so the record must be stored under that
    // name for the call below to find it.
    const std::string path = dir.file(KeyValueStore::kFileName);
    {
        auto store = KeyValueStore::open(path);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->set("data", "old"));
    }
    const std::string before = readBytes(path);
    fs::create_directory(path + "-wal");
    fs::create_directory(path + "-shm");
    {
        LogCapture log;
        KeyValueStore& store = KeyValueStore::openShared(dir.path().string());
        // The store reads the real file without write access here; falling back to memory would
        // hide the player's record.
        EXPECT_FALSE(store.inMemory());
        EXPECT_EQ(store.get("data"), "old");
        EXPECT_FALSE(store.keepsChanges());
        EXPECT_EQ(store.problem(), engine::StoreProblem::CannotWrite);
        EXPECT_FALSE(store.set("data", "new"));
        EXPECT_TRUE(log.contains("read-only"));
    }
    // Lets go of the shared store that has this file open, before the bytes are compared and the
    // blocking folders are removed.
    KeyValueStore::resetSharedInMemory();
    EXPECT_EQ(readBytes(path), before);
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    // With the folders gone the same file takes writes again, so the refusal came from its
    // surroundings and left no mark in it.
    auto again = KeyValueStore::open(path);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->keepsChanges());
    EXPECT_TRUE(again->set("data", "new"));
}

TEST(KeyValueStore, FullDiskFailsTheWriteKeepsTheOldValueAndSaysSo) {
    TempDir dir;
    auto file = KeyValueStore::open(dir.file("store.db"));
    auto memory = KeyValueStore::openInMemory();
    // File and memory stores go through the same steps and must report a full disk alike.
    for (KeyValueStore* store : {file.get(), memory.get()}) {
        SCOPED_TRACE(store->inMemory() ? "in memory" : "file");
        ASSERT_TRUE(store->set("data", "old"));
        store->setFull(true);
        std::string error;
        EXPECT_FALSE(store->trySet("data", std::string(1 << 20, 'n'), error));
        EXPECT_EQ(store->lastWriteProblem(), engine::StoreProblem::DiskFull);
        EXPECT_NE(error.find("the disk is full"), std::string::npos) << error;
        EXPECT_EQ(store->get("data"), "old");
        // A full disk is a failed write, not a store that cannot keep changes.
        EXPECT_TRUE(store->keepsChanges());
        store->setFull(false);
        // The same value of 1 << 20 = 1,048,576 bytes that failed above now goes in, so its size
        // alone was not the cause. The success also resets lastWriteProblem to None.
        EXPECT_TRUE(store->trySet("data", std::string(1 << 20, 'n'), error));
        EXPECT_EQ(store->lastWriteProblem(), engine::StoreProblem::None);
        EXPECT_EQ(store->get("data")->size(), 1u << 20);
    }
}

TEST(KeyValueStore, UnusableLocationGivesNoStoreAndALogLine) {
    TempDir dir;
    writeBytes(dir.file("plain-file"), "x");
    LogCapture log;
    // A folder that cannot exist: its parent is a file.
    EXPECT_EQ(KeyValueStore::open(dir.file("plain-file") + "/store.db"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("cannot open the key-value store"));
    EXPECT_EQ(readBytes(dir.file("plain-file")), "x");
    EXPECT_EQ(KeyValueStore::open(""), nullptr);
    EXPECT_EQ(KeyValueStore::open(dir.path().string()), nullptr);  // a folder
    // Each failed open logs exactly one line: one from the first attempt, two more from the pair
    // above.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(KeyValueStore, KeysAndValuesArriveAsWrittenWhateverTheyContain) {
    TempDir dir;
    const std::string path = dir.file("store.db");
    // The quotes and SQL fragments would break or change a statement built by pasting text
    // together. The other cases cover multibyte UTF-8, mixed line ends and a value of 1,048,579
    // bytes, just over 1 MiB.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"quote'key", "it's"},
        {"double\"key", "say \"hi\""},
        {"'); DROP TABLE kv; --", "x'); DELETE FROM kv; --"},
        {"游戏时间", "游戏时间+15 ✓ 🕳️"},
        {"empty", ""},
        {"big", std::string(1 << 20, 'q') + "end"},
        {"lines", "a\nb\r\nc\t"},
    };
    {
        auto store = KeyValueStore::open(path);
        ASSERT_TRUE(store);
        for (const auto& [k, v] : cases)
            EXPECT_TRUE(store->set(k, v)) << k;
    }
    auto store = KeyValueStore::open(path);
    ASSERT_TRUE(store);
    for (const auto& [k, v] : cases)
        EXPECT_EQ(store->get(k), v) << k;
    // Seven cases must give seven keys, so no key was lost, merged with another or added by the
    // SQL text.
    EXPECT_EQ(store->keys().size(), cases.size());
}

TEST(KeyValueStore, InMemoryStoresAreIndependent) {
    auto a = KeyValueStore::openInMemory();
    auto b = KeyValueStore::openInMemory();
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->inMemory());
    EXPECT_TRUE(a->set("k", "a"));
    EXPECT_EQ(a->get("k"), "a");
    // The key written to one store is absent from the other, so the two do not share a database.
    EXPECT_EQ(b->get("k"), std::nullopt);
}

TEST(KeyValueStore, SharedStoreOpensInTheDataFolderAndFallsBackToMemory) {
    TempDir dir;
    // Neither a nor b exists yet; openShared has to create both levels before it can place the
    // file.
    const std::string nested = dir.file("a/b");
    KeyValueStore& store = KeyValueStore::openShared(nested);
    EXPECT_EQ(&store, &KeyValueStore::shared());
    EXPECT_FALSE(store.inMemory());
    EXPECT_EQ(store.path(), nested + "/" + KeyValueStore::kFileName);
    EXPECT_TRUE(store.set("k", "v"));
    EXPECT_TRUE(fs::exists(store.path()));

    writeBytes(dir.file("plain-file"), "x");
    {
        LogCapture log;
        // The parent is a plain file, so the folder cannot be made and the shared store ends up in
        // memory.
        KeyValueStore& fallback = KeyValueStore::openShared(dir.file("plain-file") + "/sub");
        EXPECT_TRUE(fallback.inMemory());
        EXPECT_TRUE(log.contains("in memory only"));
        EXPECT_TRUE(log.contains("cannot create the data folder"));
        // It takes writes for this run, and says that none of them is kept.
        EXPECT_TRUE(fallback.set("k", "v"));
        EXPECT_FALSE(fallback.keepsChanges());
        EXPECT_EQ(fallback.problem(), engine::StoreProblem::NoFolder);
    }

    KeyValueStore::resetSharedInMemory();
    // Both this store and the fallback are in memory, and keepsChanges tells them apart: false
    // where a file was wanted, true where memory was requested.
    EXPECT_TRUE(KeyValueStore::shared().inMemory());
    EXPECT_TRUE(KeyValueStore::shared().keepsChanges());  // asked for as such
    // The value set in the fallback is not carried over into the new store.
    EXPECT_EQ(KeyValueStore::shared().get("k"), std::nullopt);
}

// An absolute XDG_DATA_HOME comes first, a relative one is ignored, and then HOME with
// .local/share is used. With neither variable set there is no folder to name, and the result is
// nullopt.
TEST(DataDir, FollowsXdgThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/xdg");
        // HOME is set as well, so the result shows which variable wins and not merely which one is
        // present.
        ScopedEnv home("HOME", "/home/p");
        EXPECT_EQ(engine::userDataDir(), "/srv/xdg/devour");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/p");
        EXPECT_EQ(engine::userDataDir(), "/home/p/.local/share/devour");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        EXPECT_EQ(engine::userDataDir(), std::nullopt);
    }
}
