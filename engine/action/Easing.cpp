/*
 * Works out the easing curves in closed form, from their arguments alone. The in-out curves join
 * two half-height pieces that meet at 0.5. The exponential and elastic ones return their ends
 * explicitly where the formula would only come near them. The bounces all derive from bounceOut.
 */
#include "engine/action/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

} // namespace

float Easing::rateIn(float t, float rate) { return std::pow(t, rate); }

// Without the test, a zero rate would make the exponent infinite and hold the result at 0 until t
// reaches 1.
float Easing::rateOut(float t, float rate) { return rate == 0 ? 1.0f : std::pow(t, 1.0f / rate); }

float Easing::rateInOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

float Easing::sineIn(float t) { return 1.0f - std::cos(t * kPi / 2); }

float Easing::sineOut(float t) { return std::sin(t * kPi / 2); }

// The power alone would give 2^-10, about 0.001, at t = 0, a small jump at the start.
float Easing::exponentialIn(float t) { return t <= 0 ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }

float Easing::exponentialOut(float t) { return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }

float Easing::exponentialInOut(float t) {
    if (t <= 0) return 0.0f;
    if (t >= 1) return 1.0f;
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
    return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
}

float Easing::backIn(float t) {
    const float s = kBackOvershoot;
    return t * t * ((s + 1) * t - s);
}

float Easing::backOut(float t) {
    const float s = kBackOvershoot;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

float Easing::backInOut(float t) {
    // The larger overshoot makes up in part for each half being scaled by 0.5.
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s)) + 1;
}

float Easing::elasticIn(float t, float period) {
    if (t <= 0 || t >= 1 || period <= 0) return t;
    // A quarter period of phase puts the sine at -1 when the shifted t is 0, so the curve meets 1
    // at the end without a jump.
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2 * kPi / period);
}

float Easing::elasticOut(float t, float period) {
    if (t <= 0 || t >= 1 || period <= 0) return t;
    const float s = period / 4;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float Easing::elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1 || period <= 0) return t;
    const float s = period / 4;
    // Maps t to -1..1, so both branches give 0.5 at the middle, where the shifted t is 0.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2 * kPi / period);
    return 0.5f * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float Easing::bounceOut(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    // Four parabolas with the same curvature. The first reaches 1 at t = 1 / 2.75, since k equals
    // d * d; the later ones dip to 0.75, 0.9375 and 0.984375 and touch 1 where they join.
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float Easing::bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }

float Easing::bounceInOut(float t) {
    if (t < 0.5f) return 0.5f * (1.0f - bounceOut(1.0f - 2 * t));
    return 0.5f * bounceOut(2 * t - 1) + 0.5f;
}

} // namespace engine
