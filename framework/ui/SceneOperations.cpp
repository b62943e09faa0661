#include "framework/ui/SceneOperations.h"

#include <vector>

#include "engine/scene/Node.h"

namespace vorn {

void operateAllSchedulerAndActions(engine::Node* node, OperateFlag flag)
{
    if (!node || !node->isRunning()) return;
    if (flag == OperateFlag::PAUSE) {
        node->pause();
    } else if (flag == OperateFlag::RESUME) {
        node->resume();
    }
    // A copy, each child held: a callback may change the tree while it is walked.
    std::vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) child->retain();
    for (engine::Node* child : children) operateAllSchedulerAndActions(child, flag);
    for (engine::Node* child : children) child->release();
}

}  // namespace vorn
