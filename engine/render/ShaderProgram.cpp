/*
 * Turns a vertex and a fragment source into one linked GL program and remembers where its uniforms
 * are. Build sends both sources through Compile and takes over the new program only once it has
 * linked, so a failed rebuild leaves the old program and its cached locations usable. Use and
 * Uniform work on whichever program was built last.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

#include <GLES2/gl2.h>

namespace qm {
namespace {
GLuint Compile(GLenum kind, const char* source, std::string* error)
{
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // GL's length counts the closing NUL: a 10-character log reports 11. With no log it is 0,
        // and the single zeroed byte reads as an empty string.
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

ShaderProgram::~ShaderProgram()
{
    if (id_) glDeleteProgram(id_);
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* error)
{
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Slot bindings take effect at link time, so they must come before glLinkProgram.
    glBindAttribLocation(p, 0, "a_pos");
    glBindAttribLocation(p, 1, "a_uv");
    glBindAttribLocation(p, 2, "a_color");
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        *error = std::string("link: ") + log.data();
        glDeleteProgram(p);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = p;
    // Cached locations belong to the replaced program and may differ in the new one.
    uniforms_.clear();
    return true;
}

void ShaderProgram::Use() const { glUseProgram(id_); }

int ShaderProgram::Uniform(const std::string& name)
{
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const int loc = glGetUniformLocation(id_, name.c_str());
    uniforms_.emplace(name, loc);
    return loc;
}

} // namespace qm
