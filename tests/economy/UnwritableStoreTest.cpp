// A store the game cannot write, from the start or from the middle of a run: the saved progress still plays,
// the player reads on screen that changes will not be kept or that a save failed, and no frame waits on the
// disk.
#include "economy/SaveGameScript.h"
#include "engine/platform/Store.h"
#include "engine/ui/Text.h"
#include "game/GUIControls.h"
#include "tests/economy/EconomyCity.h"
#include "tests/support/DiskFaults.h"
#include "tests/support/ExclusiveHolder.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace {

using game::GUIControls;
using game::SaveGameScript;
using test::DiskFaults;
using test::EconomyCity;

eng::Store& Stored() {
    return eng::Store::Instance();
}

/// Progress saved in building 3.
const EconomyCity::Keys cSaved = {{"StartInHouse3", 1}, {"OwnHouse3", 1}, {"TotalCoins", 54321}};

/// The message label is on screen.
bool MessageShown(const EconomyCity& city) {
    const auto* label = city.Object("MessageText").GetComponent<eng::Text>();
    return label != nullptr && label->Enabled() && city.Active("MessageText");
}

/// Walks into building 3 and saves there; returns how long the tap's frames took.
std::chrono::steady_clock::duration SaveInBuilding3(EconomyCity& city) {
    city.Enter("House 3");
    city.Step(1);
    EXPECT_TRUE(city.Active("SaveGame"));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(city.Tap("SaveGameYes"));
    return std::chrono::steady_clock::now() - started;
}

/// A fault of the disk, until the returned handle goes.
std::shared_ptr<void> Fault(DiskFaults::Fault fault) {
    DiskFaults::Set(fault);
    return std::shared_ptr<void>(nullptr, [](void*) { DiskFaults::Set(DiskFaults::Fault::None); });
}

/// Another connection in the middle of a write, as another process holding the file would be.
class OtherWriter {
public:
    explicit OtherWriter(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &mDb), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(mDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~OtherWriter() {
        sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(mDb);
    }
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

private:
    sqlite3* mDb = nullptr;
};

struct BlockCase {
    const char* name;
    std::function<std::shared_ptr<void>(const std::string& path)> block;
    /// What the failed save names as the reason.
    const char* reason;
};

TEST(UnwritableStore, AtStartTheSavedProgressPlaysAndTheScreenSaysChangesWillNotBeKept) {
    DiskFaults::Install();
    const BlockCase cases[] = {
        {"a read-only disk", [](const std::string&) { return Fault(DiskFaults::Fault::ReadOnly); }, ""},
        {"a full disk", [](const std::string&) { return Fault(DiskFaults::Fault::Full); }, ""},
        {"another process holding it in exclusive locking mode",
         [](const std::string& path) {
             auto holder = std::make_shared<test::ExclusiveHolder>(path, "GunLevel", 7);
             EXPECT_TRUE(holder->Holding());
             return holder;
         },
         ""},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<void> blocker;
        std::string path;
        EconomyCity city(cSaved, {}, [&] {
            path = Stored().Path();
            Stored().Close();
            blocker = c.block(path);
            ::testing::internal::CaptureStderr();
            EXPECT_TRUE(Stored().Open(path));
            ::testing::internal::GetCapturedStderr();
        });
        EXPECT_TRUE(Stored().InMemory());
        EXPECT_EQ(GUIControls::TotalCoins, 54321) << "the saved money, not a fresh game's";
        EXPECT_TRUE(MessageShown(city));
        EXPECT_EQ(city.Label("MessageText"), SaveGameScript::cNotKeptMessage);

        // A save in this run cannot be kept either, and says so instead of "Game Saved".
        GUIControls::TotalCoins = 1000;
        SaveInBuilding3(city);
        EXPECT_TRUE(MessageShown(city));
        EXPECT_EQ(city.Label("MessageText").rfind("Could not save: the store cannot be written (", 0), 0u)
            << city.Label("MessageText");

        blocker.reset();
        Stored().Close();
        ASSERT_TRUE(Stored().Open(path));
        EXPECT_FALSE(Stored().InMemory());
        EXPECT_EQ(Stored().GetInt("TotalCoins"), 54321) << "the file is as it was";
        EXPECT_EQ(Stored().GetInt("StartInHouse3"), 1);
    }
}

TEST(UnwritableStore, ASaveThatCannotBeKeptSaysWhyAtOnceAndTheNextOneGoesThrough) {
    DiskFaults::Install();
    const BlockCase cases[] = {
        {"another process writing",
         [](const std::string& path) { return std::make_shared<OtherWriter>(path); }, "database is locked"},
        {"a full disk", [](const std::string&) { return Fault(DiskFaults::Fault::Full); },
         "database or disk is full"},
        {"a read-only disk", [](const std::string&) { return Fault(DiskFaults::Fault::ReadOnly); },
         "attempt to write a readonly database"},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        EconomyCity city(cSaved);
        const std::string path = Stored().Path();
        // Two ordinary frames, to compare the save's frames with.
        auto started = std::chrono::steady_clock::now();
        city.Step(2);
        const auto ordinary = std::chrono::steady_clock::now() - started;

        GUIControls::TotalCoins = 777;
        std::shared_ptr<void> blocker = c.block(path);
        ::testing::internal::CaptureStderr();
        const auto saving = SaveInBuilding3(city);
        ::testing::internal::GetCapturedStderr();
        EXPECT_LT(saving, ordinary + std::chrono::milliseconds(500)) << "the save held the game up";
        EXPECT_TRUE(MessageShown(city));
        EXPECT_EQ(city.Label("MessageText"), std::string("Could not save: ") + c.reason);
        blocker.reset();
        EXPECT_EQ(Stored().GetInt("TotalCoins"), 54321) << "nothing of the failed save was kept";

        city.Step(300);
        EXPECT_FALSE(MessageShown(city)) << "the message goes after a few seconds";
        SaveInBuilding3(city);
        EXPECT_EQ(city.Label("MessageText"), "Game Saved");
        Stored().Close();
        ASSERT_TRUE(Stored().Open(path));
        EXPECT_EQ(Stored().GetInt("TotalCoins"), 777);
        EXPECT_EQ(Stored().GetInt("StartInHouse3"), 1);
    }
}

} // namespace
