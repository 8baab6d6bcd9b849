// The holding process: exclusive locking mode keeps the lock from its first write to its end.
#include "tests/support/ExclusiveHolder.h"

#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

// Forks a child that takes the lock and reports one byte through a pipe, so the constructor
// returns only once the outcome is known. The child never returns to the caller's code: it exits
// on failure or pauses with its connection open.
ExclusiveHolder::ExclusiveHolder(const std::string& path, const std::string& key, int value) {
    int ends[2];
    if (pipe(ends) != 0) {
        return;
    }
    mPid = fork();
    if (mPid == 0) {
        close(ends[0]);
        sqlite3* db = nullptr;
        const std::string sql = "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT OR REPLACE INTO "
                                "entries(key, value) VALUES('" +
                                key + "', " + std::to_string(value) + "); COMMIT;";
        const bool held = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                          sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        const char answer = held ? 'y' : 'n';
        if (write(ends[1], &answer, 1) != 1 || !held) {
            _exit(1);
        }
        for (;;) {
            pause();
        }
    }
    // Without this the read below would never see end of file if the child died before answering.
    close(ends[1]);
    char answer = 'n';
    mHolding = mPid > 0 && read(ends[0], &answer, 1) == 1 && answer == 'y';
    close(ends[0]);
}

ExclusiveHolder::~ExclusiveHolder() {
    if (mPid > 0) {
        kill(mPid, SIGKILL);
        int status = 0;
        // Reaps the child, so it is gone, and its locks with it, before the destructor returns.
        waitpid(mPid, &status, 0);
    }
}

} // namespace test
