/*
 * Keeps one retained reference per name and builds the built-in programs from the sources below
 * when they are first asked for. A lookup that misses goes through makeBuiltIn() and, on success,
 * addGLProgram(), so later requests find the same object. Failures are not stored, and the next
 * request tries again.
 */
#include "engine/renderer/GLProgramCache.h"

#include "engine/base/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"

namespace engine {

namespace {

// The names in these sources must match the ATTRIBUTE_NAME_* and UNIFORM_NAME_* constants, by
// which GLProgram binds and looks them up.
const char* const kPositionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kPositionTextureColorFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

const char* const kPositionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
}
)";

const char* const kPositionColorFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
void main()
{
    gl_FragColor = v_color;
}
)";

}  // namespace

GLProgramCache* GLProgramCache::getInstance()
{
    static GLProgramCache instance;
    return &instance;
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name)
{
    auto it = programs_.find(name);
    // The caller gets a borrowed pointer and must retain it to keep it past a removal or purge.
    if (it != programs_.end()) return it->second;
    GLProgram* program = makeBuiltIn(name);
    if (!program) {
        log("GLProgramCache: no program named %s", name.c_str());
        return nullptr;
    }
    addGLProgram(program, name);
    return program;
}

GLProgram* GLProgramCache::makeBuiltIn(const std::string& name)
{
    if (!Renderer::getInstance()) return nullptr;
    if (name == GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP) {
        // Goes back through the cache, so one program ends up under both names with a reference
        // for each. Removing one name leaves the other working.
        return getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    }
    if (name == GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR) {
        return GLProgram::createWithByteArrays(kPositionTextureColorVert, kPositionTextureColorFrag);
    }
    if (name == GLProgram::SHADER_NAME_POSITION_COLOR) {
        return GLProgram::createWithByteArrays(kPositionColorVert, kPositionColorFrag);
    }
    return nullptr;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name)
{
    if (!program) return;
    // A new name starts with a null slot, so adding and replacing take the same path.
    GLProgram*& slot = programs_[name];
    assignRetained(slot, program);
}

void GLProgramCache::removeGLProgram(const std::string& name)
{
    auto it = programs_.find(name);
    if (it == programs_.end()) return;
    it->second->release();
    programs_.erase(it);
}

void GLProgramCache::purge()
{
    // The map is emptied before the releases, so code run by a destructor finds no entry that is
    // about to be released.
    auto programs = std::move(programs_);
    programs_.clear();
    for (auto& entry : programs) entry.second->release();
}

}  // namespace engine
