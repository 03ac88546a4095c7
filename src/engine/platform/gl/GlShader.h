#pragma once

#include <string_view>

namespace engine {

// A linked GLSL program. Bodies are written in the subset that GLSL 3.30 core and GLSL ES 3.00
// share; the version line (and the ES precision line) is put in front to suit the context.
class GlShader final {
public:
    // Throws std::runtime_error with the compiler's or linker's log.
    GlShader(std::string_view vertexBody, std::string_view fragmentBody, bool es);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    void Use() const;
    // -1, which GL ignores, for a uniform the compiler left out.
    int Uniform(const char* name) const;

private:
    unsigned _program = 0;
};

}  // namespace engine
