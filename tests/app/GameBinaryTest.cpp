// The game program itself, run as a player or a test harness would: command line, scenario runs, store.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The code stays -1 when the program could not be started, a value that matches no exit code the
// tests expect.
struct GameRun {
    int code = -1;
    std::string output;
};

// Gives each test its own temporary folder for scripts and stores, and runs the game as a separate
// process through the shell. Tests therefore see only what a caller sees: the exit code, the
// printed text and the files left behind.
class GameBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/game-binary-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mFolder = pattern;
    }
    void TearDown() override { fs::remove_all(mFolder); }

    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = (mFolder / name).string();
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the game opens it. A second call with the same name replaces the text,
        // which the table tests rely on when they reuse one script name.
        std::ofstream(path) << text;
        return path;
    }

    /// Runs the game with `args` (and `environment`, as "NAME=value" words), standard output and error
    /// together.
    static GameRun Game(const std::string& args, const std::string& environment = "") {
        // The shell splits this string, so `args` may hold quoted words such as '' for an empty
        // argument, and a path with spaces would need quotes. Variables placed before the program
        // apply to that run alone. Leak detection is off so that a leak report cannot change the
        // exit code, and standard error is merged because popen reads only standard output.
        const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 ") + environment + " " +
                                    GAME_BINARY + " " + args + " 2>&1";
        GameRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return run;
        }
        char buffer[512];
        // Reads until the game closes its output; a pipe left undrained could fill up and block
        // the game. Lines longer than the buffer arrive in pieces and are joined again by the
        // append.
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            run.output += buffer;
        }
        const int status = pclose(pipe);
        // pclose returns a wait status, not the exit code: an exit with 2 typically arrives as 512
        // and is turned back into 2 here. A shell ended by a signal gives -1, while a game killed
        // under a waiting shell may show as 128 plus the signal number.
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    fs::path mFolder;
};

