// Loaded into the game with LD_PRELOAD: counts the requests to sync a file to the disk and kills the
// process at the n-th one, so that a test can stop the game at every moment its store waits for the disk.
//   HARBOUR_KILL_AT_SYNC=N       SIGKILL just before the N-th sync (none when unset or 0)
//   HARBOUR_SYNC_COUNT_FILE=PATH the number of syncs so far, rewritten at each one
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<long> sSyncs{0};

long KillAt() {
    static const long at = [] {
        const char* value = std::getenv("HARBOUR_KILL_AT_SYNC");
        return value != nullptr ? std::atol(value) : 0L;
    }();
    return at;
}

void BeforeSync() {
    const long n = ++sSyncs;
    if (const char* path = std::getenv("HARBOUR_SYNC_COUNT_FILE")) {
        const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            char text[32];
            const int length = std::snprintf(text, sizeof text, "%ld\n", n);
            const ssize_t written = write(fd, text, static_cast<size_t>(length));
            static_cast<void>(written);
            close(fd);
        }
    }
    if (n == KillAt()) {
        kill(getpid(), SIGKILL);
    }
}

template <class F> F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd) {
    static const auto real = Next<int (*)(int)>("fsync");
    BeforeSync();
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = Next<int (*)(int)>("fdatasync");
    BeforeSync();
    return real(fd);
}
