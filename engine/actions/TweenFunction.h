// TweenFunction: the easing curves the ease actions apply to normalised time. Each maps
// 0 -> 0 and 1 -> 1; some overshoot in between (back, elastic). The "in" and "out" form of
// each family are mirror images, out(t) == 1 - in(1 - t), so reversing an eased action
// swaps them.
#pragma once

namespace engine::tween {

// Power curves: in = t^rate, out = 1 - (1 - t)^rate, inOut joins the two halves.
float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

// Back curves pull away before moving (in) or overshoot before settling (out).
float backIn(float t);
float backOut(float t);
float backInOut(float t);

// Elastic curves oscillate with the given period (in normalised time, 0.3 is usual).
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

}  // namespace engine::tween
