// A pass-through SQLite file layer that can fail writes as a full or read-only disk does, and counts the
// syncs it is asked for.
#include "tests/support/DiskFaults.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace test {

namespace {

// Stands between SQLite and the file layer that was the default at Install. Open pairs each real
// handle with a FaultyFile, whose method table leads to the forwarding functions here, and these
// reach the real handle through Real. Write, Truncate and Sync ask WriteFault first and return its
// error without touching the real file. The fault and the sync count are process-wide and shared
// by the wrapped files, and both are atomic because SQLite may call in from several threads.
std::atomic<DiskFaults::Fault> sFault{DiskFaults::Fault::None};
std::atomic<int> sSyncs{0};
// Null until Install has run, which is also how Install knows that it has. Open uses it unchecked,
// which holds because SQLite reaches Open only through the layer Install registers.
sqlite3_vfs* sReal = nullptr;
// SQLite keeps a pointer to a registered layer rather than a copy, so this has static storage.
sqlite3_vfs sFaulty;

/// Our file handle, followed in the same allocation by the real layer's handle.
struct FaultyFile {
    // Must stay the first member: SQLite hands back a sqlite3_file pointer, and the casts in Real
    // and Open rely on both having the same address.
    sqlite3_file base;
    // Points just past this struct into memory SQLite allocated, so nothing here frees it.
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file)->real;
}

/// The error a write meets under the current fault, or SQLITE_OK.
int WriteFault() {
    switch (sFault.load()) {
    case DiskFaults::Fault::Full:
        return SQLITE_FULL;
    case DiskFaults::Fault::ReadOnly:
        return SQLITE_READONLY;
    case DiskFaults::Fault::None:
        break;
    }
    return SQLITE_OK;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
}
int Write(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
    const int fault = WriteFault();
    // A fault is returned before the real write, so a refused write leaves the file untouched, not
    // half written.
    return fault != SQLITE_OK ? fault : Real(f)->pMethods->xWrite(Real(f), in, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    const int fault = WriteFault();
    return fault != SQLITE_OK ? fault : Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    // Counted before the fault is looked at, so a refused sync still counts.
    ++sSyncs;
    const int fault = WriteFault();
    return fault != SQLITE_OK ? fault : Real(f)->pMethods->xSync(Real(f), flags);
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
    // A full disk cannot make room for the shared memory beside a store (SQLite writes a byte per page).
    if (extend != 0 && sFault.load() == DiskFaults::Fault::Full) {
        return SQLITE_IOERR_SHMSIZE;
    }
    // Calls that do not ask for growth pass even when the disk is full.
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

// Version 3 tells SQLite that the table runs up to xFetch and xUnfetch. The entries are
// positional, so their order must match sqlite3_io_methods.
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
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    // SQLite may call xClose after a failed open if this is set, so it stays null until the real
    // handle proves usable.
    faulty->base.pMethods = nullptr;
    // A read-only disk opens what exists for reading only, and creates nothing (SQLite's own layer falls
    // back to that when a file cannot be opened for writing).
    if (sFault.load() == DiskFaults::Fault::ReadOnly && (flags & SQLITE_OPEN_READWRITE) != 0) {
        // For example, READWRITE with CREATE (2 + 4) becomes READONLY (1).
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = sReal->xOpen(sReal, name, faulty->real, flags, outFlags);
    // Tests the real handle's methods, not rc: a failed open that still set them needs its xClose
    // forwarded.
    if (faulty->real->pMethods != nullptr) {
        faulty->base.pMethods = &cMethods;
    }
    return rc;
}

} // namespace

void DiskFaults::Install() {
    // A second pass would find this layer as the default and make it forward to itself without
    // end.
    if (sReal != nullptr) {
        return;
    }
    sReal = sqlite3_vfs_find(nullptr);
    // The copy keeps the real layer's other entries, such as xDelete and xAccess, which run
    // without consulting the fault.
    std::memcpy(&sFaulty, sReal, sizeof sFaulty);
    sFaulty.zName = "disk-faults";
    // Room for both handles in SQLite's one allocation; Open places the real one after ours.
    sFaulty.szOsFile = static_cast<int>(sizeof(FaultyFile)) + sReal->szOsFile;
    sFaulty.xOpen = Open;
    sFaulty.pNext = nullptr;
    // Comes last, as SQLite may use the layer from here on; the 1 makes it the default.
    sqlite3_vfs_register(&sFaulty, 1);
}

void DiskFaults::Set(Fault fault) {
    sFault = fault;
}

int DiskFaults::Syncs() {
    return sSyncs;
}

void DiskFaults::ResetSyncs() {
    sSyncs = 0;
}

} // namespace test
