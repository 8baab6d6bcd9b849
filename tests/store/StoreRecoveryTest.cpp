// The store under bad conditions: killed writers, damaged files, foreign data and unwritable locations.
#include "tests/store/StoreFixture.h"
#include "tests/support/DiskFaults.h"
#include "tests/support/ExclusiveHolder.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// "k" + number, built by appending (GCC 12 misreads literal + temporary string as an overlapping copy).
std::string Numbered(const char* prefix, int number) {
    // Appends the number in decimal, so Numbered("k", 12) gives "k12"; the writers and the checks
    // below both build their keys here and so agree on them.
    std::string key = prefix;
    key += std::to_string(number);
    return key;
}

using test::StoreFixture;
using StoreRecoveryTest = StoreFixture;
namespace fs = std::filesystem;

/// Runs a child that writes "k<i>" = i and then "last" = i for i = first, first + 1, ... and reports each i
/// on a pipe once both calls have returned. The child is killed after `target` acknowledgements, mid-loop.
/// Returns the highest acknowledged i.
int RunAndKillWriter(const std::string& path, int first, int target) {
    int pipeEnds[2];
    // A failed pipe returns first - 1, which reads as "nothing acknowledged": with first = 1 the
    // caller gets 0.
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return first - 1;
    }
    const pid_t child = fork();
    if (child == 0) {
        // The child drops its copy of the read end, which leaves the parent as the pipe's reader.
        close(pipeEnds[0]);
        eng::Store& store = eng::Store::Instance();
        if (!store.Open(path)) {
            // _exit ends the child without running the exit handlers and static destructors it
            // inherited from the test process. The codes 3 (open failed) and 4 (pipe write failed)
            // show up in the status printed by the parent.
            _exit(3);
        }
        // The order carries the guarantee: i goes into the pipe after both SetInt calls have
        // returned, so a reported i means "k<i>" and "last" were accepted. A kill between the
        // calls can leave "k<i>" stored while "last" still holds i - 1. An int is far below the
        // size a pipe writes atomically, so the reader gets whole numbers.
        for (int i = first;; ++i) {
            store.SetInt(Numbered("k", i), i);
            store.SetInt("last", i);
            if (write(pipeEnds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
                _exit(4);
            }
        }
    }
    // The parent must give up its write end. Otherwise the reads below would not see end of file
    // once the child is dead, and the draining loop would wait forever.
    close(pipeEnds[1]);
    int acknowledged = first - 1;
    int value = 0;
    // Stops at the target or at end of file, so a child that ends early does not hang the test;
    // the status check below reports it.
    while (acknowledged < target &&
           read(pipeEnds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
        acknowledged = value;
    }
    kill(child, SIGKILL);
    // Acknowledgements sent before the kill are still in the pipe.
    while (read(pipeEnds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
        acknowledged = value;
    }
    close(pipeEnds[0]);
    int status = 0;
    // Waiting for the child also makes sure its file locks are gone before the caller opens the
    // same store.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own: " << status;
    return acknowledged;
}

// Each round continues the numbering in the same file, so later rounds also check that older
// writes outlived several kills. The parent reads the store itself after each kill.
TEST_F(StoreRecoveryTest, AKilledWriterLosesNoAcknowledgedWrite) {
    const std::string path = File("store.db");
    int acknowledged = 0;
    for (int round = 0; round < 4; ++round) {
        // The number of further writes grows by round (40, 57, 74, 91), which moves the kill to
        // different points. The result can exceed the target, because reports still in the pipe
        // count too.
        acknowledged = RunAndKillWriter(path, acknowledged + 1, acknowledged + 40 + 17 * round);
        std::vector<std::string> messages;
        bool opened = false;
        messages = StderrLinesOf([&] { opened = GetStore().Open(path); });
        ASSERT_TRUE(opened) << "round " << round;
        // The streamed text is evaluated on failure, so front() is not called on an empty list.
        EXPECT_TRUE(messages.empty()) << "round " << round << ": " << messages.front();
        int missing = 0;
        for (int i = 1; i <= acknowledged; ++i) {
            // Numbering starts at 1 because an absent key reads as 0: a lost write then cannot
            // pass for a stored value.
            missing += GetStore().GetInt(Numbered("k", i)) == i ? 0 : 1;
        }
        EXPECT_EQ(missing, 0) << "round " << round << " of " << acknowledged << " acknowledged writes";
        // At least, not equal: the child may have stored the next number and been killed before
        // reporting it. With 40 acknowledged, "last" may already be 41.
        EXPECT_GE(GetStore().GetInt("last"), acknowledged);
        // Closed before the next round forks, since an SQLite connection must not be carried
        // across a fork.
        GetStore().Close();
    }
}

/// Builds a healthy store spread over several pages, closed so that everything sits in the main file.
std::string HealthyStoreBytes(const std::string& path, int keys = 400) {
    // Goes through the one shared store instance, so the caller must not have another store open.
    // The keys run from "OwnHouse0" to "OwnHouse" + (keys - 1), each holding its own number.
    eng::Store& store = eng::Store::Instance();
    EXPECT_TRUE(store.Open(path));
    for (int i = 0; i < keys; ++i) {
        store.SetInt(Numbered("OwnHouse", i), i);
    }
    store.Close();
    return StoreFixture::ReadBytes(path);
}

// `damage` takes the healthy file's bytes and returns the complete new contents. The test keeps
// that result to compare with the file set aside. A plain function pointer is enough because the
// lambdas capture nothing.
struct DamageCase {
    const char* name;
    std::string (*damage)(const std::string& healthy);
};

// An SQLite file starts with a 100-byte header whose first 16 bytes are the magic. Cutting at 60
// keeps the magic and loses part of the header, cutting at 9 breaks the magic itself, and cutting
// at half leaves the header whole but pages missing.
const DamageCase cDamageCases[] = {
    {"truncated to half", [](const std::string& healthy) { return healthy.substr(0, healthy.size() / 2); }},
    {"truncated inside the header", [](const std::string& healthy) { return healthy.substr(0, 60); }},
    {"truncated inside the magic", [](const std::string& healthy) { return healthy.substr(0, 9); }},
    {"pages overwritten",
     [](const std::string& healthy) {
         std::string bytes = healthy;
         // The first 4096 bytes stay intact, so the header still reads as a store's and the damage
         // lies behind it. The cast keeps the low byte, giving a pattern that changes with
         // position: 0xA5 at 4096, 0xBA at 4097.
         for (size_t i = 4096; i < bytes.size(); ++i) {
             bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
         }
         return bytes;
     }},
};

// Each case makes a healthy store, replaces its bytes, and opens it again. The open must succeed
// with an empty store, report once, and keep the damaged bytes under a new name.
TEST_F(StoreRecoveryTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    for (const DamageCase& c : cDamageCases) {
        SCOPED_TRACE(c.name);
        // The loop variable is a reference into the array, so the subtraction gives the case's
        // index: "store-0.db", "store-1.db" and so on. Separate names keep one case's set-aside
        // file out of the next one's count.
        const std::string name = std::string("store-") + std::to_string(&c - cDamageCases) + ".db";
        const std::string path = File(name);
        const std::string damaged = c.damage(HealthyStoreBytes(path));
        WriteBytes(path, damaged);

        bool opened = false;
        const std::vector<std::string> messages = StderrLinesOf([&] { opened = GetStore().Open(path); });
        ASSERT_TRUE(opened);
        // ASSERT rather than EXPECT, because messages[0] is read next and must exist.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("damaged"), std::string::npos) << messages[0];

        const std::vector<std::string> aside = FilesStartingWith(name + ".damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(messages[0].find(aside[0]), std::string::npos) << "the message names where the file went";
        EXPECT_EQ(ReadBytes(File(aside[0])), damaged) << "the damaged file is kept as it was";

        EXPECT_FALSE(GetStore().HasKey("OwnHouse1"));
        GetStore().SetInt("TotalCoins", 1234);
        GetStore().Close();
        // The second open shows that the replacement was properly written to disk: it must raise
        // no message and still hold the coins.
        const std::vector<std::string> again = StderrLinesOf([&] { opened = GetStore().Open(path); });
        EXPECT_TRUE(opened);
        EXPECT_TRUE(again.empty()) << "the fresh store is healthy";
        EXPECT_EQ(GetStore().GetInt("TotalCoins"), 1234);
        GetStore().Close();
    }
}

TEST_F(StoreRecoveryTest, TheLogOfADamagedFileGoesAsideWithIt) {
    // The log of a killed writer holds only the pages it changed; the rest of the file is then lost.
    // The store is big enough (dozens of pages) that thirty small writes cannot have logged all of it.
    const std::string path = File("store.db");
    const std::string healthy = HealthyStoreBytes(path, 5000);
    RunAndKillWriter(path, 1, 30);
    ASSERT_TRUE(fs::exists(path + "-wal")) << "a killed writer leaves its log behind";
    // The 100-byte header survives and the length stays the same, but every page body becomes 'z'.
    // The log beside the file is left in place, so the open meets a damaged file with a
    // usable-looking log.
    WriteBytes(path, healthy.substr(0, 100) + std::string(healthy.size() - 100, 'z'));

    const std::vector<std::string> messages = StderrLinesOf([&] { EXPECT_TRUE(GetStore().Open(path)); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("started a fresh store"), std::string::npos) << messages[0];
    EXPECT_FALSE(GetStore().HasKey("k1")) << "the old log must not be replayed into the fresh store";
    EXPECT_FALSE(GetStore().HasKey("OwnHouse1"));
    const std::vector<std::string> aside = FilesStartingWith("store.db.damaged-");
    // The list is sorted and a name sorts before its own extensions, so the main file comes first
    // and its log second. Both must share one stem, so that the pair still belongs together.
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(aside[1], aside[0] + "-wal");
}

/// Every file in the folder with its bytes, so that a test can prove a file was left exactly as it was.
std::map<std::string, std::string> FolderContents(const std::string& folder) {
    // Keyed by file name, so comparing two snapshots reveals a renamed, added or removed entry as
    // well as changed bytes.
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        contents[entry.path().filename().string()] = StoreFixture::ReadBytes(entry.path().string());
    }
    return contents;
}

// Each case is tried twice: by an explicit Open, which must fail, and through GAME_STORE, where
// the game has to keep running and so falls back to memory. The folder is compared with its first
// snapshot after both.
TEST_F(StoreRecoveryTest, WhatIsNotThisGamesStoreIsRefusedAndLeftUntouched) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"a text file",
         [](const std::string& path) {
             WriteBytes(path, std::string("GraphicsQuality=2\nVSync=1\n") + std::string(5000, 'x'));
         }},
        {"a picture",
         [](const std::string& path) {
             WriteBytes(path, std::string("\x89PNG\r\n\x1a\n", 8) + std::string(900, '\0'));
         }},
        {"another program's database",
         [](const std::string& path) {
             // From here on the files are valid SQLite databases, so the magic no longer tells
             // them apart; the refusal must come from the tables, their columns or the version
             // number.
             RawSql(
                 path,
                 "CREATE TABLE songs(id INTEGER PRIMARY KEY, title TEXT); INSERT INTO songs VALUES(1, 'x');");
         }},
        {"another program's table named like ours",
         [](const std::string& path) {
             RawSql(path, "CREATE TABLE entries(id INTEGER PRIMARY KEY, payload TEXT); INSERT INTO entries "
                          "VALUES(1, 'x');");
         }},
        {"our table beside another program's",
         [](const std::string& path) {
             RawSql(path, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
                          "CREATE TABLE songs(id INTEGER PRIMARY KEY);");
         }},
        {"our table with another program's version",
         [](const std::string& path) {
             // The table matches the game's exactly; the version alone differs, 7 here against the
             // 1 used for the game's stores further down.
             RawSql(path, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
                          "PRAGMA user_version=7;");
         }},
        {"a folder", [](const std::string& path) { fs::create_directory(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = File("store.db");
        c.make(path);
        const std::map<std::string, std::string> before = FolderContents(mFolder);

        // Starts as true so that the false expected below can only come from Open.
        bool opened = true;
        std::vector<std::string> messages = StderrLinesOf([&] { opened = GetStore().Open(path); });
        EXPECT_FALSE(opened);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("is not this game's store"), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find("left it untouched"), std::string::npos) << messages[0];
        EXPECT_EQ(FolderContents(mFolder), before) << "nothing renamed, added or written";

        // The same file named by the environment: the run goes on in memory, the file still untouched.
        setenv("GAME_STORE", path.c_str(), 1);
        // No store is open at this point, so SetInt triggers the lazy open at the path in
        // GAME_STORE. The one message belongs to that open.
        messages = StderrLinesOf([&] { GetStore().SetInt("TotalCoins", 5); });
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_TRUE(GetStore().InMemory());
        EXPECT_EQ(GetStore().GetInt("TotalCoins"), 5);
        GetStore().Close();
        EXPECT_EQ(FolderContents(mFolder), before);
        // Every case uses the same name, so the path must be free again for the next one; one of
        // them is a folder.
        fs::remove_all(path);
    }
}

// The same flipped bit has two outcomes, decided by how the path was reached. A path from
// GAME_STORE may be somebody else's file and is refused; the default path under XDG_DATA_HOME is
// the game's own, so the file there counts as damaged and is replaced.
TEST_F(StoreRecoveryTest, AFlippedHeaderBitInTheGamesOwnStoreSetsItAsideWhereANamedOneIsRefused) {
    struct Case {
        const char* name;
        size_t offset;
        char mask;
    };
    // Offset 3 falls in the magic, turning its 'i' into 'h'. Offsets 60 to 63 hold user_version,
    // most significant byte first: a version of 1 becomes 17 with the mask at 63 and 0x40000001
    // with the one at 60.
    const Case cases[] = {
        {"the magic", 3, 0x01},
        {"user_version", 63, 0x10},
        {"user_version's high byte", 60, 0x40},
    };
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied into a string because the setenv below may invalidate the pointer from getenv;
    // `previous` itself is later just compared with null.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("XDG_DATA_HOME", mFolder.c_str(), 1);
    // Must match the folder the store derives from XDG_DATA_HOME, as the Path() check below
    // confirms.
    const std::string folder = mFolder + "/Harbourlight/HarbourCity";
    const std::string own = folder + "/store.db";
    fs::create_directories(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GetStore().Open(own));
        GetStore().SetInt("TotalCoins", 777);
        GetStore().Close();
        std::string bytes = ReadBytes(own);
        bytes[c.offset] = static_cast<char>(bytes[c.offset] ^ c.mask);
        WriteBytes(own, bytes);

        // Named by the player: refused, and the file stays exactly as it is.
        setenv("GAME_STORE", own.c_str(), 1);
        // The read opens the store lazily. A result of 0 instead of 777 shows that nothing was
        // taken from the refused file.
        StderrLinesOf([&] { EXPECT_EQ(GetStore().GetInt("TotalCoins"), 0); });
        EXPECT_TRUE(GetStore().InMemory());
        GetStore().Close();
        EXPECT_EQ(ReadBytes(own), bytes);

        // The game's own: set aside as damaged, and saving works again from a fresh store.
        unsetenv("GAME_STORE");
        // The Close above matters here: it makes this call open lazily again, this time at the
        // default path because GAME_STORE is gone.
        const std::vector<std::string> messages = StderrLinesOf([&] { GetStore().SetInt("TotalCars", 6); });
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("damaged"), std::string::npos) << messages[0];
        EXPECT_FALSE(GetStore().InMemory());
        EXPECT_EQ(GetStore().Path(), own);
        EXPECT_EQ(GetStore().GetInt("TotalCoins"), 0);
        GetStore().Close();
        EXPECT_TRUE(GetStore().Open(own));
        EXPECT_EQ(GetStore().GetInt("TotalCars"), 6);
        GetStore().Close();
        std::vector<std::string> aside;
        // Searched by hand because FilesStartingWith looks in the test's own folder, and this one
        // lies below it. rfind with position 0 tests for a prefix.
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("store.db.damaged-", 0) == 0) {
                aside.push_back(entry.path().string());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), bytes) << "kept as it was found";
        fs::remove(aside[0]);
        fs::remove(own);
    }
    // An unset variable and an empty one are different states, so the variable is removed if it
    // was not there before.
    if (previous != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(StoreRecoveryTest, ADamagedStoreIsSetAsideAsItWasFound) {
    // A store from a file system without shared memory runs without the write-ahead log: switching it to
    // the log before checking it would rewrite its header.
    const std::string path = File("store.db");
    // The explicit transaction turns 2000 inserts into one commit instead of one each.
    std::string sql = "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
                      "PRAGMA user_version=1; BEGIN;";
    for (int i = 0; i < 2000; ++i) {
        sql += "INSERT INTO entries VALUES('k" + std::to_string(i) + "', " + std::to_string(i) + ");";
    }
    RawSql(path, sql + "COMMIT;");
    std::string damaged = ReadBytes(path);
    // Byte 18 of an SQLite header is the write version: 1 for a rollback journal, 2 for the
    // write-ahead log. Switching modes would change it, and the byte comparison at the end would
    // notice.
    ASSERT_EQ(damaged[18], 1) << "the fixture is a store without the log";
    // The header and the first half stay readable, so the file is still recognisable as the game's
    // store and yet damaged.
    for (size_t i = damaged.size() / 2; i < damaged.size(); ++i) {
        damaged[i] = static_cast<char>(i * 7);
    }
    WriteBytes(path, damaged);

    ASSERT_TRUE(GetStore().Open(path));
    const std::vector<std::string> aside = FilesStartingWith("store.db.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(File(aside[0])), damaged) << "the damaged file is kept byte for byte";
    EXPECT_FALSE(GetStore().HasKey("k1"));
}

TEST_F(StoreRecoveryTest, AKilledWritersRollbackJournalIsPlayedBackAndTheStoreWorks) {
    // A store kept without the write-ahead log (as on a file system without shared memory), killed in the
    // middle of a commit big enough to have written pages into the file: its journal is hot.
    const std::string path = File("store.db");
    RawSql(path,
           "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
           "PRAGMA user_version=1; INSERT INTO entries VALUES('TotalCoins', 54321), ('StartInHouse2', 1);");
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // A cache of two pages cannot hold about a megabyte of new rows, so SQLite spills changed
        // pages into the main file before any commit. The UPDATE zeroes both original values, so a
        // missing rollback would show as 0. No COMMIT follows: the transaction is still open when
        // the child is killed.
        sqlite3_exec(db,
                     "PRAGMA cache_size=2; BEGIN; UPDATE entries SET value = 0; "
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                     "INSERT INTO entries SELECT 'k' || i, randomblob(200) FROM n;",
                     nullptr, nullptr, nullptr);
        const char done = 'd';
        // Sent after sqlite3_exec has returned, so the parent's kill comes when the pages are
        // already written.
        if (write(ends[1], &done, 1) != 1) {
            _exit(1);
        }
        // Keeps the connection and its transaction alive until the kill; the loop covers pause
        // returning after a handled signal.
        for (;;) {
            pause();
        }
    }
    char done = 0;
    ASSERT_EQ(read(ends[0], &done, 1), 1);
    kill(child, SIGKILL);
    // The child must be gone before the store opens: a journal counts as hot, and is played back,
    // when no living process holds the write lock.
    waitpid(child, nullptr, 0);
    close(ends[0]);
    close(ends[1]);
    ASSERT_TRUE(fs::exists(path + "-journal"));

    bool opened = false;
    StderrLinesOf([&] { opened = GetStore().Open(path); });
    ASSERT_TRUE(opened);
    EXPECT_FALSE(GetStore().InMemory()) << "a store with a journal beside it must take writes again";
    EXPECT_EQ(GetStore().GetInt("TotalCoins"), 54321) << "the killed commit is undone";
    EXPECT_EQ(GetStore().GetInt("StartInHouse2"), 1);
    EXPECT_FALSE(GetStore().HasKey("k1"));
    // Writing, closing and reopening shows that the recovered store really saves to disk and does
    // not merely read.
    GetStore().SetInt("TotalCoins", 100);
    GetStore().Close();
    ASSERT_TRUE(GetStore().Open(path));
    EXPECT_EQ(GetStore().GetInt("TotalCoins"), 100);
}

/// Holds a write transaction on a store from another connection, as another process would.
class WriteLock {
public:
    explicit WriteLock(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &mDb), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would put it off until the
        // first write and block nobody.
        EXPECT_EQ(sqlite3_exec(mDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock() {
        // Rolled back rather than committed, so the lock goes without leaving a change in the
        // file.
        sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(mDb);
    }
    // The destructor closes the handle, so a copy would close it twice.
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    sqlite3* mDb = nullptr;
};

TEST_F(StoreRecoveryTest, AStoreThatCannotBeWrittenShowsTheSavedProgressAndSaysOnce) {
    struct Case {
        const char* name;
        // Blocks writing and returns an owner for whatever does the blocking; releasing it lifts
        // the block. shared_ptr<void> remembers the real deleter, so a lock, a holder process and
        // a disk fault fit one type.
        std::function<std::shared_ptr<void>(const std::string& path)> block;
    };
    using test::DiskFaults;
    DiskFaults::Install();
    const auto fault = [](DiskFaults::Fault f) {
        DiskFaults::Set(f);
        // A shared_ptr built with a deleter runs it even for a null pointer, so letting go of this
        // one clears the fault.
        return std::shared_ptr<void>(nullptr, [](void*) { DiskFaults::Set(DiskFaults::Fault::None); });
    };
    std::vector<Case> cases = {
        {"locked by another process for longer than the wait",
         [](const std::string& path) { return std::make_shared<WriteLock>(path); }},
        {"held by another process in exclusive locking mode",
         [](const std::string& path) {
             auto holder = std::make_shared<test::ExclusiveHolder>(path, "GunLevel", 7);
             EXPECT_TRUE(holder->Holding());
             return holder;
         }},
        {"a full disk", [&](const std::string&) { return fault(DiskFaults::Fault::Full); }},
        {"a read-only disk", [&](const std::string&) { return fault(DiskFaults::Fault::ReadOnly); }},
    };
    // Permissions do not hold the super-user back, so that case runs only for other users.
    if (geteuid() != 0) {
        cases.push_back({"a read-only file", [](const std::string& path) {
                             fs::permissions(path, fs::perms::owner_read);
                             // There is nothing to release here; the permissions are restored at
                             // the end of the loop instead.
                             return std::shared_ptr<void>();
                         }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = File("store.db");
        ASSERT_TRUE(GetStore().Open(path));
        GetStore().SetInt("TotalCoins", 54321);
        GetStore().SetInt("StartInHouse2", 1);
        GetStore().Close();
        // The store is filled and closed first, so the blocker meets a finished file and the next
        // Open meets the blocker.
        auto blocker = c.block(path);

        bool opened = false;
        std::vector<std::string> messages = StderrLinesOf([&] { opened = GetStore().Open(path); });
        // Open succeeds although nothing can be saved, because the saved values could still be
        // read. A foreign file or an unreachable path gives false instead.
        EXPECT_TRUE(opened);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("changes will not be kept"), std::string::npos) << messages[0];
        EXPECT_TRUE(GetStore().InMemory());
        EXPECT_EQ(GetStore().Path(), path);
        EXPECT_EQ(GetStore().GetInt("TotalCoins"), 54321) << "the saved progress is shown";
        EXPECT_EQ(GetStore().GetInt("StartInHouse2"), 1);
        messages = StderrLinesOf([&] {
            GetStore().SetInt("TotalCoins", 100);
            GetStore().SetInt("OwnHouse2", 1);
        });
        EXPECT_TRUE(messages.empty()) << "said once, at the open: " << messages.front();
        EXPECT_EQ(GetStore().GetInt("TotalCoins"), 100) << "the run sees its own changes";
        GetStore().Close();
        // The block must be lifted before the reopening below, which expects a writable store
        // again.
        blocker.reset();
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);

        ASSERT_TRUE(GetStore().Open(path));
        EXPECT_FALSE(GetStore().InMemory());
        // Neither the 100 nor "OwnHouse2" from the blocked run may have reached the file.
        EXPECT_EQ(GetStore().GetInt("TotalCoins"), 54321) << "the file was not changed";
        EXPECT_FALSE(GetStore().HasKey("OwnHouse2"));
        GetStore().Close();
        fs::remove(path);
    }
}

TEST_F(StoreRecoveryTest, ABatchIsKeptWholeOrNotAtAllAndALockedFileFailsItAtOnce) {
    const std::string path = File("store.db");
    ASSERT_TRUE(GetStore().Open(path));
    GetStore().SetInt("TotalCoins", 60000);
    GetStore().SetInt("StartInHouse1", 1);

    // A save while another process holds the file: it fails within a frame or two, and keeps nothing.
    {
        // The inner scope ends the lock before the second attempt. The store was opened earlier,
        // so the time measured covers the batch and not an open.
        WriteLock blocker(path);
        const auto started = std::chrono::steady_clock::now();
        std::vector<std::string> messages = StderrLinesOf([&] {
            GetStore().BeginBatch();
            GetStore().SetInt("TotalCoins", 50000);
            GetStore().SetInt("StartInHouse1", 0);
            GetStore().SetInt("StartInHouse2", 1);
            GetStore().SetInt("OwnHouse2", 1);
            EXPECT_FALSE(GetStore().CommitBatch());
        });
        const auto waited = std::chrono::steady_clock::now() - started;
        EXPECT_LT(waited, std::chrono::milliseconds(400)) << "a locked store must not hold the frame up";
        EXPECT_EQ(GetStore().LastError(), "database is locked");
        EXPECT_EQ(messages.size(), 1u);
    }
    // All four writes must be gone, the two changed values as well as the two new keys. A
    // half-kept purchase would take the coins without giving the house.
    EXPECT_EQ(GetStore().GetInt("TotalCoins"), 60000);
    EXPECT_EQ(GetStore().GetInt("StartInHouse1"), 1);
    EXPECT_FALSE(GetStore().HasKey("StartInHouse2"));
    EXPECT_FALSE(GetStore().HasKey("OwnHouse2"));

    // Once the file is free the same save goes through whole, nested batches committing with the outer one.
    GetStore().BeginBatch();
    GetStore().SetInt("TotalCoins", 50000);
    // The inner commit does not close the outer batch: "OwnHouse2" is written after it and still
    // belongs to the same save, which the last CommitBatch completes.
    GetStore().BeginBatch();
    GetStore().SetInt("StartInHouse1", 0);
    GetStore().SetInt("StartInHouse2", 1);
    EXPECT_TRUE(GetStore().CommitBatch());
    EXPECT_EQ(GetStore().GetInt("StartInHouse2"), 1) << "a batch reads its own writes";
    GetStore().SetInt("OwnHouse2", 1);
    EXPECT_TRUE(GetStore().CommitBatch());
    EXPECT_EQ(GetStore().LastError(), "");
    GetStore().Close();
    ASSERT_TRUE(GetStore().Open(path));
    EXPECT_EQ(GetStore().GetInt("TotalCoins"), 50000);
    EXPECT_EQ(GetStore().GetInt("StartInHouse1"), 0);
    EXPECT_EQ(GetStore().GetInt("StartInHouse2"), 1);
    EXPECT_EQ(GetStore().GetInt("OwnHouse2"), 1);
}

/// The memory the process holds now, in bytes.
long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    // statm counts in pages, total size first and resident second. 2560 resident pages of 4096
    // bytes come to 10 MiB.
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST_F(StoreRecoveryTest, AHugeReadOnlyStoreLoadsOnlyTheGamesNumbersIntoMemory) {
    // Our table with the game's keys and 80 MiB that are none of the game's business.
    const std::string path = File("store.db");
    ASSERT_TRUE(GetStore().Open(path));
    GetStore().SetInt("TotalCoins", 54321);
    GetStore().SetFloat("CameraVelocity", 1.5f);
    GetStore().Close();
    // Leaving the write-ahead log puts the padding straight into the main file, whose size is
    // checked next. Turning syncs off merely speeds up the filling.
    RawSql(path, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF; "
                 "INSERT INTO entries VALUES('Padding', zeroblob(80 * 1048576));");
    ASSERT_GT(fs::file_size(path), 80u << 20);
    test::DiskFaults::Install();
    test::DiskFaults::Set(test::DiskFaults::Fault::ReadOnly);

    // Measured with the store closed, so the difference covers the open and the reads. Loading the
    // 80 MiB padding would go far past the 16 MiB limit below.
    const long before = ResidentBytes();
    StderrLinesOf([&] { EXPECT_TRUE(GetStore().Open(path)); });
    EXPECT_TRUE(GetStore().InMemory());
    EXPECT_EQ(GetStore().GetInt("TotalCoins"), 54321);
    EXPECT_EQ(GetStore().GetFloat("CameraVelocity"), 1.5f);
    EXPECT_FALSE(GetStore().HasKey("Padding")) << "not a number the game wrote";
    GetStore().SetInt("TotalCoins", 5);
    EXPECT_EQ(GetStore().GetInt("TotalCoins"), 5) << "the run sees its own changes";
    const long grown = ResidentBytes() - before;
    EXPECT_LT(grown, 16l << 20) << "the whole store was loaded: " << (grown >> 20) << " MiB";

    // An erase in such a run erases this run's values, and leaves the file alone.
    GetStore().DeleteAll();
    EXPECT_EQ(GetStore().GetInt("TotalCoins"), 0);
    GetStore().Close();
    test::DiskFaults::Set(test::DiskFaults::Fault::None);
    ASSERT_TRUE(GetStore().Open(path));
    EXPECT_EQ(GetStore().GetInt("TotalCoins"), 54321);
}

TEST_F(StoreRecoveryTest, EveryCommittedWriteWaitsForTheDisk) {
    // A purchase must survive a power cut right after it, not only a killed process.
    test::DiskFaults::Install();
    ASSERT_TRUE(GetStore().Open(File("store.db")));
    // The counter is reset before each write, so every write has to bring its own sync; a total
    // over all three would hide one that did not wait. The reset also drops any syncs made by the
    // open.
    for (int write = 0; write < 3; ++write) {
        test::DiskFaults::ResetSyncs();
        GetStore().SetInt("TotalCars", 6 + write);
        EXPECT_GE(test::DiskFaults::Syncs(), 1) << "write " << write;
    }
    test::DiskFaults::ResetSyncs();
    GetStore().SetFloat("SpawnTimer", 1.1f);
    EXPECT_GE(test::DiskFaults::Syncs(), 1);
    test::DiskFaults::ResetSyncs();
    GetStore().DeleteAll();
    EXPECT_GE(test::DiskFaults::Syncs(), 1);
}

TEST_F(StoreRecoveryTest, ForeignValuesInAHealthyStoreReadSafely) {
    const std::string path = File("store.db");
    ASSERT_TRUE(GetStore().Open(path));
    GetStore().Close();
    RawSql(path, "INSERT INTO entries VALUES('Text', 'twelve'), ('Blob', x'00ff'), ('Null', NULL), "
                 "('Huge', 1e300), ('Wide', 9000000000);");
    ASSERT_TRUE(GetStore().Open(path));
    for (const char* key : {"Text", "Blob", "Null"}) {
        EXPECT_EQ(GetStore().GetInt(key), 0) << key;
        EXPECT_EQ(GetStore().GetFloat(key), 0.0f) << key;
    }
    // Numbers too large for an int stop at its maximum. Plain truncation to 32 bits would turn
    // 9000000000 into 410065408, which looks like a real amount.
    EXPECT_EQ(GetStore().GetInt("Huge"), INT_MAX);
    // 1e300 lies far beyond the largest float, about 3.4e38, so it reads as infinity.
    EXPECT_TRUE(std::isinf(GetStore().GetFloat("Huge")));
    EXPECT_EQ(GetStore().GetInt("Wide"), INT_MAX);
    EXPECT_EQ(GetStore().GetFloat("Wide"), 9e9f);
}

TEST_F(StoreRecoveryTest, AnUnwritableLocationFallsBackToMemory) {
    // A regular file where a folder should be: no file can be created under it, not even by root.
    WriteBytes(File("blocker"), "not a folder");
    const std::string unwritable = File("blocker") + "/store.db";

    bool opened = true;
    std::vector<std::string> messages = StderrLinesOf([&] { opened = GetStore().Open(unwritable); });
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages.size(), 1u);

    // With the same path in GAME_STORE, the first SetInt tries the open, reports once and settles
    // on memory; the second must not try and report again.
    setenv("GAME_STORE", unwritable.c_str(), 1);
    messages = StderrLinesOf([&] {
        GetStore().SetInt("TotalCoins", 500);
        GetStore().SetFloat("SpawnTimer", 1.1f);
    });
    ASSERT_EQ(messages.size(), 1u) << "one message, not one per call";
    EXPECT_NE(messages[0].find("memory"), std::string::npos) << messages[0];
    EXPECT_TRUE(GetStore().InMemory());
    EXPECT_EQ(GetStore().GetInt("TotalCoins"), 500);
    EXPECT_EQ(GetStore().GetFloat("SpawnTimer"), 1.1f);
    GetStore().DeleteAll();
    EXPECT_FALSE(GetStore().HasKey("TotalCoins"));
}

} // namespace
