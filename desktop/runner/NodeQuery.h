// NodeQuery: finding nodes of the running scene the way a player sees them, for the
// desktop keys, scripts, the demo and the trace's dump. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class Node;
}

namespace desktop {

// The first node named `name` under `root` (depth first, root included); null when none.
engine::Node* findNamed(engine::Node* root, const std::string& name);
// The first descendant for which `match` answers true; null when none.
engine::Node* findNode(engine::Node* root, const std::function<bool(engine::Node*)>& match);
// Whether the node and every ancestor are visible.
bool isShown(const engine::Node* node);
// The centre of the node's content in world (design) coordinates.
engine::Vec2 centreOf(const engine::Node* node);
// The text the node shows when it is a label; "" otherwise.
std::string labelText(const engine::Node* node);
// The running scene's visible named nodes, depth first, as a JSON array of
// {"path", "x", "y"[, "text"]}; the path joins the names of named ancestors with "/".
std::string dumpNodes(engine::Node* scene);

}  // namespace desktop
