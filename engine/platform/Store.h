// The persistent key-value store: integer and float keys in one SQLite file that outlives the process.
#pragma once

#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

/// Every value the game keeps between runs. Each write is committed and synced to the disk before the call
/// returns, or, between BeginBatch and CommitBatch, all the batch's writes together; an absent key reads 0.
/// Any call before Open (or after a failed Open, or after Close) first opens DefaultPath(). A damaged store
/// is moved aside and a fresh one started; a file that is not this game's store is refused and left
/// untouched; a store that cannot be written is loaded into memory, so the progress shows but changes are not
/// kept. Every such event is one line on standard error.
class Store {
public:
    /// The process's one store.
    static Store& Instance();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// Opens (or creates) the store file at `path`, closing the current one. A damaged store (an SQLite file
    /// that fails its check) is moved aside to "<path>.damaged-<timestamp>" and replaced by a fresh store
    /// (true). A store that cannot be written is copied into memory (true, InMemory()). False, with the
    /// file untouched, when the location cannot be used or holds something that is not this game's store
    /// (another program's database, a text file); the next call then opens DefaultPath().
    bool Open(const std::string& path);
    /// Closes the file; everything written is already on disk.
    void Close();

    /// The integer under `key`; 0 when absent, a float key truncated toward zero and clamped to int.
    int GetInt(const std::string& key);
    /// Stores an integer under `key`, replacing any value.
    void SetInt(const std::string& key, int value);
    /// The float under `key`; 0 when absent, an integer key converted.
    float GetFloat(const std::string& key);
    /// Stores a float under `key`, replacing any value. NaN cannot be kept and reads back as 0.
    void SetFloat(const std::string& key, float value);
    /// Erases every key.
    void DeleteAll();
    /// True when `key` has been written (even with 0) since the last DeleteAll.
    bool HasKey(const std::string& key);

    /// Starts a batch: the writes until the matching CommitBatch reach the disk together or not at all.
    /// Batches nest; only the outermost one commits. Reads inside a batch see its writes.
    void BeginBatch();
    /// Ends a batch; at the outermost, commits it. True when every write of the batch is on the disk;
    /// false (LastError() says why) when it could not be kept, and then none of it is.
    bool CommitBatch();
    /// Once after each open, for the player: why this run's changes will not be kept (the store cannot be
    /// written, or there is none and values live in memory); "" when they will be, or once said.
    std::string TakeNotKeptNotice();
    /// Why the last write or batch outside a batch could not be kept on the disk; "" when it was.
    const std::string& LastError() const { return mLastError; }
    /// True while the browser is still copying the last writes to its own storage, so that a closed tab
    /// would lose them (the web build); always false elsewhere, where a write is on the disk once made.
    static bool Copying();
    /// Why the browser's last finished copy of the writes failed; "" when it succeeded, or off the web.
    static std::string CopyError();

    /// The file in use (or loaded from, when it cannot be written), or ":memory:" when no file could be used.
    const std::string& Path();
    /// True when the values live only as long as the process: no file could be used, or it is read-only.
    bool InMemory();
    /// $GAME_STORE when set, else "store.db" in the user's preference folder; "" when there is none.
    static std::string DefaultPath();

private:
    /// What an open found. Foreign: not this game's store, refused untouched. ReadOnly: a sound store that
    /// cannot take writes. Locked: one that another process holds, so that it cannot even be read in place.
    enum class OpenResult { Ok, Damaged, Foreign, ReadOnly, Unusable, HotJournal, Locked };
    /// What a key holds: nothing, an integer or a float.
    using Stored = std::variant<std::monostate, long long, double>;
    struct Statements {
        sqlite3_stmt* get = nullptr;
        sqlite3_stmt* set = nullptr;
        sqlite3_stmt* has = nullptr;
        sqlite3_stmt* clear = nullptr;
    };

    Store() = default;
    /// Opens the default path when nothing is open; falls back to memory so that a connection always exists.
    void EnsureOpen();
    /// Opens `path`, replacing a damaged file; `message` says what went wrong or was repaired. `ours`: the
    /// path is the game's own, in its preference folder, so a file there that does not look like a store of
    /// ours is a damaged one (a flipped bit in its header), not another program's.
    bool OpenFile(const std::string& path, std::string& message, bool ours = false);
    /// Opens `path` into mDb with its statements prepared; leaves nothing open unless it returns Ok or
    /// ReadOnly. Nothing is written to a file before a read-only look has found it sound and ours.
    OpenResult TryOpen(const std::string& path, std::string& error);
    /// The read-only look at an existing file: Ok when it is a sound store of ours (or an empty database).
    /// HotJournal: a killed writer's rollback journal must be played back first.
    static OpenResult Probe(const std::string& path, std::string& error);
    /// Plays back the rollback journal a killed writer left beside `path`, as SQLite's recovery does.
    static bool RollBackJournal(const std::string& path, std::string& error);
    /// Makes a new store under a temporary name and renames it to `path`, so that a kill leaves either
    /// no store or a whole one there.
    static bool CreateFresh(const std::string& path, std::string& error);
    /// Loads the store at `path` (or a copy of it, when another process holds it) into memory, where this
    /// run's writes then go: the numbers under short keys, up to a count, and nothing else the file holds.
    bool AttachReadOnly(const std::string& path, std::string& error);
    /// Copies those numbers from `file` into the in-memory store.
    bool CopyNumbers(sqlite3* file, std::string& error);
    /// A connection that has proved it can read `path` (`privateCopy`: ours alone, opened for writing);
    /// nullptr (and `error`) when it cannot.
    static sqlite3* OpenForReading(const std::string& path, bool privateCopy, std::string& error);
    /// Copies a store and its logs into a new private folder, up to a size limit.
    static bool CopySnapshot(const std::string& path, std::string& folder, std::string& copy,
                             std::string& error);
    /// Moves the damaged file at `path` aside and opens a fresh store there.
    bool ReplaceDamaged(const std::string& path, const std::string& why, std::string& message);
    /// Moves a file (and its logs) aside so that a fresh store can take its place.
    static bool MoveAside(const std::string& path, std::string& aside, std::string& error);
    static bool Prepare(sqlite3* db, Statements& statements);
    static void Finalize(Statements& statements);
    void OpenInMemory();
    void Release();
    /// Reads the value of `key`; corrupt or foreign data reads as nothing.
    Stored Read(const std::string& key);
    /// Writes one key.
    void Write(const std::string& key, const Stored& value);
    /// Runs one statement with the optional key, value and result row; a corruption found mid-run replaces
    /// the store and the statement runs once more. False when it could not run.
    bool Execute(sqlite3_stmt* Statements::*which, const std::string* key, const Stored* value, Stored* row);
    /// Handles a failed step: corruption starts a fresh store (true: retry), other errors are reported once.
    bool OnStepFailure(int rc);
    /// Opens the batch's transaction before its first write; false when the file will not take it.
    bool BeginWrites();
    /// Notes the outcome of a write outside a batch, or of a whole batch.
    void Settle(bool kept, const std::string& why);

    sqlite3* mDb = nullptr;
    Statements mStatements;
    std::string mPath;
    bool mInMemory = false;
    bool mReportedFailure = false;
    /// Why values are kept only in memory, for LastError.
    std::string mMemoryReason;
    bool mNoticeTaken = false;
    std::string mLastError;
    /// What the last failed statement ran into.
    std::string mStepError;
    int mBatchDepth = 0;
    bool mBatchOpen = false;
    bool mBatchFailed = false;
    std::string mBatchError;
};

} // namespace eng
