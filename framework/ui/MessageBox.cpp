/*
 * Replaces any loading indicator with a one-button message on the current managed scene, or only
 * logs when there is none.
 */
#include "framework/ui/MessageBox.h"

#include <new>

#include "engine/base/Log.h"
#include "framework/scene/LoadingIndicator.h"
#include "framework/scene/SceneManager.h"
#include "framework/ui/MessageBoxLayer.h"

namespace vorn {

void MessageBox(const std::string& text)
{
    HideLoading();
    ManagedSceneBase* current = SceneManager::getInstance()->getCurrentScene();
    if (!current) {
        engine::log("MessageBox: no managed scene");
        return;
    }
    auto* box = new (std::nothrow) MessageBoxLayer();
    if (!box) return;
    if (!box->init(current, MessageBoxLayer::kOk)) {
        // Deleted directly, because the box joins the autorelease pool only after a successful
        // init.
        delete box;
        return;
    }
    box->autorelease();  // the scene holds it until it closes
    // Without callbacks, OK simply closes the box.
    box->showMessageBox(text, nullptr, nullptr);
}

}  // namespace vorn
