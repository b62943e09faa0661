// GLProgram: a linked GLSL ES program with its attribute bindings and uniform lookup.
// Built from source strings or from a vertex and a fragment shader file. The renderer
// feeds attributes 0 (position), 1 (colour) and 2 (texture coordinate) and sets the
// built-in uniforms below when it draws with the program.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace engine {

class GLProgram : public Ref {
public:
    enum VertexAttrib : unsigned { VERTEX_ATTRIB_POSITION = 0, VERTEX_ATTRIB_COLOR = 1, VERTEX_ATTRIB_TEX_COORD = 2 };

    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    // mat4: world points to clip space; set by the renderer before each batch.
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "u_MVPMatrix";
    // sampler2D bound to texture unit 0.
    static constexpr const char* UNIFORM_NAME_SAMPLER0 = "u_texture";

    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    // The same program: vertices are already in world space, only the projection applies.
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
    static constexpr const char* SHADER_NAME_POSITION_COLOR = "ShaderPositionColor";

    // Compiled, standard attributes bound, linked, uniforms looked up; autoreleased or null.
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    static GLProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);

    GLProgram() = default;
    ~GLProgram() override;

    // Compiles both shaders and attaches them to a new program; link() comes next, after
    // any bindAttribLocation. Needs a current GL context (a Renderer instance).
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);
    // Reads both files through FileUtils, then as initWithByteArrays.
    bool initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
    void bindAttribLocation(const std::string& name, unsigned index);
    // Binds the three standard attribute names to 0, 1 and 2.
    void bindPredefinedVertexAttribs();
    bool link();
    // Looks up the built-in uniforms and points the sampler at unit 0.
    void updateUniforms();
    void use();

    int getUniformLocation(const std::string& name) const;  // -1 when absent
    int getAttribLocation(const std::string& name) const;   // -1 when absent
    void setUniformLocationWith1i(int location, int value);
    void setUniformLocationWith1f(int location, float value);
    void setUniformLocationWith2f(int location, float a, float b);
    void setUniformLocationWith4f(int location, float a, float b, float c, float d);
    void setUniformLocationWithMatrix4fv(int location, const float* matrix, unsigned count = 1);

    // Sets u_MVPMatrix when the projection changed since this program last saw it.
    void setUniformsForBuiltins(const float* mvp, std::uint64_t projectionStamp);

    unsigned getProgram() const { return program_; }
    bool isLinked() const { return linked_; }

private:
    bool compile(unsigned* shader, unsigned type, const char* source);
    bool ownsLiveGLObjects() const;

    unsigned program_ = 0;
    unsigned vertShader_ = 0;
    unsigned fragShader_ = 0;
    bool linked_ = false;
    std::uint64_t contextGeneration_ = 0;
    int mvpLocation_ = -1;
    int samplerLocation_ = -1;
    std::uint64_t projectionStamp_ = 0;
    mutable std::unordered_map<std::string, int> uniformCache_;
};

}  // namespace engine
