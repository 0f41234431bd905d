// Shader compilation. Bodies are written in the common subset of GLSL 330 and GLSL ES 300.
#include "ShaderProgram.h"

namespace engine::render {
namespace {
#ifdef KNOCKABOUT_GLES
// ES 3.0 guarantees high precision in fragment shaders too; positions need it.
constexpr const char* kHeader = "#version 300 es\nprecision highp float;\n";
#else
constexpr const char* kHeader = "#version 330 core\n";
#endif

GLuint compile(GLenum kind, const char* defines, const char* body, std::string& error) {
    const GLuint shader = gl::CreateShader(kind);
    // GLSL wants #version ahead of everything but blanks and comments, so the header leads and the
    // defines come before the body that tests them. With null lengths GL reads each string up to
    // its terminating zero.
    const char* sources[3] = {kHeader, defines, body};
    gl::ShaderSource(shader, 3, sources, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    // Zero-filled, so the message is still a valid string if GL writes nothing into it.
    char log[1024] = {};
    gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    gl::DeleteShader(shader);
    return 0;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) gl::DeleteProgram(program_);
}

bool ShaderProgram::build(const char* vertexBody, const char* fragmentBody, std::string& error,
                          const char* defines) {
    const GLuint vs = compile(GL_VERTEX_SHADER, defines, vertexBody, error);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, defines, fragmentBody, error);
    if (!fs) {
        // The vertex shader has already compiled and no program holds it yet, so it has to be
        // freed here.
        gl::DeleteShader(vs);
        return false;
    }
    program_ = gl::CreateProgram();
    gl::AttachShader(program_, vs);
    gl::AttachShader(program_, fs);
    gl::LinkProgram(program_);
    // GL only marks an attached shader for deletion and frees it with the program, so both can go
    // now, whether or not the link worked.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    gl::GetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    return false;
}

}  // namespace engine::render
