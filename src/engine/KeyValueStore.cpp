#include "engine/KeyValueStore.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/DataDir.h"
#include "engine/Format.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A key in a log line: ours are short, but a log line must stay one readable line.
std::string shown(std::string_view key) {
    constexpr std::size_t kMax = 80;
    if (key.size() <= kMax) return std::string(key);
    return std::string(key.substr(0, kMax)) + "...";
}

// One prepared statement, finalized on every path out.
class Statement final {
  public:
    Statement(sqlite3* db, const char* sql) {
        mRc = sqlite3_prepare_v2(db, sql, -1, &mStmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(mStmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return mRc == SQLITE_OK; }
    sqlite3_stmt* get() const { return mStmt; }
    bool bind(int index, std::string_view text) {
        mRc = sqlite3_bind_text64(mStmt, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                  SQLITE_UTF8);
        return mRc == SQLITE_OK;
    }
    int step() { return sqlite3_step(mStmt); }

  private:
    sqlite3_stmt* mStmt = nullptr;
    int mRc = SQLITE_OK;
};

enum class OpenResult { Ok, Damaged, Failed };

bool isDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Checked before SQLite sees the file: SQLite may rewrite the -shm of a file it cannot read,
// and every byte of a damaged file is kept as it was.
bool hasForeignHeader(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    const auto size = fs::file_size(path, ec);
    if (ec || size == 0) return false;  // an empty file is an empty database
    static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                        'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char head[16] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(head, sizeof head);
    if (in.gcount() < static_cast<std::streamsize>(sizeof head)) return true;
    return !std::equal(std::begin(head), std::end(head), std::begin(kMagic));
}

// Runs a pragma that answers with one text row.
int pragmaText(sqlite3* db, const char* sql, std::string& answer) {
    Statement st(db, sql);
    if (!st.ok()) return sqlite3_errcode(db);
    const int rc = st.step();
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(st.get(), 0);
        answer = text ? reinterpret_cast<const char*>(text) : "";
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
}

// Why path (or the folder it is in) cannot be written, from SQLite's code and then the file
// system. Never None: it is asked only once something was refused.
StoreProblem diagnose(const std::string& path, int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL) return StoreProblem::DiskFull;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return StoreProblem::Busy;
    if (rc == SQLITE_READONLY_DIRECTORY) return StoreProblem::ReadOnlyFolder;
    std::error_code ec;
    const fs::path file(path);
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (fs::exists(file, ec) && ::access(path.c_str(), W_OK) != 0)
        return errno == EROFS ? StoreProblem::ReadOnlyFolder : StoreProblem::ReadOnlyFile;
    if (::access(dir.c_str(), W_OK) != 0) return StoreProblem::ReadOnlyFolder;
    struct statvfs fsInfo {};
    if (::statvfs(dir.c_str(), &fsInfo) == 0 && fsInfo.f_bavail == 0) return StoreProblem::DiskFull;
    return StoreProblem::CannotWrite;
}

// path as an SQLite "file:" URI, every byte outside the plain set escaped (a '?' or '#' in a
// folder name would otherwise start the query).
std::string fileUri(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    const std::string full = ec ? path : absolute.string();
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : full) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                           (u >= '0' && u <= '9') || u == '/' || u == '.' || u == '_' || u == '-' ||
                           u == '~';
        if (plain) {
            uri.push_back(c);
        } else {
            uri.push_back('%');
            uri.push_back(kHex[u >> 4]);
            uri.push_back(kHex[u & 0xf]);
        }
    }
    return uri;
}

