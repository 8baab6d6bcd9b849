// What the game relies on from the store: durable writes, zero for absent keys, typed values, erase, odd
// keys.
#include "tests/store/StoreFixture.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

namespace {

using test::StoreFixture;
using StoreTest = StoreFixture;

struct IntCase {
    const char* key;
    int value;
};
struct FloatCase {
    const char* key;
    float value;
};

const IntCase cIntCases[] = {
    {"TotalCoins", 10000}, {"Negative", -42}, {"Smallest", INT_MIN}, {"Largest", INT_MAX}, {"Zero", 0}};
// Includes values that are easily lost on the way: a denormal may be flushed to zero, negative
// zero may lose its sign, and infinity has no ordinary decimal form.
const FloatCase cFloatCases[] = {{"CameraVelocity", 1.37f},
                                 {"SpawnTimer", 1.1f},
                                 {"Tiny", FLT_MIN},
                                 {"Denormal", FLT_TRUE_MIN},
                                 {"Huge", -FLT_MAX},
                                 {"NegativeZero", -0.0f},
                                 {"Infinite", std::numeric_limits<float>::infinity()}};

// Compares the stored bytes, because -0.0f == 0.0f is true and would hide a lost sign.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(StoreTest, ValuesSurviveCloseAndReopenBitForBit) {
    const std::string path = File("store.db");
    ASSERT_TRUE(GetStore().Open(path));
    for (const IntCase& c : cIntCases) {
        // Stores a different value first, so that the second call has to overwrite an existing
        // key. Flipping all bits never gives the same number: 10000 becomes -10001 and INT_MIN
        // becomes INT_MAX.
        GetStore().SetInt(c.key, ~c.value);
        GetStore().SetInt(c.key, c.value);
    }
    for (const FloatCase& c : cFloatCases) {
        GetStore().SetFloat(c.key, 99.0f);
        GetStore().SetFloat(c.key, c.value);
    }
    GetStore().Close();

    ASSERT_TRUE(GetStore().Open(path));
    EXPECT_EQ(GetStore().Path(), path);
    for (const IntCase& c : cIntCases) {
        EXPECT_EQ(GetStore().GetInt(c.key), c.value) << c.key;
    }
    for (const FloatCase& c : cFloatCases) {
        EXPECT_TRUE(SameBits(GetStore().GetFloat(c.key), c.value))
            << c.key << ": " << GetStore().GetFloat(c.key) << " instead of " << c.value;
    }
}

// GetInt and GetFloat return zero for an absent key and for a stored zero alike, so HasKey is what
// tells the two apart.
TEST_F(StoreTest, AbsentKeysReadZeroAndAStoredZeroIsPresent) {
    ASSERT_TRUE(GetStore().Open(File("store.db")));
    EXPECT_EQ(GetStore().GetInt("GraphicsQuality"), 0);
    EXPECT_EQ(GetStore().GetFloat("SpawnTimer"), 0.0f);
    EXPECT_FALSE(GetStore().HasKey("GraphicsQuality"));
    EXPECT_FALSE(GetStore().HasKey("SpawnTimer"));

    GetStore().SetInt("VSync", 0);
    EXPECT_TRUE(GetStore().HasKey("VSync"));
    EXPECT_FALSE(GetStore().HasKey("vsync")) << "keys are case-sensitive";
    EXPECT_EQ(GetStore().GetInt("vsync"), 0);
}

TEST_F(StoreTest, AReadOfTheOtherTypeConverts) {
    struct Case {
        float stored;
        int asInt;
    };
    // Fractions are cut towards zero, so -2.75 gives -2 and not -3, and values beyond the int
    // range stop at its nearest end.
    const Case cases[] = {{2.75f, 2},        {-2.75f, -2},
                          {0.5f, 0},         {1e20f, INT_MAX},
                          {-1e20f, INT_MIN}, {std::numeric_limits<float>::infinity(), INT_MAX}};
    ASSERT_TRUE(GetStore().Open(File("store.db")));
    for (const Case& c : cases) {
        GetStore().SetFloat("CurrentMissionInt", c.stored);
        EXPECT_EQ(GetStore().GetInt("CurrentMissionInt"), c.asInt) << c.stored;
    }
    GetStore().SetInt("BuildingInt", -7);
    EXPECT_EQ(GetStore().GetFloat("BuildingInt"), -7.0f);
    GetStore().SetInt("BuildingInt", INT_MAX);
    // A float keeps 24 significant bits while INT_MAX needs 31, so 2147483647 rounds up to
    // 2147483648.
    EXPECT_EQ(GetStore().GetFloat("BuildingInt"), 2147483648.0f);
}

