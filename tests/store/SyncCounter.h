// Counts the syncs SQLite asks of the disk, by wrapping the default file system layer.
#pragma once

namespace test {

/// Installs itself (once) as SQLite's default file layer, forwarding every call and counting xSync on
/// files opened after that; connections opened before keep their layer.
class SyncCounter {
public:
    /// Makes the counting layer the default one; safe to call again.
    static void Install();
    /// Syncs requested since the last Reset.
    static int Syncs();
    static void Reset();
};

} // namespace test
