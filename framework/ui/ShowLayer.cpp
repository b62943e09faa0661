#include "framework/ui/ShowLayer.h"

#include "framework/scene/SceneManager.h"
#include "framework/ui/OverlayLayer.h"

namespace vorn {

void showLayer(const std::string& layerName)
{
    ManagedSceneBase* current = SceneManager::getInstance()->getCurrentScene();
    if (current == nullptr) return;
    // Checked, so a same-named node of another kind is left alone rather than misused.
    if (auto* layer = dynamic_cast<OverlayLayer*>(current->getChildByName(layerName))) layer->show(false);
}

}  // namespace vorn
