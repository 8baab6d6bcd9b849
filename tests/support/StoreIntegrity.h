// SQLite's own check of a store file, read behind the store's back.
#pragma once

#include <string>

namespace test {

/// Runs SQLite's full integrity check on a database file.
class StoreIntegrity {
public:
    /// "ok" for a sound file, else SQLite's first complaint or "cannot open".
    static std::string Of(const std::string& path);
};

} // namespace test