OpenResult openFile(const std::string& path, sqlite3*& out, std::string& why, int& failCode) {
    out = nullptr;
    failCode = SQLITE_OK;
    if (hasForeignHeader(path)) {
        why = "not a database";
        return OpenResult::Damaged;
    }
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        failCode = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close_v2(db);
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game on the same folder: wait a little rather than fail at once.
    sqlite3_busy_timeout(db, 2000);

    auto fail = [&](int code) {
        why = sqlite3_errmsg(db);
        failCode = code;
        sqlite3_close_v2(db);
        return isDamageCode(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (sqlite3_db_readonly(db, "main") == 1) {
        // SQLite opens a file it may not write for reading only, without a word; the caller
        // opens it read-only on purpose instead.
        why = "the file cannot be opened for writing";
        failCode = SQLITE_READONLY;
        sqlite3_close_v2(db);
        return OpenResult::Failed;
    }

    std::string answer;
    rc = pragmaText(db, "PRAGMA integrity_check(1)", answer);
    if (rc != SQLITE_OK) return fail(rc);
    if (answer != "ok") {
        why = "integrity check: " + answer;
        sqlite3_close_v2(db);
        return OpenResult::Damaged;
    }
    rc = pragmaText(db, "PRAGMA journal_mode=WAL", answer);
    if (rc != SQLITE_OK) return fail(rc);
    if (answer != "wal") {
        // Still atomic with a rollback journal, only slower; worth a line, not a failure.
        log("key-value store " + path + ": WAL journal unavailable, using '" + answer + "'");
    }
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    out = db;
    return OpenResult::Ok;
}

// Opens path for reading only and reads it through once. With a WAL journal, SQLite needs
// the -shm file even to read; when that cannot be made (a read-only folder after a clean exit),
// the file is opened immutable: read as it stands, without the journal or any locking.
bool openFileReadOnly(const std::string& path, sqlite3*& out, std::string& why) {
    out = nullptr;
    if (hasForeignHeader(path)) {
        why = "not a database";
        return false;
    }
    for (const bool immutable : {false, true}) {
        const std::string name = immutable ? fileUri(path) + "?immutable=1" : path;
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            sqlite3_close_v2(db);
            continue;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        std::string answer;
        rc = pragmaText(db, "PRAGMA integrity_check(1)", answer);
        if (rc == SQLITE_OK && answer == "ok") {
            std::error_code ec;
            if (immutable && fs::is_regular_file(path + "-wal", ec) &&
                fs::file_size(path + "-wal", ec) > 0)
                log("key-value store " + path +
                    ": its journal cannot be read without a -shm file; the last changes in " +
                    path + "-wal are not loaded (the file is left as it is)");
            out = db;
            return true;
        }
        why = rc == SQLITE_OK ? "integrity check: " + answer : std::string(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        // A damaged file stays damaged however it is opened.
        if (rc == SQLITE_OK || isDamageCode(rc)) return false;
    }
    return false;
}

bool hasTable(sqlite3* db) {
    Statement st(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'");
    return st.ok() && st.step() == SQLITE_ROW;
}

// Moves path, path-wal and path-shm to one new base name so that they still open together.
bool moveAside(const std::string& path, std::string& moved, std::string& why) {
    std::error_code ec;
    const std::string base = path + ".unreadable-" + utcStamp();
    std::string dest = base;
    for (int n = 2;
         fs::exists(dest, ec) || fs::exists(dest + "-wal", ec) || fs::exists(dest + "-shm", ec);
         ++n)
        dest = base + "-" + std::to_string(n);
    fs::rename(path, dest, ec);
    if (ec) {
        why = "cannot move " + path + " aside: " + ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string from = path + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, dest + suffix, ec);
        if (ec) {
            // The main file is already out of the way; a stray journal beside a fresh file
            // would be replayed into it, so this one must not be ignored.
            why = "cannot move " + from + " aside: " + ec.message();
            return false;
        }
    }
    moved = dest;
    return true;
}

std::unique_ptr<KeyValueStore>& sharedSlot() {
    static std::unique_ptr<KeyValueStore> slot;
    return slot;
}

}  // namespace

const char* describe(StoreProblem problem) {
    switch (problem) {
        case StoreProblem::None:
            return "changes are kept";
        case StoreProblem::NoFolder:
            return "no save folder can be used";
        case StoreProblem::ReadOnlyFolder:
            return "the save folder is read-only";
        case StoreProblem::ReadOnlyFile:
            return "the save file belongs to another user or cannot be written";
        case StoreProblem::DiskFull:
            return "the disk is full";
        case StoreProblem::Busy:
            return "another copy of the game is using the save file";
        case StoreProblem::CannotWrite:
            return "the save file cannot be written";
    }
    return "the save file cannot be written";
}

KeyValueStore::KeyValueStore(sqlite3* db, std::string path) : mDb(db), mPath(std::move(path)) {}

KeyValueStore::~KeyValueStore() {
    // The last connection to close folds the journal into the file and removes it.
    sqlite3_close_v2(mDb);
}

bool KeyValueStore::prepareSchema() {
    char* err = nullptr;
    const int rc = sqlite3_exec(
        mDb, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
        nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        log("key-value store " + (mPath.empty() ? std::string(":memory:") : mPath) +
            ": cannot create its table: " + (err ? err : sqlite3_errstr(rc)));
        sqlite3_free(err);
        return false;
    }
    return true;
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& path) {
    if (path.empty()) {
        // SQLite would quietly open a temporary file that vanishes on close.
        log("cannot open the key-value store: no file name given");
        return nullptr;
    }
    sqlite3* db = nullptr;
    std::string why;
    std::string moved;
    int failCode = SQLITE_OK;
    OpenResult r = openFile(path, db, why, failCode);
    if (r == OpenResult::Damaged) {
        std::string moveWhy;
        if (!moveAside(path, moved, moveWhy)) {
            log("key-value store " + path + " is unreadable (" + why + ") and " + moveWhy +
                "; not opened, the file is left as it is");
            return nullptr;
        }
        log("key-value store " + path + " is unreadable (" + why + "); moved it aside to " + moved +
            " and started a fresh store");
        r = openFile(path, db, why, failCode);
    }
    std::error_code ec;
    if (r == OpenResult::Failed && fs::is_regular_file(path, ec)) {
        // What is there may still be readable: better the player's progress without saving
        // than a fresh start that hides it.
        const StoreProblem problem = diagnose(path, failCode);
        log("key-value store " + path + " cannot be opened for writing (" + why + "; " +
            describe(problem) + "); opening it read-only");
        return openReadOnly(path, problem);
    }
    if (r != OpenResult::Ok) {
        log("cannot open the key-value store " + path + ": " + why);
        return nullptr;
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, path));
    store->mMovedAside = moved;
    if (!store->prepareSchema()) return nullptr;
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::openReadOnly(const std::string& path,
                                                           StoreProblem why) {
    sqlite3* db = nullptr;
    std::string error;
    if (!openFileReadOnly(path, db, error)) {
        log("cannot read the key-value store " + path + ": " + error);
        return nullptr;
    }
    if (!hasTable(db)) {
        // Nothing of ours in it, and no way to add the table.
        log("cannot read the key-value store " + path +
            ": it holds no table and cannot be written");
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, path));
    store->mOpenProblem = why == StoreProblem::None ? StoreProblem::CannotWrite : why;
    log("key-value store " + path + " is open read-only: " + describe(store->mOpenProblem) +
        "; what it holds is read, changes are not kept");
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInMemory() {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        log(std::string("cannot open an in-memory key-value store: ") + sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, std::string()));
    if (!store->prepareSchema()) return nullptr;
    return store;
}

std::optional<std::string> KeyValueStore::get(std::string_view key) const {
    std::optional<std::string> value;
    read(key, value);
    return value;
}

bool KeyValueStore::read(std::string_view key, std::optional<std::string>& value) const {
    value.reset();
    Statement st(mDb, "SELECT value FROM kv WHERE key = ?1");
    int rc = st.ok() && st.bind(1, key) ? st.step() : sqlite3_errcode(mDb);
    if (rc == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(st.get(), 0));
        const int size = sqlite3_column_bytes(st.get(), 0);
        value.emplace(text ? text : "", text ? static_cast<std::size_t>(size) : 0);
        return true;
    }
    if (rc == SQLITE_DONE) return true;
    log("key-value store: cannot read key '" + shown(key) + "': " + sqlite3_errmsg(mDb));
    return false;
}

