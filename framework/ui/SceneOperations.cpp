/*
 * Walks a node tree recursively to pause or resume it and, independently, draws the running scene
 * into a temporary texture and saves that as an image.
 */
#include "framework/ui/SceneOperations.h"

#include <vector>

#include "engine/renderer/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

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
    // All are retained before the first is visited, since work on one child may remove a later
    // sibling. Children added meanwhile are not visited.
    for (engine::Node* child : children) child->retain();
    for (engine::Node* child : children) operateAllSchedulerAndActions(child, flag);
    for (engine::Node* child : children) child->release();
}

bool captureScreen(std::string fileName)
{
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return false;
    const engine::Size size = director->getWinSize();
    auto* target = engine::RenderTexture::create(static_cast<int>(size.width),
                                                 static_cast<int>(size.height));
    if (!target) return false;
    target->setPosition(size.width * 0.5f, size.height * 0.5f);
    target->visitInto(scene);
    // The result is that of the save, so a failed write also gives false.
    return target->saveToFile(fileName);
}

}  // namespace vorn
