/*
 * Gives the time as epoch seconds from either the system clock or a fixed value; the other
 * readings derive from now(), so fixing the clock affects them all.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
bool fixed = false;
double fixedNow = 0;
} // namespace

double Clock::now() {
    if (fixed) return fixedNow;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Clock::timeOfDay(int64_t& seconds, int64_t& micros) {
    double t = now();
    double whole = std::floor(t);
    seconds = static_cast<int64_t>(whole);
    micros = static_cast<int64_t>(std::llround((t - whole) * 1e6));
    // Rounding can reach a full second: a fraction of 0.9999997 gives 1000000 microseconds, which
    // is carried over to keep micros below one million.
    if (micros >= 1000000) {
        seconds += 1;
        micros -= 1000000;
    }
}

std::tm Clock::localTime() {
    std::time_t t = static_cast<std::time_t>(std::floor(now()));
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

void Clock::setFixed(double epochSeconds) {
    fixed = true;
    fixedNow = epochSeconds;
}

// Moves only the fixed value, so now() does not change while the system clock is in use.
void Clock::advance(double seconds) { fixedNow += seconds; }

void Clock::useSystem() { fixed = false; }

bool Clock::isFixed() { return fixed; }

} // namespace engine