bool KeyValueStore::set(std::string_view key, std::string_view value) {
    std::string error;
    if (trySet(key, value, error)) return true;
    log("key-value store: cannot write key '" + shown(key) + "' (" + std::to_string(value.size()) +
        " bytes): " + error);
    return false;
}

bool KeyValueStore::trySet(std::string_view key, std::string_view value, std::string& error) {
    // One statement is one transaction: the old row stays until the new one is committed.
    Statement st(mDb,
                 "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    const int rc =
        st.ok() && st.bind(1, key) && st.bind(2, value) ? st.step() : sqlite3_extended_errcode(mDb);
    if (rc == SQLITE_DONE) {
        mLastWriteProblem = StoreProblem::None;
        checkpoint();
        if (mCommitListener) mCommitListener();
        return true;
    }
    return writeFailed(rc, error);
}

bool KeyValueStore::tryWriteAll(const std::vector<Write>& writes, std::string& error) {
    int rc = sqlite3_exec(mDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return writeFailed(sqlite3_extended_errcode(mDb), error);
    for (const Write& w : writes) {
        const char* sql = w.value ? "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                                    "ON CONFLICT (key) DO UPDATE SET value = excluded.value"
                                  : "DELETE FROM kv WHERE key = ?1";
        Statement st(mDb, sql);
        const bool bound = st.ok() && st.bind(1, w.key) && (!w.value || st.bind(2, *w.value));
        rc = bound ? st.step() : sqlite3_extended_errcode(mDb);
        if (rc != SQLITE_DONE) break;
    }
    if (rc == SQLITE_DONE || writes.empty()) {
        rc = sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            mLastWriteProblem = StoreProblem::None;
            checkpoint();
            if (mCommitListener) mCommitListener();
            return true;
        }
    }
    rc = sqlite3_extended_errcode(mDb);
    writeFailed(rc, error);
    // Nothing of a failed transaction stays (a failed COMMIT may leave it open).
    if (!sqlite3_get_autocommit(mDb)) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void KeyValueStore::checkpoint() {
    if (inMemory() || problem() != StoreProblem::None) return;
    // Passive is enough: with every frame copied back, the next write starts the journal over
    // from its beginning, so it never outgrows one save (closing removes it). A failure (a full
    // disk) leaves the journal as it is, still valid; the next one retries.
    sqlite3_wal_checkpoint_v2(mDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

bool KeyValueStore::writeFailed(int rc, std::string& error) {
    const std::string message = sqlite3_errmsg(mDb);
    const int primary = rc & 0xff;
    StoreProblem p;
    if (primary == SQLITE_READONLY && problem() != StoreProblem::None)
        p = problem();
    else if (primary == SQLITE_FULL)
        p = StoreProblem::DiskFull;
    else if (inMemory())
        p = StoreProblem::CannotWrite;
    else
        p = diagnose(mPath, rc);
    mLastWriteProblem = p;
    error = std::string(describe(p)) + " (" + message + ")";
    return false;
}

bool KeyValueStore::remove(std::string_view key) {
    Statement st(mDb, "DELETE FROM kv WHERE key = ?1");
    const int rc = st.ok() && st.bind(1, key) ? st.step() : sqlite3_extended_errcode(mDb);
    if (rc == SQLITE_DONE) {
        mLastWriteProblem = StoreProblem::None;
        checkpoint();
        if (mCommitListener) mCommitListener();
        return true;
    }
    std::string error;
    writeFailed(rc, error);
    log("key-value store: cannot remove key '" + shown(key) + "': " + error);
    return false;
}

std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> out;
    Statement st(mDb, "SELECT key FROM kv ORDER BY key");
    if (!st.ok()) {
        log(std::string("key-value store: cannot list keys: ") + sqlite3_errmsg(mDb));
        return out;
    }
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(st.get(), 0));
        const int size = sqlite3_column_bytes(st.get(), 0);
        out.emplace_back(text ? text : "", text ? static_cast<std::size_t>(size) : 0);
    }
    if (rc != SQLITE_DONE)
        log(std::string("key-value store: cannot list keys: ") + sqlite3_errmsg(mDb));
    return out;
}

void KeyValueStore::setReadOnly(bool readOnly, StoreProblem why) {
    sqlite3_exec(mDb, readOnly ? "PRAGMA query_only=1" : "PRAGMA query_only=0", nullptr, nullptr,
                 nullptr);
    mRefusing = readOnly;
    mRefusal = why == StoreProblem::None ? StoreProblem::ReadOnlyFolder : why;
}

void KeyValueStore::setFull(bool full) {
    std::string pages;
    if (full) {
        // The cap cannot go below the pages in use, so this is "no more pages".
        pragmaText(mDb, "PRAGMA page_count", pages);
        if (mUncappedPages.empty()) pragmaText(mDb, "PRAGMA max_page_count", mUncappedPages);
    } else {
        if (mUncappedPages.empty()) return;
        pages = mUncappedPages;
        mUncappedPages.clear();
    }
    // Digits only: both come from SQLite's own answers.
    if (pages.empty() || pages.find_first_not_of("0123456789") != std::string::npos) return;
    const std::string sql = "PRAGMA max_page_count=" + pages;
    sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, nullptr);
}

