// The game killed at every moment its store waits for the disk, during a first start, a save, a car
// purchase and a reset of the progress. After each kill the next start must find a usable store that holds
// the progress from before the step or from after it, whole: never a mix, never a store it cannot use.
#include "engine/platform/Store.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// Every key of a store file and its value as SQLite prints it; empty when there is no file.
using Contents = std::map<std::string, std::string>;

Contents ReadContents(const std::string& path) {
    Contents contents;
    if (!fs::exists(path)) {
        return contents;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        contents["<unreadable>"] = "";
        return contents;
    }
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, quote(value) FROM entries", -1, &rows, nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            contents[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return contents;
}

std::string Describe(const Contents& contents) {
    std::ostringstream text;
    for (const auto& [key, value] : contents) {
        text << key << "=" << value << " ";
    }
    return text.str();
}

/// Starts the game on `store` with `script`; `killAt` > 0 kills it just before its killAt-th disk sync.
/// `countFile` receives the number of syncs it asked for.
pid_t StartGame(const std::string& store, const std::string& script, long killAt,
                const std::string& countFile) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        setenv("LD_PRELOAD", SYNC_KILL_LIBRARY, 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0:verify_asan_link_order=0", 1);
        setenv("HARBOUR_KILL_AT_SYNC", std::to_string(killAt).c_str(), 1);
        setenv("HARBOUR_SYNC_COUNT_FILE", countFile.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        execl(GAME_BINARY, GAME_BINARY, "--headless", "--store", store.c_str(), "--script", script.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

long ReadCount(const std::string& countFile) {
    std::ifstream in(countFile);
    long count = 0;
    in >> count;
    return count;
}

/// One step of play: the script that brings the progress to where the step starts, and the one that plays
/// the step itself (both start the city afresh on the store).
struct Step {
    const char* name;
    std::string before;
    std::string step;
    /// The step starts on a damaged store: the next start then sets it aside, and its fresh store (no
    /// progress) is the progress from before.
    bool damaged = false;
};

const char* const cCityStart = "load \"FreeRoam 2\"\nstep 5\nclick Play\nstep 40\n";

std::vector<Step> Steps() {
    const std::string saved = "set int:SetPerformance 1\nset int:TotalCoins 60000\nset int:OwnHouse1 1\n"
                              "set int:StartInHouse1 1\nset int:BuildingInt 1\nset int:CurrentMission 3\n"
                              "set float:CurrentMissionInt 4\nset int:GraphicsQuality 2\nset int:VSync 1\n";
    return {
        // Up to the start screen: Play would start the first-run probe, which stores its own findings later.
        {"first start", "", "load \"FreeRoam 2\"\nstep 5\n"},
        {"first start on a damaged store", "", "load \"FreeRoam 2\"\nstep 5\n", true},
        {"save", saved + cCityStart,
         std::string(cCityStart) + "enter Player \"House 2\"\nstep 1\nclick BuyBuildingYes\nstep 1\n"
                                   "click SaveGameYes\n"},
        {"car purchase", saved + cCityStart,
         std::string(cCityStart) + "enter Player BuyCar1\nstep 1\nclick BuyCarYes\n"},
        {"reset", saved + cCityStart,
         std::string(cCityStart) + "click PauseButtonNewX\nclick PauseGraphics\nclick ResetProgress\n"
                                   "click ResetYes\n"},
    };
}

/// A store of several pages whose pages after the first are overwritten.
void DamagedStore(const std::string& path) {
    eng::Store& store = eng::Store::Instance();
    ASSERT_TRUE(store.Open(path));
    for (int i = 0; i < 400; ++i) {
        store.SetInt("OwnHouse" + std::to_string(i), i);
    }
    store.Close();
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (size_t i = 4096; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string WriteScript(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
    return path.string();
}

void CopyStore(const std::string& from, const std::string& to) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ec;
        fs::remove(to + suffix, ec);
        if (fs::exists(from + suffix)) {
            fs::copy_file(from + suffix, to + suffix);
        }
    }
}

TEST(StoreSyncKillTest, EveryDiskSyncOfAStepLeavesTheProgressFromBeforeOrAfterIt) {
    char pattern[] = "/tmp/store-sync-kill-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    std::string table;
    int totalFailures = 0;
    const std::vector<Step> steps = Steps();
    for (size_t index = 0; index < steps.size(); ++index) {
        const Step& step = steps[index];
        SCOPED_TRACE(step.name);
        const fs::path work = folder / std::to_string(index);
        fs::create_directories(work);
        const std::string base = (work / "before.db").string();
        const std::string count = (work / "count").string();
        if (!step.before.empty()) {
            const pid_t pid = StartGame(base, WriteScript(work / "before.scn", step.before), 0, count);
            int status = 0;
            waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the set-up run failed: " << status;
        }
        if (step.damaged) {
            DamagedStore(base);
        }
        const Contents before = step.damaged ? Contents() : ReadContents(base);
        const std::string script = WriteScript(work / "step.scn", step.step);

        // A run without a kill says how many syncs the step asks for and what it leaves.
        const std::string clean = (work / "clean.db").string();
        CopyStore(base, clean);
        const pid_t pid = StartGame(clean, script, 0, count);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the step failed: " << status;
        const long syncs = ReadCount(count);
        const Contents after = ReadContents(clean);
        ASSERT_NE(before, after) << "the step changes nothing";
        ASSERT_GT(syncs, 0);

        // Every kill point, eight games at a time.
        constexpr long cParallel = 8;
        int failures = 0;
        std::ostringstream failed;
        for (long first = 1; first <= syncs; first += cParallel) {
            std::vector<std::pair<long, pid_t>> games;
            for (long n = first; n < first + cParallel && n <= syncs; ++n) {
                const std::string store = (work / ("kill-" + std::to_string(n) + ".db")).string();
                CopyStore(base, store);
                games.emplace_back(
                    n, StartGame(store, script, n, (work / ("count-" + std::to_string(n))).string()));
            }
            for (const auto& [n, game] : games) {
                waitpid(game, &status, 0);
                const std::string store = (work / ("kill-" + std::to_string(n) + ".db")).string();
                eng::Store& next = eng::Store::Instance();
                ::testing::internal::CaptureStderr();
                const bool opened = next.Open(store);
                const bool usable = opened && !next.InMemory();
                next.Close();
                const std::string said = ::testing::internal::GetCapturedStderr();
                const Contents found = ReadContents(store);
                const bool whole = found == before || found == after;
                if (!usable || !whole) {
                    ++failures;
                    failed << "\n  sync " << n << ": " << (usable ? "" : "unusable store; ")
                           << (whole ? "" : "a mix: " + Describe(found)) << said;
                }
            }
        }
        totalFailures += failures;
        table += std::string("\n") + step.name + ": " + std::to_string(syncs) + " sync points, " +
                 std::to_string(failures) + " failures";
        EXPECT_EQ(failures, 0) << "before: " << Describe(before) << "\nafter: " << Describe(after)
                               << failed.str();
    }
    std::printf("store sync kills:%s\n", table.c_str());
    if (totalFailures == 0) {
        fs::remove_all(folder);
    }
}

} // namespace
