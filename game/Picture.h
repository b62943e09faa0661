// Pictures that may be missing or damaged on the device: the factory gives an empty node of
// size zero in place of a picture that cannot be loaded, so the game keeps its names, layout
// and flow and simply shows nothing there. The failure is logged with the file name.
#pragma once

#include <string>

namespace engine {
class Sprite;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine

namespace picture {

// The sprite of file, or an empty sprite (the sprite factory logged the file).
engine::Sprite* sprite(const std::string& file);
// The nine-slice sprite of file, or an empty one; logs "Scale9Sprite: cannot load <file>".
engine::ui::Scale9Sprite* slices(const std::string& file);

}  // namespace picture
