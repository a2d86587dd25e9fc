/*
 * Builds a GPU program from two source strings: each stage is compiled on its own, then both are
 * attached and linked. The first step that fails writes `error` and returns an empty handle, so
 * later steps never run on a broken stage. Owning handles hold the GL objects, which is why the
 * early returns need no delete calls.
 */
#include "engine/render/gl_program.h"

#include <epoxy/gl.h>

namespace velmora::engine {
namespace {

GlShader Compile(GLenum stage, const std::string& source, std::string& error) {
    GlShader shader(glCreateShader(stage));
    const char* text = source.c_str();
    // A null length array tells GL to read the string up to its terminating zero.
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    GLint ok = 0;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        // One byte is held back and the buffer starts zeroed, so `log` stays a terminated string
        // even when the driver writes nothing.
        glGetShaderInfoLog(shader.get(), sizeof log - 1, nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + log;
        return {};
    }
    return shader;
}

}  // namespace

// `error` is left untouched on success; test the returned handle, not the text.
GlProgram LinkGlProgram(const std::string& vertexSource, const std::string& fragmentSource,
                        std::string& error) {
    GlShader vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return {};
    GlShader fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) return {};
    GlProgram program(glCreateProgram());
    glAttachShader(program.get(), vertex.get());
    glAttachShader(program.get(), fragment.get());
    glLinkProgram(program.get());
    // The program keeps what it linked; the stages can go now.
    glDetachShader(program.get(), vertex.get());
    glDetachShader(program.get(), fragment.get());
    GLint ok = 0;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program.get(), sizeof log - 1, nullptr, log);
        error = std::string("shaders do not link: ") + log;
        return {};
    }
    return program;
}

}  // namespace velmora::engine
