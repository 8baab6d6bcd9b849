// SQLite behind the key-value store: one table of keys, values typed by what was written.
#include "engine/platform/Store.h"

#include "engine/platform/WebPage.h"

#include <SDL.h>
#include <sqlite3.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace eng {

namespace {

// The value column has no declared type, so SQLite keeps each value as the integer or real it was bound as.
constexpr const char* cSchema = "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value) "
                                "WITHOUT ROWID";
constexpr const char* cMemoryPath = ":memory:";
// At start-up the store may wait a little for another process to let go of the file; during play a write
// must not hold a frame up, so a lock held elsewhere fails it almost at once.
constexpr int cOpenBusyTimeoutMs = 500;
constexpr int cPlayBusyTimeoutMs = 20;
constexpr int cSchemaVersion = 1;
// A store held by another process is read from a copy; one larger than this is not copied. The game's own
// keys fit in a few pages.
constexpr std::uintmax_t cSnapshotLimitBytes = 64u << 20;
// A store that cannot be written is copied into memory: only the numbers under names of game size (the
// game's own keys), and no more of them than the game could have written, whatever else the file holds.
constexpr const char* cReadNumbers =
    "SELECT key, CASE typeof(value) WHEN 'integer' THEN value WHEN 'real' THEN "
    "value END FROM entries";
constexpr int cReadOnlyKeyLimit = 10000;
constexpr int cReadOnlyKeyBytes = 256;

// Extended result codes carry the primary code in their low byte, so the mask catches the variants
// as well: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

/// Runs SQL and keeps the first column of its first row (pragmas answer that way).
int ExecFirst(sqlite3* db, const char* sql, std::string& firstValue) {
    firstValue.clear();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        // A NULL column gives a null pointer and leaves firstValue empty; Probe relies on this
        // when group_concat runs over a database with no tables. The text must be copied here
        // because the next step invalidates it.
        if (const unsigned char* text = sqlite3_column_text(statement, 0)) {
            firstValue = reinterpret_cast<const char*>(text);
        }
        // The remaining rows are stepped through so that the statement runs to completion and an
        // error after the first row still reaches the caller.
        while (rc == SQLITE_ROW) {
            rc = sqlite3_step(statement);
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

/// Closes a connection to a file that is refused, without checkpointing its log into it: a file that is
/// moved aside stays exactly as it was found, its log beside it.
void CloseUntouched(sqlite3* db) {
    // The null check covers an open that failed before SQLite could allocate a connection;
    // sqlite3_close itself accepts null. Statements on the connection must be finalised first, or
    // the close is refused.
    if (db != nullptr) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    sqlite3_close(db);
}

/// The read-as-unchanging form of a path, as an SQLite address.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

/// Opens `path` for reading only and reads it once; the first read's result (the connection is left in
/// `db` either way). On a read-only or full disk a store whose log was checkpointed away cannot have the
/// shared memory SQLite wants beside it; it is then read as the unchanging file it is there.
int OpenReadOnly(const std::string& path, sqlite3** db) {
    int rc = sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READONLY, nullptr);
    std::string answer;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(*db, 1);
        sqlite3_busy_timeout(*db, cOpenBusyTimeoutMs);
        rc = ExecFirst(*db, "SELECT count(*) FROM sqlite_master", answer);
    }
    // Without commits in a log the file alone is the whole store. A full disk cannot size the shared
    // memory file either, and says so as an input-output error.
    std::error_code ec;
    const bool log = std::filesystem::file_size(path + "-wal", ec) > 0 && !ec;
    const int primary = rc & 0xff;
    if ((primary != SQLITE_CANTOPEN && primary != SQLITE_IOERR) || log) {
        return rc;
    }
    CloseUntouched(*db);
    *db = nullptr;
    rc = sqlite3_open_v2(ImmutableUri(path).c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(*db, 1);
        rc = ExecFirst(*db, "SELECT count(*) FROM sqlite_master", answer);
    }
    return rc;
}

/// What sits at a path before the store touches it.
enum class FileKind { Absent, Empty, Sqlite, Other };

// The array has 16 bytes, 15 characters and the terminating zero, which matches the 16-byte header
// of an SQLite file. That is why sizeof, not strlen, sets how much Classify reads.
constexpr char cSqliteMagic[] = "SQLite format 3";

/// Looks at a path without changing it: only an SQLite file (even a damaged one), an empty file or nothing
/// may become the store. Other: `error` says what is there instead.
FileKind Classify(const std::string& path, std::string& error) {
    struct stat info {};
    // Any stat failure counts as Absent, a missing parent folder included; the later open then
    // reports the real reason. stat follows symbolic links, so a link is judged by its target.
    if (stat(path.c_str(), &info) != 0) {
        return FileKind::Absent;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "a folder, not a file";
        return FileKind::Other;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return FileKind::Other;
    }
    // SQLite treats a zero-length file as a new database, so it needs no probing and there is no
    // progress in it to lose.
    if (info.st_size == 0) {
        return FileKind::Empty;
    }
    char head[sizeof cSqliteMagic] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    const size_t got = file != nullptr ? std::fread(head, 1, sizeof head, file) : 0;
    if (file != nullptr) {
        std::fclose(file);
    }
    // A file cut inside the magic itself is still a damaged store of ours.
    if (got > 0 && std::memcmp(head, cSqliteMagic, got) == 0) {
        return FileKind::Sqlite;
    }
    error = file == nullptr ? std::string(std::strerror(errno)) : "not an SQLite database";
    return FileKind::Other;
}

/// Makes a rename in `path`'s folder reach the disk, as the file's own contents already have.
void SyncFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

/// True when $GAME_STORE names the store's file.
bool NamedByPlayer() {
    const char* named = std::getenv("GAME_STORE");
    return named != nullptr && *named != '\0';
}

// Local time to the second, so two calls can give the same text; MoveAside adds a number when the
// name is taken.
std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

Store& Store::Instance() {
    static Store store;
    return store;
}

Store::~Store() {
    Release();
}

std::string Store::DefaultPath() {
    if (NamedByPlayer()) {
        return std::getenv("GAME_STORE");
    }
    char* folder = SDL_GetPrefPath("Harbourlight", "HarbourCity");
    if (folder == nullptr) {
        return {};
    }
    std::string path = std::string(folder) + "store.db";
    SDL_free(folder);
    return path;
}

// A message does not mean failure: replacing a damaged file or loading a read-only one also
// returns true with a message. After false the store is closed, and the next access goes through
// EnsureOpen to the default path, not to this one.
bool Store::Open(const std::string& path) {
    std::string message;
    const bool opened = OpenFile(path, message);
    if (!message.empty()) {
        std::fprintf(stderr, "store: %s\n", message.c_str());
    }
    return opened;
}

// Closing is not final: the next read or write reopens the store at DefaultPath(), even if another
// path was open before.
void Store::Close() {
    Release();
}

// Converts whatever number is stored: integers outside int are clamped (3000000000 gives INT_MAX),
// reals are clamped and then cut toward zero (2.9 gives 2, -2.9 gives -2). An absent key or a
// failed read gives 0.
int Store::GetInt(const std::string& key) {
    const Stored value = Read(key);
    if (const auto* integer = std::get_if<long long>(&value)) {
        if (*integer > INT_MAX) {
            return INT_MAX;
        }
        if (*integer < INT_MIN) {
            return INT_MIN;
        }
        return static_cast<int>(*integer);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        // NaN fails both range comparisons below, so without this test it would reach the cast,
        // which is undefined for it.
        if (std::isnan(*real)) {
            return 0;
        }
        if (*real >= static_cast<double>(INT_MAX)) {
            return INT_MAX;
        }
        if (*real <= static_cast<double>(INT_MIN)) {
            return INT_MIN;
        }
        return static_cast<int>(*real);
    }
    return 0;
}

void Store::SetInt(const std::string& key, int value) {
    Write(key, Stored(static_cast<long long>(value)));
}

// Accepts a value written by SetInt too, rounded to the nearest float where needed: 16777217 comes
// back as 16777216. An absent key or a failed read gives 0.
float Store::GetFloat(const std::string& key) {
    const Stored value = Read(key);
    if (const auto* integer = std::get_if<long long>(&value)) {
        return static_cast<float>(*integer);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        // A double beyond the float range (written by something else) must not reach the conversion.
        if (std::isfinite(*real) && std::fabs(*real) > static_cast<double>(FLT_MAX)) {
            return *real > 0.0 ? std::numeric_limits<float>::infinity()
                               : -std::numeric_limits<float>::infinity();
        }
        return static_cast<float>(*real);
    }
    return 0.0f;
}

// Every finite float is exact as a double, so GetFloat returns the same value that was written.
void Store::SetFloat(const std::string& key, float value) {
    Write(key, Stored(static_cast<double>(value)));
}

void Store::DeleteAll() {
    EnsureOpen();
    if (mBatchDepth > 0) {
        if (BeginWrites() && !Execute(&Statements::clear, nullptr, nullptr, nullptr)) {
            mBatchFailed = true;
        }
        return;
    }
    Settle(Execute(&Statements::clear, nullptr, nullptr, nullptr), mStepError);
#ifdef __EMSCRIPTEN__
    WebPage::FlushSavedFiles();
#endif
}

void Store::BeginBatch() {
    // Nothing touches the file until the batch's first write.
    ++mBatchDepth;
}

bool Store::CommitBatch() {
    if (mBatchDepth == 0) {
        return mLastError.empty();
    }
    if (--mBatchDepth > 0) {
        return !mBatchFailed;
    }
    const bool wrote = mBatchOpen || mBatchFailed;
    bool kept = !mBatchFailed;
    std::string why = mBatchError.empty() ? mStepError : mBatchError;
    if (mBatchOpen && mDb != nullptr) {
        std::string answer;
        if (kept) {
            const int rc = ExecFirst(mDb, "COMMIT", answer);
            if (rc != SQLITE_OK) {
                kept = false;
                why = sqlite3_errstr(rc);
            }
        }
        if (sqlite3_get_autocommit(mDb) == 0) {
            ExecFirst(mDb, "ROLLBACK", answer);
        }
    }
    mBatchOpen = false;
    mBatchFailed = false;
    mBatchError.clear();
    if (!wrote) {
        return mLastError.empty();
    }
    Settle(kept, why);
#ifdef __EMSCRIPTEN__
    WebPage::FlushSavedFiles();
#endif
    return mLastError.empty();
}

bool Store::BeginWrites() {
    if (mBatchFailed || mDb == nullptr) {
        mBatchFailed = true;
        return false;
    }
    if (mBatchOpen) {
        return true;
    }
    std::string answer;
    // IMMEDIATE takes the write lock now, so that the batch cannot fail half-way for want of it.
    const int rc = ExecFirst(mDb, "BEGIN IMMEDIATE", answer);
    if (rc != SQLITE_OK) {
        mBatchFailed = true;
        mBatchError = sqlite3_errstr(rc);
        if (!mReportedFailure) {
            mReportedFailure = true;
            std::fprintf(stderr, "store: %s: %s; values may not be kept\n", mPath.c_str(),
                         mBatchError.c_str());
        }
        return false;
    }
    mBatchOpen = true;
    return true;
}

void Store::Settle(bool kept, const std::string& why) {
    if (kept && mInMemory) {
        mLastError = mMemoryReason.empty() ? std::string("changes are kept in memory only") : mMemoryReason;
        return;
    }
    mLastError = kept ? std::string() : why;
}

bool Store::HasKey(const std::string& key) {
    Stored row;
    // The query selects the constant 1, not the value, so a key counts as present even when its
    // value is text that GetInt and GetFloat read as 0.
    return Execute(&Statements::has, &key, nullptr, &row) && !std::holds_alternative<std::monostate>(row);
}

std::string Store::TakeNotKeptNotice() {
    EnsureOpen();
    if (!mInMemory || mNoticeTaken) {
        return {};
    }
    mNoticeTaken = true;
    return mMemoryReason.empty() ? std::string("changes will not be kept") : mMemoryReason;
}

// Opens the store if needed, so asking for the path can create the file. The reference is to the
// member, whose text changes when the store is reopened, replaced or closed.
const std::string& Store::Path() {
    EnsureOpen();
    return mPath;
}

bool Store::Copying() {
#ifdef __EMSCRIPTEN__
    return WebPage::SavedFilesCopying();
#else
    return false;
#endif
}

std::string Store::CopyError() {
#ifdef __EMSCRIPTEN__
    if (WebPage::SavedFilesFailed()) {
        return "the browser did not store it (its storage may be full or blocked)";
    }
#endif
    return "";
}

bool Store::InMemory() {
    EnsureOpen();
    return mInMemory;
}

Store::Stored Store::Read(const std::string& key) {
    Stored row;
    if (!Execute(&Statements::get, &key, nullptr, &row)) {
        return {};
    }
    return row;
}

void Store::Write(const std::string& key, const Stored& value) {
    EnsureOpen();
    if (mBatchDepth > 0) {
        if (BeginWrites() && !Execute(&Statements::set, &key, &value, nullptr)) {
            mBatchFailed = true;
        }
        return;
    }
    Settle(Execute(&Statements::set, &key, &value, nullptr), mStepError);
#ifdef __EMSCRIPTEN__
    WebPage::FlushSavedFiles();
#endif
}

bool Store::Execute(sqlite3_stmt* Statements::*which, const std::string* key, const Stored* value,
                    Stored* row) {
    EnsureOpen();
    // A corruption found mid-run replaces the store, so the statement is looked up again for the retry.
    for (int attempt = 0; attempt < 2 && mDb != nullptr; ++attempt) {
        sqlite3_stmt* statement = mStatements.*which;
        if (key != nullptr) {
            sqlite3_bind_text64(statement, 1, key->data(), key->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        if (value != nullptr) {
            if (const auto* integer = std::get_if<long long>(value)) {
                sqlite3_bind_int64(statement, 2, *integer);
            } else if (const auto* real = std::get_if<double>(value)) {
                sqlite3_bind_double(statement, 2, *real);
            }
        }
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW && row != nullptr) {
            switch (sqlite3_column_type(statement, 0)) {
            case SQLITE_INTEGER:
                *row = static_cast<long long>(sqlite3_column_int64(statement, 0));
                break;
            case SQLITE_FLOAT:
                *row = sqlite3_column_double(statement, 0);
                break;
            default:
                // Text, blobs and nulls are nothing this store wrote; they read as an absent key.
                *row = std::monostate{};
                break;
            }
            rc = SQLITE_DONE;
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (rc == SQLITE_DONE) {
            return true;
        }
        mStepError = sqlite3_errstr(rc);
        // Inside a batch a retry would commit this one write on its own: the batch fails instead.
        const bool inBatch = mBatchOpen;
        if (!OnStepFailure(rc) || inBatch) {
            return false;
        }
    }
    return false;
}

// Corruption of a file store swaps in a new one and asks Execute to retry; any other failure is
// only reported. The result tells whether a retry makes sense.
bool Store::OnStepFailure(int rc) {
    if (IsCorruption(rc) && !mInMemory) {
        // Copied because Release clears mPath, while the path is still needed to move the file
        // aside.
        const std::string path = mPath;
        Release();
        std::string message;
        if (!ReplaceDamaged(path, sqlite3_errstr(rc), message)) {
            OpenInMemory();
            message += "; values are kept in memory for this run";
        }
        std::fprintf(stderr, "store: %s\n", message.c_str());
        return mDb != nullptr;
    }
    // One message per opened store keeps a persistent failure from printing on every write;
    // opening or replacing the store clears the flag.
    if (!mReportedFailure) {
        mReportedFailure = true;
        std::fprintf(stderr, "store: %s: %s; values may not be kept\n", mPath.c_str(), sqlite3_errmsg(mDb));
    }
    return false;
}

void Store::EnsureOpen() {
    if (mDb != nullptr) {
        return;
    }
    const std::string path = DefaultPath();
    std::string message;
    if (path.empty()) {
        message = std::string("no preference folder (") + SDL_GetError() + ")";
    } else if (OpenFile(path, message, !NamedByPlayer())) {
        if (!message.empty()) {
            std::fprintf(stderr, "store: %s\n", message.c_str());
        }
        return;
    }
    OpenInMemory();
    // The player reads this after "Could not save: ", so it stays short; stderr has the details.
    mMemoryReason = "no store could be opened, values are kept in memory only";
    std::fprintf(stderr, "store: %s; values are kept in memory for this run\n", message.c_str());
}

bool Store::OpenFile(const std::string& path, std::string& message, bool ours) {
    Release();
    message.clear();
    std::string error;
    switch (TryOpen(path, error)) {
    case OpenResult::Ok:
        break;
    case OpenResult::Damaged:
        if (!ReplaceDamaged(path, error, message)) {
            return false;
        }
        break;
    case OpenResult::Foreign:
        // Nothing but the game writes in its own preference folder: a file there that is not a store of ours
        // is one whose header was damaged. A path the player named may hold anything, and is left alone.
        if (ours && std::filesystem::is_regular_file(path)) {
            if (!ReplaceDamaged(path, error, message)) {
                return false;
            }
            break;
        }
        message = path + " is not this game's store (" + error + "); left it untouched";
        return false;
    case OpenResult::ReadOnly:
    case OpenResult::Locked: {
        // The progress is read where it lies (or, from a file another process holds, from a copy); this
        // run's changes stay in memory.
        std::string why = error;
        std::string copyError;
        if (!AttachReadOnly(path, copyError)) {
            message = "cannot use " + path + " (" + why + "; " + copyError + ")";
            return false;
        }
        message = path + " cannot be written (" + why + "); the saved progress is loaded, but changes will " +
                  "not be kept";
        mMemoryReason = "the store cannot be written (" + why + ")";
        return true;
    }
    case OpenResult::Unusable:
    case OpenResult::HotJournal:
        message = "cannot use " + path + " (" + error + ")";
        return false;
    }
    mPath = path;
    mInMemory = false;
    mReportedFailure = false;
    return true;
}

// Expects no open connection. `why` is the first damage found; `error` holds what went wrong while
// replacing. If the fresh store cannot be opened, the damaged file stays under its new name.
bool Store::ReplaceDamaged(const std::string& path, const std::string& why, std::string& message) {
    std::string aside;
    std::string error;
    if (!MoveAside(path, aside, error)) {
        message = path + " is damaged (" + why + ") and cannot be moved aside (" + error + ")";
        return false;
    }
    // The path is vacant after the move, so this normally creates a new file without probing.
    if (TryOpen(path, error) != OpenResult::Ok) {
        message =
            path + " is damaged (" + why + "), moved to " + aside + ", and no fresh store (" + error + ")";
        return false;
    }
    mPath = path;
    mInMemory = false;
    mReportedFailure = false;
    message = path + " is damaged (" + why + "); moved it to " + aside + " and started a fresh store";
    return true;
}

Store::OpenResult Store::TryOpen(const std::string& path, std::string& error) {
    const bool onDisk = path != cMemoryPath;
    FileKind kind = onDisk ? Classify(path, error) : FileKind::Absent;
    if (kind == FileKind::Other) {
        return OpenResult::Foreign;
    }
    if (kind == FileKind::Sqlite) {
        OpenResult probed = Probe(path, error);
        if (probed == OpenResult::HotJournal) {
            // A writer was killed mid-commit (or while it made the file): its journal puts the file back
            // as it was, which may be empty again.
            if (!RollBackJournal(path, error)) {
                return OpenResult::Unusable;
            }
            kind = Classify(path, error);
            probed = kind == FileKind::Sqlite ? Probe(path, error) : OpenResult::Ok;
            if (kind == FileKind::Other) {
                return OpenResult::Damaged;
            }
        }
        if (probed != OpenResult::Ok) {
            return probed;
        }
    }
    if (onDisk && kind != FileKind::Sqlite) {
        if (!CreateFresh(path, error)) {
            return OpenResult::Unusable;
        }
        kind = FileKind::Sqlite;
    }
    // From here on the file is known to be ours (or new); a failure to write means the saved progress can
    // still be shown, read-only.
    const OpenResult cannotWrite = kind == FileKind::Sqlite ? OpenResult::ReadOnly : OpenResult::Unusable;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto fail = [&](int code, OpenResult result) {
        error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        CloseUntouched(db);
        return result;
    };
    if (rc != SQLITE_OK) {
        return fail(rc, cannotWrite);
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = "read-only";
        CloseUntouched(db);
        return cannotWrite;
    }
    sqlite3_busy_timeout(db, cOpenBusyTimeoutMs);

    std::string answer;
    rc = ExecFirst(db, "PRAGMA journal_mode=WAL", answer);
    if (rc != SQLITE_OK) {
        return fail(rc, IsCorruption(rc) ? OpenResult::Damaged : cannotWrite);
    }
    // A purchase must survive a power cut right after it, so every commit waits for the disk, in WAL mode
    // (its log) and without it (a file system lacking shared memory) alike. The game writes a few keys at a
    // time, at menus and saves, so the wait is paid rarely.
    rc = ExecFirst(db, "PRAGMA synchronous=FULL", answer);
    if (rc == SQLITE_OK) {
        rc = ExecFirst(db, cSchema, answer);
    }
    if (rc != SQLITE_OK) {
        return fail(rc, IsCorruption(rc) ? OpenResult::Damaged : cannotWrite);
    }
    Statements statements;
    if (!Prepare(db, statements)) {
        error = sqlite3_errmsg(db);
        Finalize(statements);
        CloseUntouched(db);
        return OpenResult::Unusable;
    }
    // Also proves that the location takes writes (not read-only, not full, not locked by another process)
    // before the game relies on it.
    rc = ExecFirst(db, ("PRAGMA user_version=" + std::to_string(cSchemaVersion)).c_str(), answer);
    if (rc != SQLITE_OK) {
        Finalize(statements);
        return fail(rc, IsCorruption(rc) ? OpenResult::Damaged : cannotWrite);
    }
    sqlite3_busy_timeout(db, cPlayBusyTimeoutMs);
    mDb = db;
    mStatements = statements;
    return OpenResult::Ok;
}

bool Store::CreateFresh(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A kill while the store is made leaves only this file, which the next attempt clears away.
    const std::string building = path + ".new";
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::remove(building + suffix, ec);
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(building.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string answer;
    const std::string steps[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", cSchema,
                                 "PRAGMA user_version=" + std::to_string(cSchemaVersion)};
    for (const std::string& sql : steps) {
        if (rc == SQLITE_OK) {
            rc = ExecFirst(db, sql.c_str(), answer);
        }
    }
    if (rc != SQLITE_OK) {
        error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    // Closing the last connection checkpoints the log into the file and syncs it.
    if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_ERROR;
        error = "cannot close the new store";
    }
    if (rc == SQLITE_OK) {
        fs::rename(building, path, ec);
        if (ec) {
            rc = SQLITE_ERROR;
            error = ec.message();
        }
    }
    if (rc != SQLITE_OK) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            fs::remove(building + suffix, ec);
        }
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool Store::RollBackJournal(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::string answer;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, cOpenBusyTimeoutMs);
        // The first read of a connection that may write plays a hot journal back.
        rc = ExecFirst(db, "SELECT count(*) FROM sqlite_master", answer);
    }
    if (rc != SQLITE_OK && !IsCorruption(rc)) {
        error = std::string("a killed writer's journal cannot be played back: ") +
                (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        CloseUntouched(db);
        return false;
    }
    CloseUntouched(db);
    return true;
}

Store::OpenResult Store::Probe(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    int rc = OpenReadOnly(path, &db);
    const auto fail = [&](int code) {
        error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        CloseUntouched(db);
        return IsCorruption(code) ? OpenResult::Damaged : OpenResult::Unusable;
    };
    std::string answer;
    if (rc == SQLITE_OK) {
        rc = ExecFirst(db, "PRAGMA quick_check", answer);
    }
    if (rc == SQLITE_READONLY_ROLLBACK) {
        CloseUntouched(db);
        return OpenResult::HotJournal;
    }
    if ((rc & 0xff) == SQLITE_BUSY) {
        error = sqlite3_errmsg(db);
        CloseUntouched(db);
        return OpenResult::Locked;
    }
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    if (answer != "ok") {
        error = answer;
        CloseUntouched(db);
        return OpenResult::Damaged;
    }
    std::string version;
    rc = ExecFirst(db, "PRAGMA user_version", version);
    std::string tables;
    if (rc == SQLITE_OK) {
        rc = ExecFirst(db, "SELECT group_concat(type || ' ' || name, ', ') FROM sqlite_master", tables);
    }
    std::string columns;
    if (rc == SQLITE_OK && tables == "table entries") {
        rc = ExecFirst(db, "SELECT group_concat(name, ',') FROM pragma_table_info('entries')", columns);
    }
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    CloseUntouched(db);
    const bool knownVersion = version == "0" || version == std::to_string(cSchemaVersion);
    const bool emptyDatabase = tables.empty() && version == "0";
    const bool ourTable = tables == "table entries" && columns == "key,value";
    if (emptyDatabase || (knownVersion && ourTable)) {
        return OpenResult::Ok;
    }
    error = "another program's database: " + (tables.empty() ? std::string("no tables") : tables) +
            ", user_version " + version;
    return OpenResult::Foreign;
}

bool Store::AttachReadOnly(const std::string& path, std::string& error) {
    OpenInMemory();
    if (mDb == nullptr) {
        error = "no memory for this run's values";
        return false;
    }
    // Straight from the file when it lets us read; else from a copy, as another process holds it.
    std::string source = path;
    std::string folder;
    sqlite3* file = OpenForReading(path, false, error);
    if (file == nullptr && CopySnapshot(path, folder, source, error)) {
        std::string probeError;
        if (Probe(source, probeError) == OpenResult::HotJournal) {
            RollBackJournal(source, probeError);
        }
        file = OpenForReading(source, true, error);
    }
    const bool copied = file != nullptr && CopyNumbers(file, error);
    CloseUntouched(file);
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    if (!copied) {
        Release();
        return false;
    }
    mPath = path;
    return true;
}

bool Store::CopyNumbers(sqlite3* file, std::string& error) {
    // One pass in key order. typeof() looks at a value's type without loading it, so the numbers are all
    // that is read; a search by key would load every overflowing record it passes whole.
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(file, cReadNumbers, -1, &rows, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(file);
        return false;
    }
    int kept = 0;
    int rc = sqlite3_step(rows);
    for (; rc == SQLITE_ROW && kept < cReadOnlyKeyLimit; rc = sqlite3_step(rows)) {
        if (sqlite3_column_type(rows, 1) == SQLITE_NULL ||
            sqlite3_column_bytes(rows, 0) > cReadOnlyKeyBytes) {
            continue;
        }
        sqlite3_stmt* set = mStatements.set;
        sqlite3_bind_value(set, 1, sqlite3_column_value(rows, 0));
        sqlite3_bind_value(set, 2, sqlite3_column_value(rows, 1));
        const bool stored = sqlite3_step(set) == SQLITE_DONE;
        sqlite3_reset(set);
        sqlite3_clear_bindings(set);
        if (!stored) {
            break;
        }
        ++kept;
    }
    const bool done = rc == SQLITE_DONE || (rc == SQLITE_ROW && kept == cReadOnlyKeyLimit);
    if (!done) {
        error = sqlite3_errmsg(file);
    }
    sqlite3_finalize(rows);
    return done;
}

sqlite3* Store::OpenForReading(const std::string& path, bool privateCopy, std::string& error) {
    sqlite3* file = nullptr;
    // A private copy is opened for writing, so that SQLite can bring its log into the view; nothing else
    // ever sees it.
    int rc = privateCopy ? sqlite3_open_v2(path.c_str(), &file, SQLITE_OPEN_READWRITE, nullptr)
                         : OpenReadOnly(path, &file);
    std::string answer;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(file, cPlayBusyTimeoutMs);
        rc = ExecFirst(file, "SELECT count(*) FROM sqlite_master", answer);
    }
    if (rc != SQLITE_OK) {
        error = file != nullptr ? sqlite3_errmsg(file) : sqlite3_errstr(rc);
        CloseUntouched(file);
        return nullptr;
    }
    return file;
}

bool Store::CopySnapshot(const std::string& path, std::string& folder, std::string& copy,
                         std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::uintmax_t total = 0;
    for (const char* suffix : {"", "-wal", "-journal"}) {
        if (fs::exists(path + suffix, ec)) {
            total += fs::file_size(path + suffix, ec);
        }
    }
    if (total > cSnapshotLimitBytes) {
        error = "too large to copy: " + std::to_string(total >> 20) + " MiB";
        return false;
    }
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) {
        temp = "/tmp";
    }
    std::string pattern = (temp / "harbour-snapshot-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error = std::string("no room for a copy: ") + std::strerror(errno);
        return false;
    }
    folder = pattern;
    copy = folder + "/store.db";
    for (const char* suffix : {"", "-wal", "-journal"}) {
        if (fs::exists(path + suffix, ec)) {
            fs::copy_file(path + suffix, copy + suffix, ec);
            if (ec) {
                error = "cannot copy it: " + ec.message();
                fs::remove_all(folder, ec);
                folder.clear();
                return false;
            }
        }
    }
    return true;
}

// Stops at the first failure and leaves clean-up to the caller, which must call Finalize on
// whatever was prepared. INSERT OR REPLACE replaces the value together with its type, so a key can
// change from integer to real.
bool Store::Prepare(sqlite3* db, Statements& statements) {
    return sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &statements.get, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries(key, value) VALUES(?1, ?2)", -1,
                              &statements.set, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db, "SELECT 1 FROM entries WHERE key = ?1", -1, &statements.has, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(db, "DELETE FROM entries", -1, &statements.clear, nullptr) == SQLITE_OK;
}

// sqlite3_finalize ignores null, so this handles a partly prepared set, and clearing the pointers
// makes a second call harmless.
void Store::Finalize(Statements& statements) {
    sqlite3_finalize(statements.get);
    sqlite3_finalize(statements.set);
    sqlite3_finalize(statements.has);
    sqlite3_finalize(statements.clear);
    statements = {};
}

// Replaces whatever was open with an empty store. It returns nothing: failure shows as a null mDb,
// which LoadIntoMemory, OnStepFailure and Execute check.
void Store::OpenInMemory() {
    Release();
    sqlite3* db = nullptr;
    std::string answer;
    Statements statements;
    if (sqlite3_open(cMemoryPath, &db) != SQLITE_OK || ExecFirst(db, cSchema, answer) != SQLITE_OK ||
        !Prepare(db, statements)) {
        Finalize(statements);
        sqlite3_close(db);
        return;
    }
    mDb = db;
    mStatements = statements;
    mPath = cMemoryPath;
    mInMemory = true;
    mReportedFailure = false;
}

void Store::Release() {
    Finalize(mStatements);
    sqlite3_close(mDb);
    mDb = nullptr;
    mNoticeTaken = false;
    mPath.clear();
    mInMemory = false;
    mMemoryReason.clear();
    // A batch whose connection goes cannot commit: what it wrote went with the connection's transaction.
    if (mBatchOpen) {
        mBatchOpen = false;
        mBatchFailed = true;
    }
}

// Renames the file to a free name beside it and takes its logs along. On failure of that first
// rename nothing has moved and `error` says why.
bool Store::MoveAside(const std::string& path, std::string& aside, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string stem = path + ".damaged-" + Timestamp();
    aside = stem;
    // The first name has no number, so the next ones are stem-2, stem-3 and so on. The search
    // matters because a rename may replace an existing file, here an earlier damaged store.
    for (int n = 2; fs::exists(aside, ec); ++n) {
        aside = stem + "-" + std::to_string(n);
    }
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // A leftover log would be replayed into the fresh file, so it goes with the file it belongs to.
    // An empty one (our own open of the damaged file may have made it) holds nothing worth keeping.
    for (const char* suffix : {"-wal", "-journal"}) {
        // The suffix is added to the new name as well, so SQLite still finds the log next to the
        // database it belongs to.
        const std::string log = path + suffix;
        if (!fs::exists(log, ec)) {
            continue;
        }
        // file_size sets `ec` before it is tested, so a log whose size cannot be read is moved
        // rather than deleted.
        if (fs::file_size(log, ec) == 0 && !ec) {
            fs::remove(log, ec);
        } else {
            fs::rename(log, aside + suffix, ec);
        }
    }
    // The -shm file is only an index into the write-ahead log, which SQLite rebuilds, so it is
    // deleted instead of kept.
    fs::remove(path + "-shm", ec);
    return true;
}

} // namespace eng
