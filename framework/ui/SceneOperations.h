// Operations on a whole node tree: pausing or resuming every schedule and action in it,
// and a screenshot of the running scene.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace vorn {

enum class OperateFlag : int { PAUSE = 0, RESUME = 1 };

// Depth first, each parent before its children; a node that is not running (or null) is
// left alone together with its children.
void operateAllSchedulerAndActions(engine::Node* node, OperateFlag flag);

// Draws the running scene into an off-screen texture of the window's size and saves it as
// a PNG with alpha (a relative name lands in the writable path). False without a running
// scene or a GL context.
bool captureScreen(std::string fileName);

}  // namespace vorn
