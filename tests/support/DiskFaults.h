// A disk that fills up or turns read-only under SQLite, and a count of the syncs asked of it, by wrapping
// SQLite's default file layer.
#pragma once

namespace test {

/// Installs itself (once) as SQLite's default file layer, forwarding every call; files opened after that
/// then fail as a full or read-only disk would while a fault is set. Connections opened before keep the
/// layer they had.
class DiskFaults {
public:
    enum class Fault {
        None,
        /// Writes, truncations and syncs fail with SQLITE_FULL, and shared memory cannot grow.
        Full,
        /// Opening for writing gives a read-only file, and writes fail with SQLITE_READONLY.
        ReadOnly,
    };
    static void Install();
    /// The fault from now on, for files opened through the layer (already open ones included).
    static void Set(Fault fault);
    /// Syncs asked of files opened through the layer since the last ResetSyncs, failed ones included.
    static int Syncs();
    static void ResetSyncs();
};

} // namespace test
