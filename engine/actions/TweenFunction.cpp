/*
 * Evaluates each easing curve as a pure function of normalised time, with no shared state and no
 * required call order. The in-out forms of bounce, back and elastic play the in form at double
 * speed over the first half and the out form over the second, each at half height, so a change to
 * either form also changes them.
 */
#include "engine/actions/TweenFunction.h"

#include <cmath>

namespace engine::tween {

namespace {

constexpr float kPi = 3.14159265358979f;
// The customary overshoot of the back curves (about 10%).
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

float powerIn(float t, float rate) { return std::pow(t, rate); }

float powerOut(float t, float rate) { return 1.0f - std::pow(1.0f - t, rate); }

float powerInOut(float t, float rate)
{
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

float sineIn(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }

float sineOut(float t) { return std::sin(t * kPi / 2.0f); }

float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

float bounceOut(float t)
{
    // Four parabolic arcs, each lower than the last, meeting the line y = 1.
    constexpr float k = 7.5625f;
    // For example, t = 0.5 lies in the second arc: its offset from that arc's centre is about
    // -0.0455, giving 0.0156 + 0.75 = 0.7656.
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }

float bounceInOut(float t)
{
    if (t < 0.5f) return 0.5f * bounceIn(t * 2.0f);
    return 0.5f * bounceOut(t * 2.0f - 1.0f) + 0.5f;
}

float backIn(float t)
{
    const float s = kBackOvershoot;
    // Negative until t passes s / (s + 1), about 0.63; at t = 0.5 it is about -0.088.
    return t * t * ((s + 1.0f) * t - s);
}

float backOut(float t)
{
    const float s = kBackOvershoot;
    t -= 1.0f;
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

float backInOut(float t)
{
    if (t < 0.5f) return 0.5f * backIn(t * 2.0f);
    return 0.5f * backOut(t * 2.0f - 1.0f) + 0.5f;
}

float elasticIn(float t, float period)
{
    // The decaying sine only approaches the resting value, missing it by up to 2^-10, so the ends
    // are returned exactly.
    if (t <= 0.0f || t >= 1.0f) return t;
    const float s = period / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
}

float elasticOut(float t, float period)
{
    if (t <= 0.0f || t >= 1.0f) return t;
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

float elasticInOut(float t, float period)
{
    if (t < 0.5f) return 0.5f * elasticIn(t * 2.0f, period);
    return 0.5f * elasticOut(t * 2.0f - 1.0f, period) + 0.5f;
}

}  // namespace engine::tween
