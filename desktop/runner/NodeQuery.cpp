/*
 * Searches the scene tree depth first and writes its visible part as JSON, keeping nothing between
 * calls. The searches also return hidden nodes, so isShown is a separate check on what they find.
 * The dump drops a hidden node with its whole subtree.
 */
#include "desktop/runner/NodeQuery.h"

#include <cstdio>

#include "engine/base/Trace.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace desktop {
namespace {

std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// An unnamed node gets no entry and no path segment, but its children are still visited: "a" over
// an unnamed node over "b" gives "a/b".
void dumpInto(const engine::Node* node, const std::string& path, std::string& out)
{
    if (!node->isVisible()) return;
    std::string here = path;
    if (!node->getName().empty()) {
        here = path.empty() ? node->getName() : path + "/" + node->getName();
        const engine::Vec2 at = node->convertToWorldSpaceAR(engine::Vec2::ZERO);
        // `out` starts as "[", so a length above 1 means an earlier entry needs a comma after it.
        if (out.size() > 1) out += ",";
        out += "{\"path\":" + engine::traceQuote(here) + ",\"x\":" + number(at.x) + ",\"y\":" + number(at.y);
        if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
            out += ",\"text\":" + engine::traceQuote(label->getString());
        }
        out += "}";
    }
    for (const engine::Node* child : node->getChildren()) dumpInto(child, here, out);
}

}  // namespace

// Tests a node before its children and stops at the first match, so findNamed returns the earliest
// of duplicate names.
engine::Node* findNode(engine::Node* root, const std::function<bool(engine::Node*)>& match)
{
    if (!root) return nullptr;
    if (match(root)) return root;
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findNode(child, match)) return found;
    }
    return nullptr;
}

engine::Node* findNamed(engine::Node* root, const std::string& name)
{
    return findNode(root, [&name](engine::Node* node) { return node->getName() == name; });
}

bool isShown(const engine::Node* node)
{
    // One hidden ancestor hides the node; a null or parentless visible node counts as shown.
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

engine::Vec2 centreOf(const engine::Node* node)
{
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

std::string labelText(const engine::Node* node)
{
    const auto* label = dynamic_cast<const engine::Label*>(node);
    return label ? label->getString() : std::string();
}

std::string dumpNodes(engine::Node* scene)
{
    std::string out = "[";
    if (scene) {
        for (const engine::Node* child : scene->getChildren()) dumpInto(child, std::string(), out);
    }
    return out + "]";
}

}  // namespace desktop
