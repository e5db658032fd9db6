#pragma once

#include <epoxy/gl.h>
#include <string>

namespace engine {

/// A linked GL program from one vertex and one fragment source written for both GL 3.3 core and GLES 3.0:
/// the version line (and the GLES precision) is put in front to suit the current context.
class GlShader {
public:
    GlShader() = default;
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;
    ~GlShader();

    /// Compiles and links; false with the compiler's message in `error` when it fails. `defines` (lines
    /// of #define) go after the version line of both sources, for variants of one source.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error,
               const char* defines = "");
    void Use() const { glUseProgram(_program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};

} // namespace engine
