// Bounded fuzz loops over the scenario parser and the store opener, from the committed seed corpus and
// every scenario of the project, with the saved regression cases replayed first. Run under the sanitizers
// in the dev preset, a memory error or undefined behaviour stops the run with the input left on disk.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/ScenarioRunner.h"
#include "engine/platform/Store.h"
#include "game/GameValues.h"
#include "tests/fuzz/Mutator.h"
#include "tests/support/TestWorld.h"

#include "tests/support/StoreIntegrity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int cScenarioInputs = 4000;
constexpr int cStoreInputs = 300;
// Frames that really run for one input; frames asked for beyond this are counted and dropped.
constexpr int cFrameBudget = 600;

// The build passes the source folder in as a macro, so the corpus is found whatever the working
// directory is.
const fs::path cSource = GAME_SOURCE_DIR;

// Binary mode keeps the bytes as they are, which the store files need. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream closes on return, so the whole input has been handed to the system before the caller
// runs it. That is what keeps it on disk if the run then dies.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// The files of `folder` whose names end in `extension`, sorted; empty when there is no such folder.
std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension,
                              const std::string& prefix = "") {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code passed in, a missing folder yields an empty range instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 can match only at the start, so this is a test for the prefix; the
        // empty default prefix matches any name.
        if (entry.path().extension() == extension && name.rfind(prefix, 0) == 0) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified. Sorting keeps the index of each seed the same from run to
    // run, which matters because the loops pick seeds by index.
    std::sort(files.begin(), files.end());
    return files;
}

/// Seeds of one target: the committed corpus, then any extra folders, read whole.
std::vector<std::string> Seeds(const std::vector<fs::path>& files) {
    std::vector<std::string> seeds;
    for (const fs::path& file : files) {
        seeds.push_back(ReadBytes(file));
    }
    return seeds;
}

// Words handed to the mutator: pieces of the scenario language, then numbers at the edges of
// types, such as 2147483648, one past the largest signed 32-bit value, and 1e308, too large for a
// float. The last names partly match what the fixture provides, such as Ticker and Button.
const std::vector<std::string> cScenarioWords = {"seed ",
                                                 "size ",
                                                 "store fresh",
                                                 "load ",
                                                 "step ",
                                                 " dt ",
                                                 "key down ",
                                                 "key tap ",
                                                 "touch move 0 ",
                                                 " at ",
                                                 "click ",
                                                 "set ",
                                                 "teleport ",
                                                 "enter ",
                                                 "print ",
                                                 "expect ",
                                                 " == ",
                                                 " ~= ",
                                                 " >= ",
                                                 "exists ",
                                                 "missing ",
                                                 "active ",
                                                 "screenshot ",
                                                 "\"",
                                                 "(",
                                                 ")",
                                                 ",",
                                                 "#",
                                                 "\n",
                                                 "1e308",
                                                 "-1e308",
                                                 "nan",
                                                 "inf",
                                                 "-0",
                                                 "2147483648",
                                                 "-2147483649",
                                                 "9223372036854775808",
                                                 "4294967296",
                                                 "1e-320",
                                                 "0x10",
                                                 "Ticker",
                                                 "Button",
                                                 "Time.timeScale",
                                                 "GUIControls.TotalCoins",
                                                 "Ticker.position",
                                                 "int:TotalCoins",
                                                 "float:X"};

// Shared ground for both loops: a world, an in-memory store and a small scene. The store is closed
// in TearDown, before the world member is destroyed.
class Fuzz : public ::testing::Test {
protected:
    void SetUp() override {
        game::GameValues::RegisterAll();
        // Nothing in these loops may reach the player's real store.
        eng::Store::Instance().Open(":memory:");
        // The one scene the load hook accepts. The second name has a space in it, so names are not
        // limited to single words.
        eng::SceneManager::Register("Fuzz", [](eng::Scene& scene) {
            scene.CreateGameObject("Ticker");
            scene.CreateGameObject("Other Thing");
        });
    }
    void TearDown() override { eng::Store::Instance().Close(); }

