// A pass-through SQLite file layer that counts syncs, to check that commits wait for the disk.
#include "tests/store/SyncCounter.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace test {

namespace {

// Shared by the handles of all files opened through this layer. Atomic, because SQLite connections
// on different threads may sync at the same moment.
std::atomic<int> sSyncs{0};
// Null until Install has run, which is also how Install recognises a repeated call.
sqlite3_vfs* sReal = nullptr;
// Static storage, since SQLite keeps the pointer to a registered layer instead of copying the
// struct.
sqlite3_vfs sCounting;

/// Our file handle, followed in the same allocation by the real layer's handle.
struct CountingFile {
    // Has to stay the first member: SQLite only knows a sqlite3_file pointer, and Real casts that
    // same address back to CountingFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<CountingFile*>(file)->real;
}

// Closes only the inner handle. There is nothing to free, as both handles sit in the block that
// SQLite allocated for the file.
int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
}
int Write(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xWrite(Real(f), in, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
// Counts before forwarding, so a sync that fails on the disk is counted too. A commit that syncs
// its journal and then the database adds two.
int Sync(sqlite3_file* f, int flags) {
    ++sSyncs;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

// Filled by position, so the order must match sqlite3_io_methods; swapping Lock and Unlock would
// still compile. Version 3 tells SQLite that the shared-memory and the fetch entries are present.
const sqlite3_io_methods cMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* counting = reinterpret_cast<CountingFile*>(file);
    // The address just past our struct, inside the extra room that Install asks for through
    // szOsFile.
    counting->real = reinterpret_cast<sqlite3_file*>(counting + 1);
    counting->base.pMethods = nullptr;
    // The real layer gets itself as the first argument, not the counting copy.
    const int rc = sReal->xOpen(sReal, name, counting->real, flags, outFlags);
    // Tests the method table and not rc: SQLite calls xClose even after a failed open if pMethods
    // is set, and that close must reach the real handle.
    if (counting->real->pMethods != nullptr) {
        counting->base.pMethods = &cMethods;
    }
    return rc;
}

} // namespace

void SyncCounter::Install() {
    // Without this a second call would find the counting layer as the default and wrap it in
    // itself, and Open would then call itself without end.
    if (sReal != nullptr) {
        return;
    }
    sReal = sqlite3_vfs_find(nullptr);
    // Copying the whole struct lets every entry not replaced below, such as deleting a file, run
    // the real layer's function directly.
    std::memcpy(&sCounting, sReal, sizeof sCounting);
    sCounting.zName = "sync-counting";
    // Room for both handles: with 8-byte pointers ours takes 16 bytes, so a real size of 120 gives
    // 136.
    sCounting.szOsFile = static_cast<int>(sizeof(CountingFile)) + sReal->szOsFile;
    sCounting.xOpen = Open;
    // The copy holds the real layer's link in SQLite's list; registering sets a new one.
    sCounting.pNext = nullptr;
    sqlite3_vfs_register(&sCounting, 1);
}

int SyncCounter::Syncs() {
    return sSyncs;
}

void SyncCounter::Reset() {
    sSyncs = 0;
}

} // namespace test
