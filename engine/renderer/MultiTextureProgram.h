// MultiTextureProgram: the built-in textured program widened to several textures, so that
// quads of different textures share one draw call. Each vertex carries the texture unit
// to sample (attribute 3, a float holding 0..units-1); a fragment computes exactly what
// the one-texture program computes, v_color * texture2D(its texture, v_texCoord).
#pragma once

namespace engine {

class GLProgram;

struct MultiTextureProgram {
    static constexpr unsigned VERTEX_ATTRIB_TEXTURE_UNIT = 3;
    static constexpr const char* ATTRIBUTE_NAME_TEXTURE_UNIT = "a_textureUnit";
    // The name the program cache keeps it under (it is purged with the others).
    static constexpr const char* SHADER_NAME = "ShaderPositionTextureColorMulti";

    // Compiled and linked for `units` samplers (2..8), u_texture0.. pointed at units 0..;
    // autoreleased, or null (logged) when it does not build. Needs a current context.
    static GLProgram* create(int units);
};

}  // namespace engine
