// SwayDirection: the axis a sway move waves along.
#pragma once

namespace action {

enum class SwayDirection : int {
    VERTICAL = 0,
    HORIZONTAL = 1,
};

}  // namespace action
