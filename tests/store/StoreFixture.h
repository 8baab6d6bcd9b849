// Test fixture for the store: a private folder per test, with the default path pointed into it.
#pragma once

#include "engine/platform/Store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

/// Each test gets an empty temporary folder; GAME_STORE points at "default.db" inside it so that a lazy
/// open never touches the user's real store. The store is closed before and after every test.
class StoreFixture : public ::testing::Test {
public:
    static void WriteBytes(const std::string& path, const std::string& bytes);
    static std::string ReadBytes(const std::string& path);
    /// Runs SQL on a database file directly, behind the store's back.
    static void RawSql(const std::string& path, const std::string& sql);

protected:
    void SetUp() override;
    void TearDown() override;

    eng::Store& GetStore() { return eng::Store::Instance(); }
    /// A path inside the test's folder.
    std::string File(const std::string& name) const;

    /// Files in the test's folder whose names start with `prefix`, sorted.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const;
    /// The lines written to standard error while `action` ran.
    template <class F> static std::vector<std::string> StderrLinesOf(F&& action) {
        ::testing::internal::CaptureStderr();
        action();
        return SplitLines(::testing::internal::GetCapturedStderr());
    }
    static std::vector<std::string> SplitLines(const std::string& text);

    std::string mFolder;
};

} // namespace test
