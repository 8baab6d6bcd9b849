/*
 * Draws random numbers from one shared 64-bit state: InitState sets it, Next advances it, and the
 * range, sphere and circle helpers all build on Next. The number and order of earlier calls
 * therefore decide what the next call returns.
 */
#include "engine/core/Random.h"

namespace eng {

void Random::InitState(uint32_t seed) {
    // SplitMix64 scrambles small seeds into a well-mixed starting state.
    uint64_t z = static_cast<uint64_t>(seed) + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    sState = z ^ (z >> 31);
    // Zero is a fixed point of the xorshift steps in Next, so a zero state would yield zeros
    // forever.
    if (sState == 0) {
        sState = 1;
    }
}

uint64_t Random::Next() {
    // xorshift64*
    sState ^= sState >> 12;
    sState ^= sState << 25;
    sState ^= sState >> 27;
    return sState * 0x2545F4914F6CDD1DULL;
}

int Random::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    // Subtracting in 64 bits keeps wide spans from overflowing int: INT_MIN to INT_MAX gives
    // 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>((Next() >> 11) % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float a, float b) {
    return a + (b - a) * Value();
}

Vector3 Random::InsideUnitSphere() {
    while (true) {
        const Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) {
            return v;
        }
    }
}

Vector3 Random::OnUnitSphere() {
    while (true) {
        const Vector3 v = InsideUnitSphere();
        // Points very near the centre are drawn again, since a length close to zero gives no
        // dependable direction.
        if (v.SqrMagnitude() > 1e-4f) {
            return v.Normalized();
        }
    }
}

Vector2 Random::InsideUnitCircle() {
    while (true) {
        const Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) {
            return v;
        }
    }
}

} // namespace eng
