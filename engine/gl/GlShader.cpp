/*
 * Builds a GL program from two source bodies: each is compiled behind a version line and the
 * defines, then both are linked. A failed step deletes the objects this build created, fills
 * `error` and returns false. A GL context must be current throughout, as even the version line is
 * chosen from it.
 */
#include "engine/gl/GlShader.h"

#include <vector>

namespace engine {
namespace {

const char* VersionLine() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

GLuint Compile(GLenum kind, const char* source, const char* defines, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    // GLSL wants the version directive ahead of other code, so the defines come second. The null
    // lengths below mean zero-terminated strings.
    const char* parts[] = {VersionLine(), defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so an empty log still reads as a valid string.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlShader::~GlShader() {
    if (_program) glDeleteProgram(_program);
}

bool GlShader::Build(const char* vertexSource, const char* fragmentSource, std::string& error,
                     const char* defines) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, defines, error);
    if (!vertex) return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // Still attached, the shaders are only marked for deletion; GL frees them along with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    glGetProgramInfoLog(_program, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    glDeleteProgram(_program);
    // Zeroed so the destructor does not delete it again.
    _program = 0;
    return false;
}

} // namespace engine
