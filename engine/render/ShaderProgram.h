#pragma once
// ShaderProgram: a linked GLSL ES 1.00 program. Vertex inputs are bound to fixed
// slots: a_pos 0, a_uv 1, a_color 2. Needs a current context.
#include <string>
#include <unordered_map>

namespace qm {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; false with the compiler's log in `error` when it fails.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
    void Use() const;
    /// The location of a uniform, -1 when the program has none by that name (cached).
    int Uniform(const std::string& name);
    unsigned Id() const { return id_; }

private:
    unsigned id_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

} // namespace qm
