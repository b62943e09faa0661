#include "engine/renderer/MultiTextureProgram.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/renderer/GLProgram.h"

namespace engine {

namespace {

// The one-texture program's vertex shader plus the unit, passed through unchanged.
const char* const kVertexSource = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute float a_textureUnit;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
varying mediump float v_textureUnit;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
    v_textureUnit = a_textureUnit;
}
)";

// GLSL ES 1.00 cannot index samplers with a varying, hence branches: a binary search over
// the units, so a fragment passes log2(units) tests, and a driver that skips branches no
// lane takes reads one texture. A quad's vertices name one unit, so its fragments all take
// one path; the thresholds sit between whole numbers, so interpolation rounding cannot
// pick a neighbour.
void appendSelect(std::string& s, int first, int count, const std::string& indent)
{
    if (count == 1) {
        s += indent + "texel = texture2D(u_texture" + std::to_string(first) + ", v_texCoord);\n";
        return;
    }
    const int half = count / 2;
    s += indent + "if (v_textureUnit < " + std::to_string(first + half - 1) + ".5) {\n";
    appendSelect(s, first, half, indent + "    ");
    s += indent + "} else {\n";
    appendSelect(s, first + half, count - half, indent + "    ");
    s += indent + "}\n";
}

std::string fragmentSource(int units)
{
    std::string s =
        "precision mediump float;\n"
        "varying lowp vec4 v_color;\n"
        "varying mediump vec2 v_texCoord;\n"
        "varying mediump float v_textureUnit;\n";
    for (int i = 0; i < units; ++i) s += "uniform sampler2D u_texture" + std::to_string(i) + ";\n";
    s += "void main()\n{\n    mediump vec4 texel;\n";
    appendSelect(s, 0, units, "    ");
    s += "    gl_FragColor = v_color * texel;\n}\n";
    return s;
}

}  // namespace

GLProgram* MultiTextureProgram::create(int units)
{
    if (units < 2 || units > 8) {
        log("MultiTextureProgram: %d texture units is out of range", units);
        return nullptr;
    }
    auto* program = new (std::nothrow) GLProgram();
    if (!program) return nullptr;
    const std::string fragment = fragmentSource(units);
    bool ok = program->initWithByteArrays(kVertexSource, fragment.c_str());
    if (ok) {
        program->bindPredefinedVertexAttribs();
        program->bindAttribLocation(ATTRIBUTE_NAME_TEXTURE_UNIT, VERTEX_ATTRIB_TEXTURE_UNIT);
        ok = program->link();
    }
    if (!ok) {
        log("MultiTextureProgram: the %d-texture program does not build", units);
        program->release();
        return nullptr;
    }
    program->updateUniforms();
    program->use();
    for (int i = 0; i < units; ++i) {
        program->setUniformLocationWith1i(program->getUniformLocation("u_texture" + std::to_string(i)), i);
    }
    program->autorelease();
    return program;
}

}  // namespace engine
