/*
 * Compiles a vertex and a fragment shader, links them and keeps the resulting program. Each
 * failing step releases what it created and returns the driver's log, prefixed with the program's
 * name and the stage.
 */
#include "platform/render/gl/gl_program.hpp"

#include <vector>

namespace manja::render::gl {
namespace {

std::string shader_log(GLuint shader) {
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    // At least one byte, so that an empty log still yields a terminated string.
    std::vector<char> text(std::size_t(len > 0 ? len : 1), '\0');
    glGetShaderInfoLog(shader, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, which is never a valid shader name, and leaves the log in error.
GLuint compile(GLenum kind, const char* source, std::string& error) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = shader_log(s);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

bool Program::build(std::string_view name, const char* vertex, const char* fragment,
                    std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + error;
        return false;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + error;
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Shaders still attached are only marked for deletion and go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> text(std::size_t(len > 0 ? len : 1), '\0');
        glGetProgramInfoLog(p, GLsizei(text.size()), nullptr, text.data());
        glDeleteProgram(p);
        error = std::string(name) + " link: " + text.data();
        return false;
    }
    // The old program is replaced only after a successful link, so a failed rebuild leaves it
    // usable.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    return true;
}

}  // namespace manja::render::gl
