/*
 * Turns vertex and fragment source into a linked GL program and sets its uniforms. The order
 * matters: init compiles and attaches, the attribute names are bound, link() makes those bindings
 * take effect, and updateUniforms() then asks for locations, which exist only after a link. Both
 * create functions run this chain and stop at the first step that fails. Program switches go
 * through Renderer::useProgram. The GL ids belong to the context generation noted at init, and the
 * destructor deletes them only while that generation is current.
 */
#include "engine/renderer/GLProgram.h"

#include <vector>

#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"

namespace engine {

namespace {

std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in the length, so 1 also means an empty log.
    if (length <= 1) return std::string();
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

}  // namespace

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource)
{
    // The callback's result decides between the finished program and null. Binding must sit
    // between init and link, since glBindAttribLocation has no effect on a program until its next
    // link.
    return finishCreate(new (std::nothrow) GLProgram(), [&](GLProgram* p) {
        if (!p->initWithByteArrays(vertexSource, fragmentSource)) return false;
        p->bindPredefinedVertexAttribs();
        if (!p->link()) return false;
        p->updateUniforms();
        return true;
    });
}

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile)
{
    return finishCreate(new (std::nothrow) GLProgram(), [&](GLProgram* p) {
        if (!p->initWithFilenames(vertexFile, fragmentFile)) return false;
        p->bindPredefinedVertexAttribs();
        if (!p->link()) return false;
        p->updateUniforms();
        return true;
    });
}

GLProgram::~GLProgram()
{
    // After a context loss the same numbers may name objects of the new context, so deleting them
    // here could destroy something unrelated.
    if (!ownsLiveGLObjects()) return;
    if (vertShader_) glDeleteShader(vertShader_);
    if (fragShader_) glDeleteShader(fragShader_);
    if (program_) {
        // GL may hand a freed number to a later program, so the renderer is told that this one is
        // gone before it is deleted.
        Renderer::getInstance()->forgetProgram(program_);
        glDeleteProgram(program_);
    }
}

bool GLProgram::ownsLiveGLObjects() const
{
    return program_ != 0 && Renderer::getInstance() &&
           contextGeneration_ == Renderer::getContextGeneration();
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource)
{
    if (!Renderer::getInstance()) {
        log("GLProgram: no GL context");
        return false;
    }
    if (!vertexSource || !fragmentSource) {
        log("GLProgram: missing shader source");
        return false;
    }
    // Noted before the first GL object is made, so the destructor can tell which context the ids
    // came from.
    contextGeneration_ = Renderer::getContextGeneration();
    program_ = glCreateProgram();
    // A failed compile leaves the ids made so far in the members. The destructor deletes them if
    // program_ is nonzero and the context is still the same.
    if (!compile(&vertShader_, GL_VERTEX_SHADER, vertexSource)) return false;
    if (!compile(&fragShader_, GL_FRAGMENT_SHADER, fragmentSource)) return false;
    glAttachShader(program_, vertShader_);
    glAttachShader(program_, fragShader_);
    return true;
}

bool GLProgram::initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile)
{
    FileUtils* files = FileUtils::getInstance();
    std::string vertex = files->getStringFromFile(vertexFile);
    std::string fragment = files->getStringFromFile(fragmentFile);
    // An empty file counts as unreadable, because getStringFromFile's result is judged by
    // emptiness alone.
    if (vertex.empty() || fragment.empty()) {
        log("GLProgram: cannot read shader files %s, %s", vertexFile.c_str(), fragmentFile.c_str());
        return false;
    }
    return initWithByteArrays(vertex.c_str(), fragment.c_str());
}

bool GLProgram::compile(unsigned* shader, unsigned type, const char* source)
{
    *shader = glCreateShader(type);
    // The null length array tells GL that the source ends at its zero byte.
    glShaderSource(*shader, 1, &source, nullptr);
    glCompileShader(*shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("GLProgram: %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
            infoLog(*shader, false).c_str());
        return false;
    }
    return true;
}

// Takes effect at the next link(); on a program that is already linked the old index stays in use
// until then.
void GLProgram::bindAttribLocation(const std::string& name, unsigned index)
{
    if (program_) glBindAttribLocation(program_, index, name.c_str());
}

