// Constants the motion laws share. Pi is double: the laws that say so form their angles
// in double before handing them to single-precision sines.
#pragma once

namespace action {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

}  // namespace action
