// A small xorshift generator driving byte-level mutations.
#include "tests/fuzz/Mutator.h"

#include <algorithm>

namespace test {

namespace {

// Values at the edges of every integer and float width, and bytes that end or break a line or a word.
const char* const cEdgeBytes[] = {"\xff", "\x00", "\x7f", "\x80", "\n", "\r", "\"", " ", "\t", "#"};

} // namespace

// The multiplier is odd, so different seeds give different starting states. Adding 1 turns seed 0
// into state 1; a zero state would make the shifts return 0 for ever.
Mutator::Mutator(uint64_t seed, std::vector<std::string> dictionary)
    : mState(seed * 2654435761u + 1), mDictionary(std::move(dictionary)) {}

// The new state is also the result, so adding, dropping or reordering a draw changes what a given
// seed replays.
uint64_t Mutator::Next() {
    mState ^= mState << 13;
    mState ^= mState >> 7;
    mState ^= mState << 17;
    return mState;
}

size_t Mutator::Below(size_t bound) {
    // A zero bound returns before the modulo and draws nothing.
    return bound == 0 ? 0 : static_cast<size_t>(Next() % bound);
}

std::string Mutator::Mutate(const std::string& input, const std::string& other) {
    std::string out = input;
    const size_t mutations = 1 + Below(8);
    for (size_t m = 0; m < mutations; ++m) {
        // The extra 1 lets an insertion land after the last byte.
        const size_t at = Below(out.size() + 1);
        switch (Below(8)) {
        case 0:
            if (!out.empty()) {
                out[Below(out.size())] ^= static_cast<char>(1u << Below(8));
            }
            break;
        case 1:
            if (!out.empty()) {
                out[Below(out.size())] = static_cast<char>(Next());
            }
            break;
        case 2: {
            const char* edge = cEdgeBytes[Below(std::size(cEdgeBytes))];
            // A zero byte would measure as length 0, so its length is given by hand.
            out.insert(at, edge, edge[0] == '\0' ? 1 : std::char_traits<char>::length(edge));
            break;
        }
        case 3:
            out.erase(at, Below(64));
            break;
        case 4:
            if (!out.empty()) {
                const size_t from = Below(out.size());
                // The substring is a separate copy, cut short at the end of the string, before the
                // insertion moves anything.
                out.insert(at, out.substr(from, Below(128)));
            }
            break;
        case 5:
            if (!other.empty()) {
                const size_t from = Below(other.size());
                out.insert(at, other.substr(from, Below(256)));
            }
            break;
        case 6:
            if (!mDictionary.empty()) {
                out.insert(at, mDictionary[Below(mDictionary.size())]);
            }
            break;
        default:
            out.resize(Below(out.size() + 1));
            break;
        }
    }
    return out;
}

} // namespace test
