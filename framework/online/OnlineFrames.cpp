/*
 * Registers the picture files of the online screens' buttons as sprite frames, asking for a
 * texture only when the frame cache lacks the name.
 */
#include "framework/online/OnlineFrames.h"

#include "app/shell/Resourses.h"
#include "engine/base/Log.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/SpriteFrame.h"

namespace vorn {
namespace online {

bool addOnlineButtonFrames()
{
    bool all = true;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* picture : {HighScoreResourses::ui_button, ListGameResourses::ui_button, ListGameResourses::dl}) {
        if (frames->getSpriteFrameByName(picture)) continue;
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(picture);
        // A missing picture is noted and the loop goes on, so the other frames are still added.
        if (!texture) {
            engine::log("OnlineFrames: no picture %s", picture);
            all = false;
            continue;
        }
        const engine::Size size = texture->getContentSize();
        // The rectangle spans the whole texture, so a 120 x 40 picture gives a 120 x 40 frame.
        frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, size.width, size.height)),
                               picture);
    }
    return all;
}

}  // namespace online
}  // namespace vorn
