#pragma once

#include <cstdint>

namespace engine {

// Stand-ins for the C library's arc4random and lrand48, seedable so runs repeat.
class Random {
public:
    // Uniform 32-bit value.
    static uint32_t arc4random();
    // Uniform in [0, upper), without modulo bias; 0 when upper is 0.
    static uint32_t arc4randomUniform(uint32_t upper);
    // The 48-bit linear congruential generator of lrand48: [0, 2^31).
    static long lrand48();
    static void srand48(long seed);
    // Seeds both sources.
    static void seed(uint64_t seed);
    // Back to the state a process starts with, so tests sharing one process draw alike.
    static void reset();
};

} // namespace engine
