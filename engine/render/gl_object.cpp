/*
 * Maps each GlKind to the GL call that makes or deletes such a name, so that the GlObject template
 * can stay free of GL headers. Both functions need a current context.
 */
#include "engine/render/gl_object.h"

#include <epoxy/gl.h>

namespace velmora::engine {

// Returns zero for a shader, which an owner treats as holding nothing.
uint32_t GlGenerate(GlKind kind) {
    GLuint name = 0;
    switch (kind) {
        case GlKind::Buffer:
            glGenBuffers(1, &name);
            break;
        case GlKind::VertexArray:
            glGenVertexArrays(1, &name);
            break;
        case GlKind::Texture:
            glGenTextures(1, &name);
            break;
        case GlKind::Framebuffer:
            glGenFramebuffers(1, &name);
            break;
        case GlKind::Renderbuffer:
            glGenRenderbuffers(1, &name);
            break;
        case GlKind::Program:
            name = glCreateProgram();
            break;
        case GlKind::Shader:
            break;  // needs its stage: glCreateShader
    }
    return name;
}

// The name is copied into a GLuint because most of the delete calls take a pointer to an array,
// here of length one. GL itself ignores a zero name.
void GlDelete(GlKind kind, uint32_t name) {
    GLuint n = name;
    switch (kind) {
        case GlKind::Program:
            glDeleteProgram(n);
            break;
        case GlKind::Shader:
            glDeleteShader(n);
            break;
        case GlKind::Buffer:
            glDeleteBuffers(1, &n);
            break;
        case GlKind::VertexArray:
            glDeleteVertexArrays(1, &n);
            break;
        case GlKind::Texture:
            glDeleteTextures(1, &n);
            break;
        case GlKind::Framebuffer:
            glDeleteFramebuffers(1, &n);
            break;
        case GlKind::Renderbuffer:
            glDeleteRenderbuffers(1, &n);
            break;
    }
}

}  // namespace velmora::engine