// Only the values read back are checked; whether HasKey reports the key afterwards is left open.
TEST_F(StoreTest, NotANumberCannotBeKeptAndReadsZero) {
    ASSERT_TRUE(GetStore().Open(File("store.db")));
    GetStore().SetFloat("CameraVelocity", std::nanf(""));
    EXPECT_EQ(GetStore().GetFloat("CameraVelocity"), 0.0f);
    EXPECT_EQ(GetStore().GetInt("CameraVelocity"), 0);
}

TEST_F(StoreTest, DeleteAllErasesEveryKeyForGood) {
    const std::string path = File("store.db");
    ASSERT_TRUE(GetStore().Open(path));
    for (const IntCase& c : cIntCases) {
        GetStore().SetInt(c.key, c.value);
    }
    GetStore().SetFloat("SpawnTimer", 1.1f);
    GetStore().DeleteAll();
    for (const IntCase& c : cIntCases) {
        EXPECT_FALSE(GetStore().HasKey(c.key)) << c.key;
    }
    // Written after the erase and before closing, so the reopened store must contain this key and
    // none of the old ones.
    GetStore().SetInt("TotalCars", 5);
    GetStore().Close();

    // Reads from the file again, which shows that the erase reached the disk and not just the open
    // store.
    ASSERT_TRUE(GetStore().Open(path));
    EXPECT_EQ(GetStore().GetInt("TotalCoins"), 0);
    EXPECT_EQ(GetStore().GetInt("Smallest"), 0);
    EXPECT_EQ(GetStore().GetFloat("SpawnTimer"), 0.0f);
    EXPECT_EQ(GetStore().GetInt("TotalCars"), 5) << "the store stays usable after the erase";
}

TEST_F(StoreTest, KeysWithQuotesAndOddCharactersRoundTrip) {
    // The two keys with an embedded NUL are given with their length, 3 + 1 + 3 = 7, because a
    // plain literal would end at the NUL.
    const std::string keys[] = {"",
                                "it's",
                                "say \"hi\"",
                                "'; DROP TABLE entries; --",
                                "\" OR 1=1 --",
                                "?1",
                                "%_*",
                                "tab\tnew\nline",
                                "back\\slash",
                                "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",
                                std::string("nul\0one", 7),
                                std::string("nul\0two", 7),
                                std::string(300, 'k')};
    const std::string path = File("store.db");
    ASSERT_TRUE(GetStore().Open(path));
    int value = 1;
    for (const std::string& key : keys) {
        // Each key gets its own number, so keys that were mixed up would show. If keys were cut at
        // a NUL, the two "nul" keys would be one, and the first would read 12 instead of 11.
        GetStore().SetInt(key, value++);
    }
    GetStore().Close();

    ASSERT_TRUE(GetStore().Open(path));
    value = 1;
    for (const std::string& key : keys) {
        EXPECT_EQ(GetStore().GetInt(key), value++) << "key \"" << key << "\"";
    }
    EXPECT_FALSE(GetStore().HasKey("nul")) << "a key is not cut at an embedded NUL";
    EXPECT_FALSE(GetStore().HasKey("it"));
}

TEST_F(StoreTest, ACallBeforeOpenOpensTheDefaultPath) {
    const std::string defaultPath = File("default.db");
    ASSERT_EQ(eng::Store::DefaultPath(), defaultPath);
    // No Open comes before this call, so the write itself opens the store at the path the fixture
    // put into GAME_STORE.
    GetStore().SetInt("TotalCars", 5);
    EXPECT_EQ(GetStore().Path(), defaultPath);
    EXPECT_FALSE(GetStore().InMemory());
    GetStore().Close();

    ASSERT_TRUE(GetStore().Open(File("other.db")));
    EXPECT_EQ(GetStore().GetInt("TotalCars"), 0);
    GetStore().Close();
    // Close also forgets other.db: the next read opens the default path again and finds the 5
    // written there earlier.
    EXPECT_EQ(GetStore().GetInt("TotalCars"), 5) << "after Close the default path opens again";
}

TEST_F(StoreTest, WithoutOverrideTheDefaultPathIsInTheUserDataFolder) {
    unsetenv("GAME_STORE");
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer returned by getenv; afterwards `previous`
    // serves only to tell whether the variable was set.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("XDG_DATA_HOME", mFolder.c_str(), 1);
    const std::string path = eng::Store::DefaultPath();
    // The user's setting is restored before the checks. A variable that was not set is removed
    // again, since leaving it empty would not be the same state.
    if (previous != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(path, mFolder + "/Harbourlight/HarbourCity/store.db");
    // No store was opened here, so asking for the default path is enough to create its folders.
    EXPECT_TRUE(std::filesystem::is_directory(mFolder + "/Harbourlight/HarbourCity"));
}

} // namespace
