// Seeded mutations of byte strings for the fuzz loops: flips, cuts, copies, splices and dictionary words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

/// Makes inputs from a seed corpus; the same seed gives the same inputs, so a failure can be replayed.
class Mutator {
public:
    /// `dictionary` holds words worth inserting whole (commands, odd numbers, quotes).
    Mutator(uint64_t seed, std::vector<std::string> dictionary);

    /// A copy of `input` with one to eight mutations; `other` may be spliced in.
    std::string Mutate(const std::string& input, const std::string& other);
    /// A number in [0, bound).
    size_t Below(size_t bound);

private:
    uint64_t Next();

    uint64_t mState;
    std::vector<std::string> mDictionary;
};

} // namespace test