    /// A runner whose hooks do cheap versions of what the app does, with a frame budget per input so
    /// that "step 10000000" costs nothing.
    eng::ScenarioHooks Hooks() {
        eng::ScenarioHooks hooks;
        // The hook holds a pointer to the fixture, so a runner must not outlive the test. The
        // counter is compared before it is raised, so exactly 600 frames run and later calls only
        // count.
        hooks.frame = [this](float dt) {
            if (mFrames++ < cFrameBudget) {
                mWorld.GetEngine().Frame(dt);
            }
        };
        // The name is tested first, so other names from an input do not get as far as the scene
        // manager.
        hooks.load = [](const std::string& name) {
            return name == "Fuzz" && eng::SceneManager::LoadImmediately(name);
        };
        hooks.setSize = [](int, int) {};
        // An empty path gives the in-memory store; any other is turned down, so a path made up by
        // the mutator is not opened from here.
        hooks.openStore = [](const std::string& path) -> std::optional<std::string> {
            return path.empty() ? std::optional<std::string>(":memory:") : std::nullopt;
        };
        // Accepts names of one character and refuses the rest, so inputs reach both the accepting
        // and the refusing path of the runner.
        hooks.key = [](const std::string& key, bool) { return key.size() == 1; };
        hooks.touch = [](int, const std::string&, eng::Vector2) {};
        // Only "Button" has a place on the screen. Any other name gives no position, as for an
        // element that does not exist.
        hooks.elementCentre = [](const std::string& name) -> std::optional<eng::Vector2> {
            return name == "Button" ? std::optional<eng::Vector2>(eng::Vector2{100.0f, 50.0f}) : std::nullopt;
        };
        // Fails each time and fills in the error, so a scenario that enters something takes the
        // runner's failure path.
        hooks.enter = [](const std::string&, const std::string&, std::string& error) {
            error = "no physics here";
            return false;
        };
        // Reports false for an unknown name. For a known one the position is set as given,
        // including extreme numbers from the word list.
        hooks.teleport = [](const std::string& name, float x, float y, float z) {
            eng::GameObject* object = eng::GameObject::Find(name);
            if (object != nullptr) {
                object->GetTransform().SetPosition({x, y, z});
            }
            return object != nullptr;
        };
        // Refuses without touching the path, so no input can write an image file.
        hooks.screenshot = [](const std::string&, std::string& error) {
            error = "no screen here";
            return false;
        };
        return hooks;
    }

    // Runs one text from the start: the frame count is reset so that each input gets its full
    // budget, and the runner is new. Its output goes to local streams and is dropped; the exit
    // code is the result: 0 passed, 1 failed an expectation, 2 malformed.
    int RunScenario(const std::string& text) {
        mFrames = 0;
        eng::ScenarioRunner runner(Hooks());
        std::ostringstream out;
        std::ostringstream err;
        return runner.RunText(text, "fuzz.scn", out, err);
    }

    test::TestWorld mWorld;
    int mFrames = 0;
};

TEST_F(Fuzz, TheScenarioParserTakesAnyInput) {
    std::vector<fs::path> files = FilesIn(cSource / "tests/fuzz/corpus/scenario", ".scn");
    for (const char* folder : {"docs", "tests/scenarios"}) {
        const std::vector<fs::path> more = FilesIn(cSource / folder, ".scn");
        files.insert(files.end(), more.begin(), more.end());
    }
    const std::vector<std::string> seeds = Seeds(files);
    // Catches a wrong source folder or an emptied corpus, which would otherwise leave the loop
    // with little or nothing to mutate.
    ASSERT_GE(seeds.size(), 5u);
    // Made absolute so that a failure message names the full place of the saved input.
    const fs::path current = fs::absolute("fuzz-current-scenario.scn");
    for (const fs::path& regression : FilesIn(cSource / "tests/fuzz/regressions", ".scn", "scenario-")) {
        SCOPED_TRACE(regression.string());
        const int code = RunScenario(ReadBytes(regression));
        // EXPECT lets the remaining regressions run after a failure. The loop below uses ASSERT
        // instead, so that it stops with the failing input still in the file.
        EXPECT_TRUE(code >= 0 && code <= 2) << code;
    }
    test::Mutator mutator(1, cScenarioWords);
    // Counts inputs by exit code. The check after the loop wants more than 4000 / 20 = 200 of them
    // to end in 0 or 1, that is, to be well formed.
    int codes[3] = {0, 0, 0};
    for (int n = 0; n < cScenarioInputs; ++n) {
        const std::string input =
            mutator.Mutate(seeds[mutator.Below(seeds.size())], seeds[mutator.Below(seeds.size())]);
        // Written before the run, not after: a crash inside RunScenario leaves no chance to save
        // the input.
        WriteBytes(current, input);
        const int code = RunScenario(input);
        ASSERT_TRUE(code >= 0 && code <= 2) << "input " << n << " (" << current << ") exited " << code;
        // The assertion above has already bounded the code to 0, 1 or 2, so it is a valid index.
        ++codes[code];
    }
    // Reached only when the whole loop has passed; a failed ASSERT returns earlier and the file
    // stays.
    fs::remove(current);
    // A loop whose inputs all fail on their first line tests only the tokenizer.
    EXPECT_GT(codes[0] + codes[1], cScenarioInputs / 20) << codes[0] << " passed, " << codes[1] << " failed";
    std::printf("scenario fuzz: %d inputs: %d passed, %d failed an expectation, %d malformed\n",
                cScenarioInputs, codes[0], codes[1], codes[2]);
}

