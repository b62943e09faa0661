/*
 * Fits the engine to the device frame. Callers fill the candidate list and adjust the public
 * settings first; resolve() then picks one candidate and hands its scale, the design resolution
 * and its directory to the engine. Everything hangs on one shared instance, so the list and the
 * last choice persist between calls.
 */
#include "app/shell/MultiResolution.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace vorn {
namespace {

constexpr int kFixedHeight = 3;
constexpr int kFixedWidth = 4;
constexpr int kChoosePolicy = 5;

// iPhone and iPad count as one platform when a configuration is limited to one.
bool samePlatform(int a, int b)
{
    auto isApple = [](int code) { return code == 4 || code == 5; };
    return a == b || (isApple(a) && isApple(b));
}

}  // namespace

MultiResolution* MultiResolution::getInstance()
{
    static MultiResolution instance;
    return &instance;
}

void MultiResolution::addSearchPath(const char* path)
{
    if (!path) return;
    engine::FileUtils::getInstance()->addSearchPath(path, false);
}

void MultiResolution::setResolutionList(std::initializer_list<ResolutionConfig> configs)
{
    // Entries add up over repeated calls; nothing here clears the earlier ones.
    resolutionList.insert(resolutionList.end(), configs.begin(), configs.end());
}

engine::Size MultiResolution::swap(engine::Size size, bool exchange) const
{
    return exchange ? engine::Size(size.height, size.width) : size;
}

void MultiResolution::resolve()
{
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    // Without a view the design size stands in: 960 x 640 is then turned to 640 x 960.
    engine::Size frame = view ? view->getFrameSize() : designSize;
    // Landscape frames are turned so that the width is the short side.
    const engine::Size oriented = swap(frame, frame.width > 0 && frame.height / frame.width < 1.0f);

    const int running = static_cast<int>(engine::Application::getTargetPlatform());

    std::sort(resolutionList.begin(), resolutionList.end(),
              [](const ResolutionConfig& a, const ResolutionConfig& b) {
                  // Tallest first, so the first match is the largest that fits and 0 x 0 entries
                  // come last. Equal heights have no guaranteed order.
                  return a.size.height > b.size.height;
              });
    for (const ResolutionConfig& config : resolutionList) {
        if (config.platformOnly && !samePlatform(config.platform, running)) continue;
        if (config.condition && !config.condition()) continue;
        // With heights 2048, 1136 and 0, a long side of 1334 fails the first and takes 1136.
        if (config.size.isZero() || oriented.height >= config.size.height) {
            // When no entry matches, selected keeps its previous value and is still applied below.
            selected = config;
            break;
        }
    }
    engine::log("order------------------ %s", selected.directory.c_str());

    director->setContentScaleFactor(selected.scale / contentScaleDivisor);
    int chosen = policy;
    if (chosen == kChoosePolicy) {
        chosen = oriented.width / designSize.width > oriented.height / designSize.height
                     ? kFixedHeight
                     : kFixedWidth;
    }
    if (view) {
        view->setDesignResolutionSize(designSize.width, designSize.height,
                                      static_cast<engine::ResolutionPolicy>(chosen));
    }
    engine::FileUtils::getInstance()->setSearchResolutionsOrder({selected.directory});
}

}  // namespace vorn