StoreProblem KeyValueStore::problem() const {
    if (mOpenProblem != StoreProblem::None) return mOpenProblem;
    return mRefusing ? mRefusal : StoreProblem::None;
}

KeyValueStore& KeyValueStore::shared() {
    auto& slot = sharedSlot();
    if (!slot) {
        log("no key-value store was opened; using one in memory, nothing will be kept");
        fallBackToMemory(StoreProblem::NoFolder);
    }
    return *slot;
}

KeyValueStore& KeyValueStore::openShared(const std::string& dataDir) {
    std::string dir = dataDir;
    if (dir.empty()) {
        if (auto d = userDataDir()) {
            dir = *d;
        } else {
            log("no user data folder (neither XDG_DATA_HOME nor HOME is set); progress is kept "
                "in memory only for this run");
            return fallBackToMemory(StoreProblem::NoFolder);
        }
    }
    // The store that was open lets go of its folder first: it may be this one.
    sharedSlot().reset();
    StoreProblem problem = StoreProblem::NoFolder;
    if (ensureDir(dir)) {
        const std::string path = (fs::path(dir) / kFileName).string();
        std::unique_ptr<FolderLock> lock;
        if (FolderLock::acquire(dir, lock) == FolderLock::Outcome::HeldElsewhere) {
            // Two copies saving one record whole would erase each other's progress: this one
            // reads what is there and writes nothing.
            log("another copy of the game is using the data folder " + dir +
                "; this one writes nothing there");
            std::error_code ec;
            std::unique_ptr<KeyValueStore> store;
            if (fs::is_regular_file(path, ec)) store = openReadOnly(path, StoreProblem::Busy);
            if (store) return installShared(std::move(store));
            return fallBackToMemory(StoreProblem::Busy);
        }
        if (auto store = open(path)) {
            store->mLock = std::move(lock);
            return installShared(std::move(store));
        }
        problem = diagnose(path, SQLITE_CANTOPEN);
    }
    log("progress is kept in memory only for this run (no store in " + dir + ": " +
        describe(problem) + ")");
    return fallBackToMemory(problem);
}

void KeyValueStore::closeShared() {
    sharedSlot().reset();
}

KeyValueStore& KeyValueStore::fallBackToMemory(StoreProblem why) {
    auto store = openInMemory();
    if (store) store->mOpenProblem = why;
    return installShared(std::move(store));
}

KeyValueStore& KeyValueStore::installShared(std::unique_ptr<KeyValueStore> store) {
    if (!store) {
        // Only an out-of-memory SQLite gets here; there is nothing sensible left to run on.
        log("key-value store: no store to install");
        std::terminate();
    }
    sharedSlot() = std::move(store);
    return *sharedSlot();
}

}  // namespace engine