TEST_F(GameBinaryTest, TheExampleScenarioPasses) {
    const GameRun run = Game(std::string("--headless --script ") + GAME_SOURCE_DIR + "/docs/example.scn");
    EXPECT_EQ(run.code, 0) << run.output;
    // The exit code alone would also be 0 for a script that did nothing, so a printed value is
    // checked as well.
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

// The cases fix three outcomes: 0 when the script runs through, 1 when an expectation does not
// hold, 2 when a line cannot be understood or carried out.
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
    // The last entry is a known option without its value; the others have a bad value or an
    // unknown name. Each must end with code 2 and a message that starts with the program's prefix.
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

TEST_F(GameBinaryTest, EveryListedNameIsOneAScenarioCanRead) {
    const GameRun names = Game("--names");
    ASSERT_EQ(names.code, 0) << names.output;
    for (const char* expected : {"\nGUIControls.TotalCoins\n", "\nTime.timeScale\n", "\nint:NAME\n",
                                 "\nObject:VehicleController.mobileController\n", "\nObject.position\n"}) {
        // The names are matched with a line break on both sides so that a longer name containing
        // one of them does not count. The break added in front lets the first line of the list
        // match too.
        EXPECT_NE(("\n" + names.output).find(expected), std::string::npos) << expected;
    }
    // Each flag and engine value the list gives reads in the loaded city.
    std::string script = "store fresh\nload \"FreeRoam 2\"\nstep 2\n";
    size_t plain = 0;
    std::istringstream lines(names.output);
    for (std::string line; std::getline(lines, line);) {
        // Names with a colon, such as int:NAME, and those starting with "Object." are patterns
        // that need a real key or object filled in, so they cannot be printed as they stand.
        if (line.find(':') == std::string::npos && line.rfind("Object.", 0) != 0) {
            script += "print " + line + "\n";
            ++plain;
        }
    }
    // Without this floor an empty or badly filtered list would yield a script that prints nothing
    // and passes.
    EXPECT_GT(plain, 100u);
    const GameRun run = Game("--headless --script " + Write("names.scn", script));
    EXPECT_EQ(run.code, 0) << run.output;
}

TEST_F(GameBinaryTest, AKeyRebindingOutlivesAResetOfProgressAndARestart) {
    const std::string store = (mFolder / "bindings.store").string();
    // Both runs start with these lines, so they open the same store and reach the same point in
    // the city before their own steps.
    const std::string city = "store " + store +
                             "\nset int:SetPerformance 1\nload \"FreeRoam 2\"\nstep 5\n"
                             "click Play\nstep 60\n";
    // The first run rebinds Jump to K in the settings' controls list, then resets its progress.
    const GameRun first =
        Game("--headless --script " +
             Write("first.scn", city + "key tap Escape\nstep 2\nclick PauseGraphics\nstep 2\n"
                                       "click ControlsButton\nstep 2\nclick ControlJump\n"
                                       "step 2\nkey tap K\nstep 2\n"
                                       "expect ControlJumpLabel.text == \"Jump:  K  |  A\"\n"
                                       "click ControlsX\nstep 2\nclick ResetProgress\n"
                                       "step 2\nclick ResetYes\nstep 10\n"
                                       "expect int:KeyJump == 12\n"));
    // The second run reads what this one stored, so there is no use in going on if it failed.
    ASSERT_EQ(first.code, 0) << first.output;
    // The next run on the same store jumps on K and no longer on Space.
    const GameRun second =
        Game("--headless --script " +
             Write("second.scn", city + "key tap Space\nstep 12\nexpect Player.position.y < 0.2\nstep 30\n"
                                        "key tap K\nstep 12\nexpect Player.position.y > 0.6\n"));
    // Both height checks are inside the script, so code 0 means that the player stayed below 0.2
    // twelve steps after Space and was above 0.6 twelve steps after K.
    EXPECT_EQ(second.code, 0) << second.output;
}

TEST_F(GameBinaryTest, AScenarioThatCannotBeReadIsAnErrorNotAPass) {
    const std::string big = (mFolder / "big.scn").string();
    {
        // The inner block closes the stream, so the whole file is on disk before the game reads
        // it.
        std::ofstream out(big);
        const std::string line = "# a comment line that makes the file long\n";
        // Writes whole lines until the file reaches 2 MiB, twice the limit. They are only
        // comments, so size is the one reason to refuse the file.
        for (size_t written = 0; written < 2 * 1024 * 1024; written += line.size()) {
            out << line;
        }
    }
    struct Case {
        std::string script;
        const char* message;
    };
    // /dev/zero never ends and has no useful file size, so the limit has to hold while reading and
    // not only by asking for the size first. The quoted empty word reaches the game as an empty
    // path.
    const Case cases[] = {
        {mFolder.string(), "cannot open the scenario file"},
        {"/proc/self/mem", "cannot open the scenario file"},
        {"''", "cannot open the scenario file"},
        {(mFolder / "missing.scn").string(), "cannot open the scenario file"},
        {"/dev/zero", "larger than 1 MiB"},
        {big, "larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const GameRun run = Game("--headless --script " + c.script);
        EXPECT_EQ(run.code, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST_F(GameBinaryTest, AnEmptyStorePathIsRefusedRatherThanMeaningThePlayersStore) {
    // The shell turns the two quotes into an empty argument, so the option does have a value here,
    // unlike the bare "--script" among the bad command lines.
    const GameRun run = Game("--headless --frames 1 --store ''");
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_NE(run.output.find("--store needs a file path"), std::string::npos) << run.output;
}

TEST_F(GameBinaryTest, ANumberAStoredKeyCannotHoldIsMalformed) {
    struct Case {
        const char* line;
        int code;
    };
    // Integers must fit 32 bits: 2147483647 and -2147483648 are accepted and 2147483648 is the
    // first refused. 9223372036854775808 is one more than a signed 64-bit integer holds. A float
    // ends near 3.4e38, so 3e38 passes and 1e39 does not. The accepted cases read the value back,
    // which would reveal clamping or wrapping.
    const Case cases[] = {
        {"set int:TotalCoins 3e9", 2},
        {"set int:TotalCoins -3e9", 2},
        {"set int:TotalCoins 1e30", 2},
        {"set int:TotalCoins 9223372036854775808", 2},
        {"set int:TotalCoins 2147483648", 2},
        {"set float:SpawnTimer 1e39", 2},
        {"set float:SpawnTimer -1e300", 2},
        {"set GUIControls.TotalCoins 3e9", 2},
        {"set GUIControls.TotalCoins -1e30", 2},
        {"set int:TotalCoins 2147483647\nexpect int:TotalCoins == 2147483647", 0},
        {"set int:TotalCoins -2147483648\nexpect int:TotalCoins == -2147483648", 0},
        {"set float:SpawnTimer 3e38\nexpect float:SpawnTimer > 2.9e38", 0},
        {"set GUIControls.TotalCoins 2147483647\nexpect GUIControls.TotalCoins == 2147483647", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const GameRun run =
            Game("--headless --script " + Write("n.scn", std::string("store fresh\n") + c.line + "\n"));
        EXPECT_EQ(run.code, c.code) << run.output;
        if (c.code == 2) {
            EXPECT_NE(run.output.find("n.scn:2: malformed line"), std::string::npos) << run.output;
        }
    }
}

TEST_F(GameBinaryTest, FreshStoresLeaveNoFilesBehindEvenAfterAKill) {
    // A fresh store of a process that was killed, and one of a process that still runs (this one).
    const pid_t gone = fork();
    // The child leaves through _exit so that it does not run the test program's exit handlers or
    // flush its copied output buffers a second time.
    if (gone == 0) {
        _exit(0);
    }
    // Until it is waited for, an ended child remains as a zombie whose process id still counts as
    // existing, and its files could pass for those of a running process.
    waitpid(gone, nullptr, 0);
    const std::string stale = "harbour-store-" + std::to_string(gone) + "-AbCdEf";
    const std::string live = "harbour-store-" + std::to_string(getpid()) + "-GhIjKl";
    // SQLite keeps its write-ahead log and shared memory in files with these two endings, so a
    // stale store has to disappear together with them.
    for (const std::string& name : {stale, stale + "-wal", stale + "-shm", live}) {
        Write(name, "");
    }
    const std::string script = Write("fresh.scn", "store fresh\nset int:TotalCoins 5\n");
    // TMPDIR makes the game put its fresh store in this test's folder, next to the planted files.
    const GameRun run = Game("--headless --script " + script, "TMPDIR=" + mFolder.string());
    ASSERT_EQ(run.code, 0) << run.output;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(mFolder)) {
        const std::string name = entry.path().filename().string();
        // The folder also holds the script, so only store names are collected. The game's own
        // fresh store would appear here too if the run had left it behind.
        if (name.rfind("harbour-store-", 0) == 0) {
            left.push_back(name);
        }
    }
    EXPECT_EQ(left, std::vector<std::string>{live}) << "only the file of the running process stays";

    // Files cannot be created in /proc, even by root. The script itself is fine, so the run ends
    // with 1 and not with the 2 of a bad script.
    const GameRun unwritable = Game("--headless --script " + script, "TMPDIR=/proc");
    EXPECT_EQ(unwritable.code, 1) << unwritable.output;
    EXPECT_NE(unwritable.output.find("cannot make a fresh store in /proc"), std::string::npos)
        << unwritable.output;
}

TEST_F(GameBinaryTest, StoredValuesOutliveTheProcessAndADamagedStoreIsReplaced) {
    const std::string store = (mFolder / "store.db").string();
    const std::string save = Write("save.scn", "set int:TotalCoins 1234\nset float:SpawnTimer 2.5\n");
    // Saving and checking happen in two processes, so the values can only have travelled through
    // the file.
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
    // SQLite's header is the first 100 bytes. More than 200 bytes in total guarantees that the
    // overwrite below destroys at least 101 bytes of content.
    ASSERT_GT(bytes.size(), 200u);
    // Keeps the header and the file's length, so the file still looks like a database and only its
    // contents are broken.
    std::ofstream(store, std::ios::binary | std::ios::trunc)
        << bytes.substr(0, 100) << std::string(bytes.size() - 100, 'z');
    const std::string empty = Write("empty.scn", "expect int:TotalCoins == 0\n");
    const GameRun damaged = Game("--headless --store " + store + " --script " + empty);
    // The script expects 0 coins, so code 0 shows that the 1234 saved earlier did not come back
    // from the damaged file.
    EXPECT_EQ(damaged.code, 0) << damaged.output;
    EXPECT_NE(damaged.output.find("damaged"), std::string::npos) << damaged.output;

    // A text file named by mistake is nobody's store: refused, and left as it was.
    const std::string notes = Write("notes.txt", "not a database at all, but some text that is long enough");
    const GameRun refused = Game("--headless --store " + notes + " --script " + empty);
    EXPECT_EQ(refused.code, 2) << refused.output;
    EXPECT_NE(refused.output.find("is not this game's store"), std::string::npos) << refused.output;
    // Reads the file back after the refusal to prove that the game neither replaced nor wrote to
    // it.
    std::ifstream in(notes);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "not a database at all, but some text that is long enough");
}

TEST_F(GameBinaryTest, AStoreHeldByAnotherProcessStillShowsTheSavedGame) {
    const std::string store = (mFolder / "store.db").string();
    const std::string save = Write("save.scn", "set int:TotalCoins 54321\nset int:StartInHouse2 1\n"
                                               "set int:OwnHouse2 1\nset int:SetPerformance 1\n");
    // The store must exist with these values before it is locked, since the locked run can only
    // read them.
    ASSERT_EQ(Game("--headless --store " + store + " --script " + save).code, 0);
    // Another process keeps a write open on the file for longer than the game waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write. Other
    // connections can still read the file but cannot write, so the game has to show the saved
    // values and warn that changes are lost.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string play = Write("play.scn", "load \"FreeRoam 2\"\nstep 5\nclick Play\nstep 40\n"
                                               "expect GUIControls.TotalCoins == 54321\n"
                                               "expect SaveGameScript.OwnHouse2 == true\n");
    const GameRun run = Game("--headless --store " + store + " --script " + play);
    // The lock must last until the game has ended, and it is released before the checks so that a
    // failure does not leave the store held.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("changes will not be kept"), std::string::npos) << run.output;
}

TEST_F(GameBinaryTest, AHeadlessRunStopsAfterItsFrames) {
    // No script is given, so the frame count has to end the run. Game reads until the output
    // closes, so a run that ignored the count would hang this test.
    const GameRun run = Game("--headless --frames 5 --store " + (mFolder / "s.db").string());
    EXPECT_EQ(run.code, 0) << run.output;
}

} // namespace

TEST_F(GameBinaryTest, TheTenMissionsPlayInOrderAcrossARestartOnOneStore) {
    // Two runs of the game on one store file: missions 1 to 5 and a save, then, started anew, 6 to 10.
    const std::string store = (mFolder / "progress.store").string();
    // The playthrough scripts name a fixed store under /tmp. This exact text is swapped for a path
    // in the test's folder, so a store left by an earlier run cannot affect the result.
    const std::string shared = "store /tmp/missions-playthrough.store";
    // The order matters: the second script continues from what the first one saved.
    for (const char* half : {"missions-playthrough-1.scn", "missions-playthrough-2.scn"}) {
        SCOPED_TRACE(half);
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/playthrough/" + half);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(shared);
        // If a script no longer contains this text, the test stops here instead of playing on the
        // shared store. A script file that could not be opened gives an empty text and ends here
        // too.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, shared.size(), "store " + store);
        const GameRun run = Game("--headless --script " + Write(half, text));
        // Leaves the test at the first failure, because the second half would otherwise fail for
        // want of the first half's progress.
        ASSERT_EQ(run.code, 0) << run.output;
    }
}

TEST_F(GameBinaryTest, WeaponsBuildingsAndTheStartPlaceCarryOverToTheNextRun) {
    // Two runs on one store: rifles and two buildings bought, saved in one building then another; the
    // next run starts in the last one and owns all four.
    const std::string store = (mFolder / "progress.store").string();
    // Must match the store line in both scripts letter for letter; only its first occurrence in
    // each is replaced.
    const std::string shared = "store /tmp/progress-playthrough.store";
    for (const char* run : {"progress-run-1.scn", "progress-run-2.scn"}) {
        SCOPED_TRACE(run);
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/playthrough/" + run);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(shared);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, shared.size(), "store " + store);
        // The changed copy is written to the test's folder under the same name, so messages still
        // name the familiar script while the source file stays untouched.
        const GameRun result = Game("--headless --script " + Write(run, text));
        ASSERT_EQ(result.code, 0) << result.output;
    }
}
