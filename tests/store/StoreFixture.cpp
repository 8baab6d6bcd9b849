// Temporary folders, raw file access and captured messages for the store tests.
#include "tests/store/StoreFixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace test {

void StoreFixture::SetUp() {
    char pattern[] = "/tmp/store-test-XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array and is
    // copied to mFolder only afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mFolder = pattern;
    setenv("GAME_STORE", File("default.db").c_str(), 1);
    // The store is one instance for the whole process; one still open from elsewhere would not
    // look at GAME_STORE again.
    GetStore().Close();
}

void StoreFixture::TearDown() {
    GetStore().Close();
    unsetenv("GAME_STORE");
    // With an error code remove_all reports a failure here instead of throwing out of the
    // teardown.
    std::error_code ec;
    std::filesystem::remove_all(mFolder, ec);
}

std::string StoreFixture::File(const std::string& name) const {
    return mFolder + "/" + name;
}

// Replaces the whole content. The stream closes on return, so the file can be opened right after
// the call.
void StoreFixture::WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string StoreFixture::ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void StoreFixture::RawSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

std::vector<std::string> StoreFixture::FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(mFolder)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (name.rfind(prefix, 0) == 0) {
            found.push_back(name);
        }
    }
    // Directory order is unspecified, while callers index into the result.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> StoreFixture::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty entry: "a\nb\n" gives two lines.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace test
