// The engine's one seeded random generator, with the game's range conventions.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace eng {

/// Deterministic across platforms for a given seed (our own generator and mappings).
class Random {
public:
    /// Restarts the sequence from a seed.
    static void InitState(uint32_t seed);
    /// An integer in [a, b); returns a when b <= a.
    static int Range(int a, int b);
    /// A float in [a, b]; either end may come out.
    static float Range(float a, float b);
    /// A float in [0, 1].
    static float Value();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Vector2 InsideUnitCircle();

private:
    static uint64_t Next();
    static inline uint64_t sState = 0x853c49e6748fea9bULL;
};

} // namespace eng
