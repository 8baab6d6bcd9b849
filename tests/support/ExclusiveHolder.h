// Another process that holds a store file in SQLite's exclusive locking mode, as a second copy of the game
// or a backup tool might: while it runs nothing else can read or write the file through SQLite.
#pragma once

#include <string>
#include <sys/types.h>

namespace test {

/// Forks a process that opens `path`, writes `key` = `value` and keeps the file locked until destroyed.
class ExclusiveHolder {
public:
    ExclusiveHolder(const std::string& path, const std::string& key, int value);
    ~ExclusiveHolder();
    ExclusiveHolder(const ExclusiveHolder&) = delete;
    ExclusiveHolder& operator=(const ExclusiveHolder&) = delete;

    /// True once the process holds the lock.
    bool Holding() const { return mHolding; }

private:
    pid_t mPid = -1;
    bool mHolding = false;
};

} // namespace test