/// Opens `bytes` as a store file and uses it as the game would; reports what broke, or "".
std::string UseAsStore(const fs::path& folder, const std::string& bytes) {
    std::error_code ec;
    // The whole folder goes, not just the store file, so that side files a database may leave next
    // to it, such as a journal, cannot affect the next input.
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const std::string path = (folder / "store.db").string();
    WriteBytes(path, bytes);
    eng::Store& store = eng::Store::Instance();
    // Keeps messages about damaged files out of the test output. Each capture must be ended before
    // the next begins, so no path may return before it is collected below.
    testing::internal::CaptureStderr();
    const bool opened = store.Open(path);
    std::string problem;
    if (opened) {
        // The values read here do not matter, since a damaged file may hold anything; the calls
        // only have to return.
        store.GetInt("TotalCoins");
        store.GetFloat("SpawnTimer");
        store.HasKey("StartInHouse2");
        store.SetInt("TotalCoins", 777);
        store.SetFloat("SpawnTimer", 1.5f);
        // An exact comparison is right for the float, because 1.5 has an exact binary form.
        if (store.GetInt("TotalCoins") != 777 || store.GetFloat("SpawnTimer") != 1.5f) {
            problem = "a write did not read back";
        }
        // Asked before the store is closed. A store that opened in memory did not use the file, so
        // the file's soundness is then not checked.
        const bool inMemory = store.InMemory();
        store.Close();
        // Checked after Close, when the store has let go of the file, and only if no earlier
        // problem would be overwritten.
        if (problem.empty() && !inMemory && test::StoreIntegrity::Of(path) != "ok") {
            problem = "the store file is not sound after use";
        }
    } else if (ReadBytes(path) != bytes) {
        // Refusing a file must leave it byte for byte as it was, so that a file the opener cannot
        // read is not lost.
        problem = "a refused file was changed";
    }
    testing::internal::GetCapturedStderr();
    // Puts the in-memory store back, so that what follows in the test does not work on the file
    // just examined.
    store.Open(":memory:");
    return problem;
}

TEST_F(Fuzz, TheStoreOpenerTakesAnyFile) {
    const std::vector<std::string> seeds = Seeds(FilesIn(cSource / "tests/fuzz/corpus/store", ".db"));
    ASSERT_GE(seeds.size(), 3u);
    // mkdtemp replaces the X characters in place, so this must be a writable array; afterwards it
    // holds the name of the new folder.
    char pattern[] = "/tmp/store-fuzz-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // A subfolder, because UseAsStore deletes and recreates the folder it is given for each input,
    // while the temporary one stays until the end.
    const fs::path folder = fs::path(pattern) / "case";
    const fs::path current = fs::absolute("fuzz-current-store.db");
    for (const fs::path& regression : FilesIn(cSource / "tests/fuzz/regressions", ".db", "store-")) {
        EXPECT_EQ(UseAsStore(folder, ReadBytes(regression)), "") << regression;
    }
    // The seeds are run unchanged first, so that a failure on a plain seed is not mistaken for the
    // work of a mutation.
    for (const std::string& seed : seeds) {
        EXPECT_EQ(UseAsStore(folder, seed), "");
    }
    // The zero byte is built with a length, because a "\0" literal would turn into an empty
    // string. The other words are the header text of an SQLite file, four bytes with all bits set,
    // and names to splice in.
    test::Mutator mutator(
        2, {"SQLite format 3", std::string(1, '\0'), "\xff\xff\xff\xff", "entries", "TotalCoins"});
    for (int n = 0; n < cStoreInputs; ++n) {
        const std::string input =
            mutator.Mutate(seeds[mutator.Below(seeds.size())], seeds[mutator.Below(seeds.size())]);
        WriteBytes(current, input);
        const std::string problem = UseAsStore(folder, input);
        // Stops at the first problem, which leaves the input that caused it in the current file,
        // outside the temporary folder.
        ASSERT_EQ(problem, "") << "input " << n << " (" << current << ")";
    }
    fs::remove(current);
    fs::remove_all(pattern);
    std::printf("store fuzz: %d inputs and %zu seeds\n", cStoreInputs, seeds.size());
}

} // namespace
