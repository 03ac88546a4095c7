/*
 * Builds a program from two GLSL bodies: each is compiled behind the header that suits the
 * context, then both are linked. A failure at either stage reads the driver's log, deletes the GL
 * objects made so far and throws, so a GlShader that exists has a linked program. Use must come
 * before any uniform is set, because glUniform calls act on the program in use.
 */
#include "engine/platform/gl/GlShader.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// GLSL wants the version line ahead of all other code, so bodies must not bring their own.
constexpr std::string_view DesktopHeader = "#version 330 core\n";
constexpr std::string_view EsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL counts the terminating zero in the length and reports 0 when there is no log; one
    // character at least keeps the buffer a valid empty string.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    // Going through c_str drops the terminating zero from the result.
    return log.c_str();
}

GLuint Compile(GLenum stage, std::string_view header, std::string_view body) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {header.data(), body.data()};
    // Explicit lengths are passed because a string_view need not end in a zero.
    const GLint lengths[] = {static_cast<GLint>(header.size()), static_cast<GLint>(body.size())};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // The log goes with the shader, so it is copied out before the delete.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("{} shader does not compile: {}",
                                             stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                                             log));
    }
    return shader;
}

}  // namespace

GlShader::GlShader(std::string_view vertexBody, std::string_view fragmentBody, bool es) {
    const std::string_view header = es ? EsHeader : DesktopHeader;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, header, vertexBody);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, header, fragmentBody);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the vertex shader is freed by
        // hand.
        glDeleteShader(vertex);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        const std::string log = InfoLog(_program, true);
        glDeleteProgram(_program);
        throw std::runtime_error(fmt::format("shader program does not link: {}", log));
    }
}

GlShader::~GlShader() {
    glDeleteProgram(_program);
}

void GlShader::Use() const {
    glUseProgram(_program);
}

int GlShader::Uniform(const char* name) const {
    // Asks GL by name on each call, so a loop over many draws should look the location up once
    // beforehand.
    return glGetUniformLocation(_program, name);
}

}  // namespace engine
