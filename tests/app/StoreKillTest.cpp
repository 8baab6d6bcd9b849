// The game process killed at random moments while it writes its store: opening, writing, checkpointing.
// Every write the game reported done must still be there, and the file must stay sound.
#include "engine/platform/Store.h"
#include "tests/support/StoreIntegrity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int cRounds = 110;
constexpr int cWritesPerRound = 1500;
constexpr int cRound = 10000;

/// One game process that runs `script` on `store`, its standard output on a pipe.
class GameProcess {
public:
    GameProcess(const std::string& store, const std::string& script) {
        int ends[2];
        if (pipe(ends) != 0) {
            return;
        }
        mPid = fork();
        if (mPid == 0) {
            dup2(ends[1], STDOUT_FILENO);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            close(ends[0]);
            close(ends[1]);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            execl(GAME_BINARY, GAME_BINARY, "--headless", "--store", store.c_str(), "--script",
                  script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        mOutput = fdopen(ends[0], "r");
    }
    ~GameProcess() {
        if (mOutput != nullptr) {
            std::fclose(mOutput);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /// The next value the game printed as written ("int:last = N"), or -1 when it printed no more.
    long NextAcknowledged() {
        char line[256];
        while (mOutput != nullptr && std::fgets(line, sizeof line, mOutput) != nullptr) {
            long value = 0;
            if (std::sscanf(line, "int:last = %ld", &value) == 1) {
                return value;
            }
        }
        return -1;
    }
    /// Kills the game; true when it was still running (the kill, not its own end, stopped it).
    bool Kill() {
        kill(mPid, SIGKILL);
        int status = 0;
        waitpid(mPid, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t mPid = -1;
    FILE* mOutput = nullptr;
};

std::string Key(int i) {
    std::string key = "k";
    key += std::to_string(i);
    return key;
}

/// Round `round` writes k1, k2, ... with round * cRound + i and then "last" with the same value, which it
/// prints once both writes have returned.
std::string WriteScript(const fs::path& folder, int round) {
    const std::string path = (folder / "write.scn").string();
    std::ofstream out(path);
    for (int i = 1; i <= cWritesPerRound; ++i) {
        const int value = round * cRound + i;
        out << "set int:" << Key(i) << " " << value << "\nset int:last " << value << "\nprint int:last\n";
    }
    return path;
}

TEST(StoreKillTest, AGameKilledWhileWritingLosesNothingItReportedWritten) {
    char pattern[] = "/tmp/store-kill-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    const std::string store = (folder / "store.db").string();
    std::mt19937 random(20261224);

    std::map<int, int> acknowledged; // key number -> the value last reported written
    long lastAcknowledged = 0;
    int kills = 0;
    int reports = 0;
    for (int round = 1; round <= cRounds; ++round) {
        const std::string script = WriteScript(folder, round);
        GameProcess game(store, script);
        const auto record = [&](long value) {
            acknowledged[static_cast<int>(value % cRound)] = static_cast<int>(value);
            lastAcknowledged = std::max(lastAcknowledged, value);
            ++reports;
        };
        // Half the kills come at a moment in time (often while the game starts or opens the store), half
        // after a number of reported writes (while it writes, or checkpoints its log).
        if (round % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
        } else {
            const int writes = static_cast<int>(random() % 150);
            long value = 0;
            for (int n = 0; n < writes && (value = game.NextAcknowledged()) >= 0; ++n) {
                record(value);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 300));
        }
        kills += game.Kill() ? 1 : 0;
        for (long value = game.NextAcknowledged(); value >= 0; value = game.NextAcknowledged()) {
            record(value);
        }

        if (round % 10 != 0 && round != cRounds) {
            continue;
        }
        ASSERT_EQ(test::StoreIntegrity::Of(store), "ok") << "after round " << round;
        eng::Store& check = eng::Store::Instance();
        ASSERT_TRUE(check.Open(store));
        ASSERT_FALSE(check.InMemory());
        int lost = 0;
        for (const auto& [i, value] : acknowledged) {
            // A later round may have written the key after its last report; never an older value.
            const int actual = check.GetInt(Key(i));
            lost += actual >= value && actual % cRound == i ? 0 : 1;
        }
        EXPECT_EQ(lost, 0) << "of " << acknowledged.size() << " reported writes, after round " << round;
        EXPECT_GE(check.GetInt("last"), lastAcknowledged) << "after round " << round;
        check.Close();
    }
    EXPECT_GE(kills, 100) << "the game must be killed while it runs, not after it ends";
    EXPECT_GT(reports, 500) << "the kills must come while the game writes";
    std::printf("store kill test: %d kills, %d writes reported, %zu keys, last value %ld\n", kills, reports,
                acknowledged.size(), lastAcknowledged);
    fs::remove_all(folder);
}

} // namespace
