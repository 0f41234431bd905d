// A linked GL program built from the renderer's shader sources, with the version line for the build
// (OpenGL 3.3 core, or OpenGL ES 3.0 for phones) put in front.
#pragma once

#include <string>

#include "Gl.h"

namespace engine::render {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links, with `defines` (lines of "#define ...") after the version line; false, with
    /// `error` set, on failure.
    bool build(const char* vertexBody, const char* fragmentBody, std::string& error,
               const char* defines = "");
    /// Makes it the current program.
    void use() const { gl::UseProgram(program_); }
    /// A uniform's location (-1 when the linker dropped it).
    [[nodiscard]] GLint uniform(const char* name) const { return gl::GetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace engine::render
