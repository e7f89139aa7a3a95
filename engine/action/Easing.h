#pragma once

#include <cmath>
#include <numbers>

namespace engine {

// The easing curves: pure functions from progress t in [0, 1] to eased
// progress, each 0 at t = 0 and 1 at t = 1. Back and elastic curves overshoot
// in between.
class Easing {
public:
    static constexpr float kBackOvershoot = 1.70158f;
    static constexpr float kElasticPeriod = 0.3f;

    // t^rate, its mirror, and both halves joined at t = 0.5.
    static float rateIn(float t, float rate);
    static float rateOut(float t, float rate);
    static float rateInOut(float t, float rate);

    static float sineIn(float t);
    static float sineOut(float t);
    // Inline: the usual ease of a moving sprite, placed every frame.
    static float sineInOut(float t) { return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1.0f); }

    static float exponentialIn(float t);
    static float exponentialOut(float t);
    static float exponentialInOut(float t);

    static float backIn(float t);
    static float backOut(float t);
    static float backInOut(float t);

    static float elasticIn(float t, float period = kElasticPeriod);
    static float elasticOut(float t, float period = kElasticPeriod);
    static float elasticInOut(float t, float period = kElasticPeriod);

    static float bounceIn(float t);
    static float bounceOut(float t);
    static float bounceInOut(float t);
};

} // namespace engine