void GLProgram::bindPredefinedVertexAttribs()
{
    bindAttribLocation(ATTRIBUTE_NAME_POSITION, VERTEX_ATTRIB_POSITION);
    bindAttribLocation(ATTRIBUTE_NAME_COLOR, VERTEX_ATTRIB_COLOR);
    bindAttribLocation(ATTRIBUTE_NAME_TEX_COORD, VERTEX_ATTRIB_TEX_COORD);
}

bool GLProgram::link()
{
    if (!program_) return false;
    glLinkProgram(program_);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    // Overwritten on each link, so a failed relink also turns off use(), the lookups and
    // updateUniforms().
    linked_ = ok == GL_TRUE;
    if (!linked_) log("GLProgram: link failed: %s", infoLog(program_, true).c_str());
    // A link may assign new locations, so remembered ones are dropped. mvpLocation_ and
    // samplerLocation_ are refreshed by updateUniforms(), which must therefore follow every link.
    uniformCache_.clear();
    return linked_;
}

void GLProgram::updateUniforms()
{
    if (!linked_) return;
    mvpLocation_ = getUniformLocation(UNIFORM_NAME_MVP_MATRIX);
    samplerLocation_ = getUniformLocation(UNIFORM_NAME_SAMPLER0);
    // Linking resets uniforms to zero, so the stamp is cleared to let the next matrix through.
    projectionStamp_ = 0;
    if (samplerLocation_ >= 0) {
        // glUniform calls act on the current program, so this one must be made current before the
        // sampler is set.
        use();
        glUniform1i(samplerLocation_, 0);
    }
}

void GLProgram::use()
{
    if (!linked_) return;
    if (Renderer* renderer = Renderer::getInstance()) renderer->useProgram(program_);
}

int GLProgram::getUniformLocation(const std::string& name) const
{
    if (!linked_) return -1;
    auto it = uniformCache_.find(name);
    if (it != uniformCache_.end()) return it->second;
    int location = glGetUniformLocation(program_, name.c_str());
    // A missing name is stored as -1 too, so GL is asked once per name between links. Location 0
    // is valid, which is why the setters test for negative values.
    uniformCache_.emplace(name, location);
    return location;
}

int GLProgram::getAttribLocation(const std::string& name) const
{
    return linked_ ? glGetAttribLocation(program_, name.c_str()) : -1;
}

// The setters act on this program: use() first, so a caller cannot set another's uniform.
void GLProgram::setUniformLocationWith1i(int location, int value)
{
    if (location < 0) return;
    use();
    glUniform1i(location, value);
}

void GLProgram::setUniformLocationWith1f(int location, float value)
{
    if (location < 0) return;
    use();
    glUniform1f(location, value);
}

void GLProgram::setUniformLocationWith2f(int location, float a, float b)
{
    if (location < 0) return;
    use();
    glUniform2f(location, a, b);
}

void GLProgram::setUniformLocationWith4f(int location, float a, float b, float c, float d)
{
    if (location < 0) return;
    use();
    glUniform4f(location, a, b, c, d);
}

void GLProgram::setUniformLocationWithMatrix4fv(int location, const float* matrix, unsigned count)
{
    if (location < 0 || !matrix) return;
    use();
    // Reads count * 16 floats in column-major order; OpenGL ES 2.0 requires the transpose argument
    // to be GL_FALSE.
    glUniformMatrix4fv(location, static_cast<GLsizei>(count), GL_FALSE, matrix);
}

void GLProgram::setUniformsForBuiltins(const float* mvp, std::uint64_t projectionStamp)
{
    // Equal stamps skip the upload, so a changed matrix needs a new stamp. 0 is the cleared state:
    // a call with 0 straight after updateUniforms() uploads nothing, while 1 does.
    if (mvpLocation_ < 0 || projectionStamp == projectionStamp_) return;
    projectionStamp_ = projectionStamp;
    // There is no use() here, unlike in the setters: the caller must already have made this
    // program current.
    glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, mvp);
}

}  // namespace engine
