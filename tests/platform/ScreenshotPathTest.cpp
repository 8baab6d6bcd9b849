// Screenshot names: one per moment, so that a new session never writes over the last one's pictures.
#include "engine/platform/App.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

TEST(ScreenshotPathTest, NamesCarryTheDateAndNeverAnExistingFile) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/screenshots-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char day[16];
    std::strftime(day, sizeof day, "%Y%m%d", &local);

    std::set<std::string> taken;
    for (int shot = 0; shot < 4; ++shot) {
        const std::string path = eng::App::ScreenshotPath(folder);
        // Searching backwards from position 0 can match only at the start, so 0 means that the
        // path begins with this prefix.
        EXPECT_EQ(path.rfind(folder + "/screenshot-" + day + "-", 0), 0u) << path;
        EXPECT_EQ(path.substr(path.size() - 4), ".png");
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
        EXPECT_TRUE(taken.insert(path).second) << path;
        // Creating the file makes the name taken, so the next call, most likely within the same
        // second, has to find another.
        std::ofstream(path) << "png";
    }
    std::filesystem::remove_all(folder);
}

} // namespace
