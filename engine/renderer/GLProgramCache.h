// GLProgramCache: programs by name. The built-in ones (GLProgram::SHADER_NAME_*) are made
// on first request while a GL context exists; programs added by the game stay until
// removed or until the GL context goes (Renderer::destroyInstance purges the cache).
#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class GLProgram;

class GLProgramCache {
public:
    static GLProgramCache* getInstance();

    // The named program, or null (with a log line) when unknown or when there is no GL context.
    GLProgram* getGLProgram(const std::string& name);
    // Retains program under name, replacing (and releasing) any earlier one.
    void addGLProgram(GLProgram* program, const std::string& name);
    void removeGLProgram(const std::string& name);
    // Releases every program (the GL context is going away).
    void purge();

private:
    GLProgramCache() = default;
    GLProgram* makeBuiltIn(const std::string& name);

    std::unordered_map<std::string, GLProgram*> programs_;
};

}  // namespace engine
