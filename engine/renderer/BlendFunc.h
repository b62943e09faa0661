// BlendFunc: the source and destination factors a quad is blended with. Values are the GL
// enum values, kept as plain integers so scene code needs no GL header.
#pragma once

#include <cstdint>

namespace engine {

struct BlendFunc {
    std::uint32_t src = 1;       // GL_ONE
    std::uint32_t dst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // ONE, ZERO: blending off.
    static const BlendFunc DISABLE;
    // ONE, ONE_MINUS_SRC_ALPHA: the default for textures whose colour is premultiplied.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    // SRC_ALPHA, ONE_MINUS_SRC_ALPHA: straight (non-premultiplied) colour.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    // SRC_ALPHA, ONE: light adds up.
    static const BlendFunc ADDITIVE;
};

inline constexpr BlendFunc BlendFunc::DISABLE{1, 0};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1, 0x0303};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{0x0302, 0x0303};
inline constexpr BlendFunc BlendFunc::ADDITIVE{0x0302, 1};

}  // namespace engine
