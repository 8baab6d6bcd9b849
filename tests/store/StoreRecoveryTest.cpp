// The store under bad conditions: killed writers, damaged files, foreign data and unwritable locations.
#include "tests/store/StoreFixture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// "k" + number, built by appending (GCC 12 misreads literal + temporary string as an overlapping copy).
std::string Numbered(const char* prefix, int number) {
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
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return first - 1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        eng::Store& store = eng::Store::Instance();
        if (!store.Open(path)) {
            _exit(3);
        }
        for (int i = first;; ++i) {
            store.SetInt(Numbered("k", i), i);
            store.SetInt("last", i);
            if (write(pipeEnds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
                _exit(4);
            }
        }
    }
    close(pipeEnds[1]);
    int acknowledged = first - 1;
    int value = 0;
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
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own: " << status;
    return acknowledged;
}

TEST_F(StoreRecoveryTest, AKilledWriterLosesNoAcknowledgedWrite) {
    const std::string path = File("store.db");
    int acknowledged = 0;
    for (int round = 0; round < 4; ++round) {
        acknowledged = RunAndKillWriter(path, acknowledged + 1, acknowledged + 40 + 17 * round);
        std::vector<std::string> messages;
        bool opened = false;
        messages = StderrLinesOf([&] { opened = GetStore().Open(path); });
        ASSERT_TRUE(opened) << "round " << round;
        EXPECT_TRUE(messages.empty()) << "round " << round << ": " << messages.front();
        int missing = 0;
        for (int i = 1; i <= acknowledged; ++i) {
            missing += GetStore().GetInt(Numbered("k", i)) == i ? 0 : 1;
        }
        EXPECT_EQ(missing, 0) << "round " << round << " of " << acknowledged << " acknowledged writes";
        EXPECT_GE(GetStore().GetInt("last"), acknowledged);
        GetStore().Close();
    }
}

/// Builds a healthy store spread over several pages, closed so that everything sits in the main file.
std::string HealthyStoreBytes(const std::string& path, int keys = 400) {
    eng::Store& store = eng::Store::Instance();
    EXPECT_TRUE(store.Open(path));
    for (int i = 0; i < keys; ++i) {
        store.SetInt(Numbered("OwnHouse", i), i);
    }
    store.Close();
    return StoreFixture::ReadBytes(path);
}

struct DamageCase {
    const char* name;
    std::string (*damage)(const std::string& healthy);
};

const DamageCase cDamageCases[] = {
    {"text instead of a database",
     [](const std::string&) { return std::string("GraphicsQuality=2\nVSync=1\n") + std::string(5000, 'x'); }},
    {"truncated to half", [](const std::string& healthy) { return healthy.substr(0, healthy.size() / 2); }},
    {"truncated inside the header", [](const std::string& healthy) { return healthy.substr(0, 60); }},
    {"pages overwritten",
     [](const std::string& healthy) {
         std::string bytes = healthy;
         for (size_t i = 4096; i < bytes.size(); ++i) {
             bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
         }
         return bytes;
     }},
};

TEST_F(StoreRecoveryTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    for (const DamageCase& c : cDamageCases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("store-") + std::to_string(&c - cDamageCases) + ".db";
        const std::string path = File(name);
        const std::string damaged = c.damage(HealthyStoreBytes(path));
        WriteBytes(path, damaged);

        bool opened = false;
        const std::vector<std::string> messages = StderrLinesOf([&] { opened = GetStore().Open(path); });
        ASSERT_TRUE(opened);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("damaged"), std::string::npos) << messages[0];

        const std::vector<std::string> aside = FilesStartingWith(name + ".damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(messages[0].find(aside[0]), std::string::npos) << "the message names where the file went";
        EXPECT_EQ(ReadBytes(File(aside[0])), damaged) << "the damaged file is kept as it was";

        EXPECT_FALSE(GetStore().HasKey("OwnHouse1"));
        GetStore().SetInt("TotalCoins", 1234);
        GetStore().Close();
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
    WriteBytes(path, std::string(healthy.size(), 'z'));

    const std::vector<std::string> messages = StderrLinesOf([&] { EXPECT_TRUE(GetStore().Open(path)); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("started a fresh store"), std::string::npos) << messages[0];
    EXPECT_FALSE(GetStore().HasKey("k1")) << "the old log must not be replayed into the fresh store";
    EXPECT_FALSE(GetStore().HasKey("OwnHouse1"));
    const std::vector<std::string> aside = FilesStartingWith("store.db.damaged-");
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(aside[1], aside[0] + "-wal");
}

TEST_F(StoreRecoveryTest, AnotherProgramsDatabaseIsMovedAsideToo) {
    const std::string path = File("store.db");
    RawSql(path,
           "CREATE TABLE entries(id INTEGER PRIMARY KEY, payload TEXT); INSERT INTO entries VALUES(1, 'x');");
    bool opened = false;
    const std::vector<std::string> messages = StderrLinesOf([&] { opened = GetStore().Open(path); });
    ASSERT_TRUE(opened);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(FilesStartingWith("store.db.damaged-").size(), 1u);
    GetStore().SetInt("VSync", 2);
    EXPECT_EQ(GetStore().GetInt("VSync"), 2);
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
    EXPECT_EQ(GetStore().GetInt("Huge"), INT_MAX);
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
