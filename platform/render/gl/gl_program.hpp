#pragma once
// A linked GLSL program with its uniform locations looked up once.

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace manja::render::gl {

class Program {
  public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False with `error` holding the compiler's or linker's log.
    bool build(std::string_view name, const char* vertex, const char* fragment, std::string& error);
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void use() const { glUseProgram(id_); }

  private:
    GLuint id_ = 0;
};

}  // namespace manja::render::gl
