// SpriteFrameInfo: a sprite-sheet descriptor for the image manager's counted loading: the
// sheet's property list and the texture to give its frames (empty: the one the sheet names).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/resources/ResouceLoader.h"

namespace vorn {

struct SpriteFrameInfo {
    std::string sheet;
    std::string texture;
};

// The hash of the sheet XOR the hash of the texture: a descriptor of two equal texts has
// key 0, so all such descriptors share one count.
template <>
inline std::uint32_t resourceKey<SpriteFrameInfo>(const SpriteFrameInfo& item)
{
    return resourceKey(item.sheet) ^ resourceKey(item.texture);
}

}  // namespace vorn
