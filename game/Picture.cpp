/*
 * Loads a picture through the engine's factory and, when that gives null, falls back to the
 * factory without a file name.
 */
#include "game/Picture.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"

namespace picture {

engine::Sprite* sprite(const std::string& file)
{
    if (engine::Sprite* loaded = engine::Sprite::create(file)) return loaded;
    return engine::Sprite::create();
}

engine::ui::Scale9Sprite* slices(const std::string& file)
{
    if (engine::ui::Scale9Sprite* loaded = engine::ui::Scale9Sprite::create(file)) return loaded;
    // Logged here by hand, while sprite() leaves the message to its factory.
    engine::log("Scale9Sprite: cannot load %s", file.c_str());
    return engine::ui::Scale9Sprite::create();
}

}  // namespace picture
