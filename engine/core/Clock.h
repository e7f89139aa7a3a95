#pragma once

#include <ctime>
#include <cstdint>

namespace engine {

// The wall clock the game reads. Real by default; a host or test can fix it
// and advance it by hand so that every run is repeatable.
class Clock {
public:
    // Seconds since the epoch, with fractions.
    static double now();
    // Like gettimeofday: whole seconds and microseconds.
    static void timeOfDay(int64_t& seconds, int64_t& micros);
    // Local calendar time of now().
    static std::tm localTime();

    // Fixes the clock at the given epoch seconds; it then moves only by advance().
    static void setFixed(double epochSeconds);
    static void advance(double seconds);
    // Back to the system clock.
    static void useSystem();
    static bool isFixed();
};

} // namespace engine
