// The game program itself, run as a player or a test harness would: command line, scenario runs, store.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int code = -1;
    std::string output;
};

class GameBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/game-binary-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mFolder = pattern;
    }
    void TearDown() override { fs::remove_all(mFolder); }

    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = (mFolder / name).string();
        std::ofstream(path) << text;
        return path;
    }

    /// Runs the game with `args`, standard output and error together.
    static GameRun Game(const std::string& args) {
        const std::string command =
            std::string("ASAN_OPTIONS=detect_leaks=0 ") + GAME_BINARY + " " + args + " 2>&1";
        GameRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return run;
        }
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            run.output += buffer;
        }
        const int status = pclose(pipe);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    fs::path mFolder;
};

TEST_F(GameBinaryTest, TheExampleScenarioPasses) {
    const GameRun run = Game(std::string("--headless --script ") + GAME_SOURCE_DIR + "/docs/example.scn");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("Time.timeScale = 0.5"), std::string::npos) << run.output;
}

TEST_F(GameBinaryTest, ARewardedVideoPaysWhenWatchedToTheEnd) {
    // The city scene end to end: the video offer, the test video and its skip button, the no-ads path.
    const GameRun run =
        Game(std::string("--headless --script ") + GAME_SOURCE_DIR + "/docs/rewarded-video.scn");
    EXPECT_EQ(run.code, 0) << run.output;
}

TEST_F(GameBinaryTest, TheCityScenariosPass) {
    for (const char* scenario : {"helicopter-pad.scn", "stunt-reward.scn", "first-mission.scn"}) {
        SCOPED_TRACE(scenario);
        const GameRun run = Game(std::string("--headless --script ") + GAME_SOURCE_DIR + "/docs/" + scenario);
        EXPECT_EQ(run.code, 0) << run.output;
    }
}

TEST_F(GameBinaryTest, ScenarioOutcomesBecomeExitCodes) {
    struct Case {
        const char* script;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"store fresh\nset int:Coins 5\nexpect int:Coins == 6\n", 1,
         "s.scn:3: expected int:Coins == 6, actual 5"},
        {"step 2\nfrobnicate now\n", 2, "s.scn:2"},
        {"expect No.Such.Value == 1\n", 2, "s.scn:1"},
        {"load \"No Such Scene\"\n", 2, "s.scn:1"},
        {"load \"FreeRoam 2\"\nstep 3\nexpect Time.frameCount == 3\n", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const GameRun run = Game("--headless --script " + Write("s.scn", c.script));
        EXPECT_EQ(run.code, c.code) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST_F(GameBinaryTest, ABadCommandLineIsRefusedWithAReason) {
    const char* bad[] = {"--size 12", "--frames -3", "--seed x", "--no-such-option", "--script"};
    for (const char* args : bad) {
        SCOPED_TRACE(args);
        const GameRun run = Game(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.output.find("game: "), std::string::npos) << run.output;
    }
    EXPECT_EQ(Game("--help").code, 0);
    EXPECT_NE(Game("--version").output.find("Harbour City"), std::string::npos);
}

TEST_F(GameBinaryTest, StoredValuesOutliveTheProcessAndADamagedStoreIsReplaced) {
    const std::string store = (mFolder / "store.db").string();
    const std::string save = Write("save.scn", "set int:TotalCoins 1234\nset float:SpawnTimer 2.5\n");
    ASSERT_EQ(Game("--headless --store " + store + " --script " + save).code, 0);
    const std::string check =
        Write("check.scn", "expect int:TotalCoins == 1234\nexpect float:SpawnTimer ~= 2.5\n");
    const GameRun again = Game("--headless --store " + store + " --script " + check);
    EXPECT_EQ(again.code, 0) << again.output;

    // A store whose pages are overwritten (its header intact) is set aside and a fresh one started.
    std::string bytes;
    {
        std::ifstream in(store, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(bytes.size(), 200u);
    std::ofstream(store, std::ios::binary | std::ios::trunc)
        << bytes.substr(0, 100) << std::string(bytes.size() - 100, 'z');
    const std::string empty = Write("empty.scn", "expect int:TotalCoins == 0\n");
    const GameRun damaged = Game("--headless --store " + store + " --script " + empty);
    EXPECT_EQ(damaged.code, 0) << damaged.output;
    EXPECT_NE(damaged.output.find("damaged"), std::string::npos) << damaged.output;

    // A text file named by mistake is nobody's store: refused, and left as it was.
    const std::string notes = Write("notes.txt", "not a database at all, but some text that is long enough");
    const GameRun refused = Game("--headless --store " + notes + " --script " + empty);
    EXPECT_EQ(refused.code, 2) << refused.output;
    EXPECT_NE(refused.output.find("is not this game's store"), std::string::npos) << refused.output;
    std::ifstream in(notes);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "not a database at all, but some text that is long enough");
}

TEST_F(GameBinaryTest, AHeadlessRunStopsAfterItsFrames) {
    const GameRun run = Game("--headless --frames 5 --store " + (mFolder / "s.db").string());
    EXPECT_EQ(run.code, 0) << run.output;
}

} // namespace
