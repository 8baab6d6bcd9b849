// Every flag in flags/ is reachable by its registry name, and a new run puts each back to its load value.
#include "engine/core/Registry.h"
#include "game/GameValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One field found by `DeclaredFlags`. `name` is built as "Class.Field", the form the registry is
// asked for; `type` is the type as spelled in the header, so it can only be compared as text.
struct DeclaredFlag {
    std::string name;
    std::string type;
};

/// "Class.Field" for every `static inline` field of the flags headers, read from the sources.
std::vector<DeclaredFlag> DeclaredFlags() {
    const std::filesystem::path folder = std::filesystem::path(GAME_SOURCE_DIR) / "flags";
    // Group 1 is the type, group 2 the field name, and the initialiser is optional: `static inline
    // int Coins = 5;` gives "int" and "Coins".
    const std::regex field(R"(static inline\s+(.+?)\s+([A-Za-z_]\w*)\s*(=[^;]*)?;)");
    std::vector<DeclaredFlag> flags;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string className = entry.path().stem().string();
        // The file's stem serves as the class name, so a header must be named after the class
        // whose fields it declares, or its flags are looked up under the wrong name.
        if (entry.path().extension() != ".h" || className == "SharedFlags") {
            continue;
        }
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), field), end; it != end; ++it) {
            flags.push_back({className + "." + (*it)[2].str(), (*it)[1].str()});
        }
    }
    return flags;
}

// Gives a value of the same kind that differs from `value`, so a write can be told from the load
// value: Int 5 becomes 12, Float 1.5 becomes 2.0. Kinds without a case come back unchanged and
// would prove nothing.
eng::Value Changed(const eng::Value& value) {
    switch (value.kind) {
    case eng::Value::Kind::Bool:
        return eng::Value::Bool(!value.b);
    case eng::Value::Kind::Int:
        return eng::Value::Int(value.i + 7);
    case eng::Value::Kind::Float:
        return eng::Value::Float(value.f + 0.5);
    case eng::Value::Kind::Vec3:
        return eng::Value::Vec3(value.v + eng::Vector3(1.0f, 2.0f, 3.0f));
    default:
        return value;
    }
}

class SharedFlagsTest : public ::testing::Test {
protected:
    void SetUp() override { game::GameValues::RegisterAll(); }
    // The flags are static and outlive a test, so they are put back here for whatever runs next in
    // the same process.
    void TearDown() override { eng::Registry::Instance().ResetSharedFlags(); }
};

TEST_F(SharedFlagsTest, EveryFlagOfTheFlagsHeadersHasItsClassDotFieldName) {
    const std::vector<DeclaredFlag> declared = DeclaredFlags();
    // With no flags found the loop below would pass without checking anything.
    ASSERT_GT(declared.size(), 150u) << "the flags headers were not found or not read";
    const std::vector<std::string> names = eng::Registry::Instance().SharedNames();
    const std::set<std::string> registered(names.begin(), names.end());
    for (const DeclaredFlag& flag : declared) {
        // The registry holds single values; an array flag is reached through its own class.
        if (flag.type.starts_with("std::vector")) {
            continue;
        }
        EXPECT_TRUE(registered.contains(flag.name)) << flag.name << " is declared but not registered";
    }
}

TEST_F(SharedFlagsTest, ANewRunPutsEveryFlagWrittenThroughTheRegistryBackToItsLoadValue) {
    eng::Registry& registry = eng::Registry::Instance();
    struct Written {
        std::string name;
        std::string load;
    };
    std::vector<Written> written;
    for (const DeclaredFlag& flag : DeclaredFlags()) {
        eng::Value load;
        // Flags the registry cannot read are passed over here, since the test above reports
        // missing names. Strings are left out because `Changed` returns them as they are.
        if (registry.Get(flag.name, load) != eng::Registry::Status::Ok ||
            load.kind == eng::Value::Kind::String) {
            continue;
        }
        const eng::Value changed = Changed(load);
        ASSERT_EQ(registry.Set(flag.name, changed), eng::Registry::Status::Ok) << flag.name;
        eng::Value now;
        registry.Get(flag.name, now);
        // Reading back proves that the write arrived; otherwise the reset check below could pass
        // on flags that never changed.
        EXPECT_EQ(now.ToString(), changed.ToString()) << flag.name << " did not take the written value";
        written.push_back({flag.name, load.ToString()});
    }
    ASSERT_GT(written.size(), 150u);
    // One reset after all the writes, so the loop below sees its effect on every flag changed
    // together.
    registry.ResetSharedFlags();
    for (const Written& flag : written) {
        eng::Value now;
        registry.Get(flag.name, now);
        EXPECT_EQ(now.ToString(), flag.load) << flag.name << " kept the value of the last run";
    }
}

} // namespace
