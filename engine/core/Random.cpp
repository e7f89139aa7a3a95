/*
 * Two independent generators with their own state, both repeatable: the same seed gives the same
 * sequence.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {

constexpr uint64_t kFirstLcgState = 0x1234ABCD330EULL;
constexpr uint64_t kFirstMixState = 0x9E3779B97F4A7C15ULL;

// lrand48's generator: x' = (a*x + c) mod 2^48.
uint64_t lcgState = kFirstLcgState;

// splitmix64 for the arc4random stand-in.
uint64_t mixState = kFirstMixState;

uint64_t nextMix() {
    uint64_t z = (mixState += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

uint32_t Random::arc4random() { return static_cast<uint32_t>(nextMix() >> 32); }

uint32_t Random::arc4randomUniform(uint32_t upper) {
    if (upper < 2) return 0;
    // This is 2^32 mod upper. For upper = 10 it is 6, so draws 0 to 5 are repeated and the
    // 4294967290 values left divide evenly among the ten results.
    uint32_t min = (0u - upper) % upper;
    for (;;) {
        uint32_t r = arc4random();
        if (r >= min) return r % upper;
    }
}

long Random::lrand48() {
    lcgState = (0x5DEECE66DULL * lcgState + 0xBULL) & ((1ULL << 48) - 1);
    // Keeps the top 31 of the 48 bits, so the result is from 0 to 2^31 - 1.
    return static_cast<long>(lcgState >> 17);
}

void Random::srand48(long seed) {
    // The seed's low 32 bits fill the upper part of the state; higher seed bits are dropped.
    lcgState = ((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330EULL) & ((1ULL << 48) - 1);
}

void Random::seed(uint64_t seed) {
    mixState = seed ^ 0x9E3779B97F4A7C15ULL;
    srand48(static_cast<long>(seed));
}

void Random::reset() {
    lcgState = kFirstLcgState;
    mixState = kFirstMixState;
}

} // namespace engine
