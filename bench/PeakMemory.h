// The process's peak resident memory, which a benchmark resets before its own run so that each reports
// its own peak.
#pragma once

#include <fstream>
#include <string>

namespace bench {

/// Peak resident set size (the kernel's high-water mark) of this process.
class PeakMemory {
public:
    /// Starts a new peak from the memory resident now.
    static void Reset() { std::ofstream("/proc/self/clear_refs") << "5"; }

    /// The peak since the last Reset (or the start), in MiB.
    static double MiB() {
        std::ifstream status("/proc/self/status");
        std::string key;
        while (status >> key) {
            if (key == "VmHWM:") {
                double kib = 0.0;
                status >> kib;
                return kib / 1024.0;
            }
            status.ignore(1 << 12, '\n');
        }
        return 0.0;
    }
};

} // namespace bench
