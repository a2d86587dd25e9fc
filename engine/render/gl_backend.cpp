/*
 * Draws the scene, the sky and the UI with GL and reads pictures back. Initialise links three
 * programs and builds the vertex streams and a white texture, so it has to succeed before any
 * drawing. In a frame, BeginFrame deletes the queued names, then BindTarget chooses a framebuffer
 * and remembers it with its size; Clear, the draws and ReadPixels lean on what it left. Textures
 * are uploaded when they are bound, and render targets get their GL objects on first use.
 * Everything but the two Queue functions and Abandon needs the context current.
 */
#include "engine/render/gl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/render/camera_view.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_stats.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/render/ui_draw_list.h"

namespace velmora::engine {
namespace {

// Indices into Program::uniforms for the scene program. The order must match kSceneNames entry by
// entry, since Link pairs the two by position; the 14 entries must also stay within the 20 slots
// of that array.
enum SceneUniform {
    kView,
    kProjection,
    kBend,
    kColor,
    kTexture,
    kUseTexture,
    kFlipV,
    kLit,
    kLightDirection,
    kLightColor,
    kAmbient,
    kFog,
    kFogColor,
    kFogRange,
    kSceneUniformCount
};
// Nothing checks the length against the enum, so a new uniform needs its name here at the same
// position.
const char* const kSceneNames[] = {
    "uView", "uProjection",     "uBend",       "uColor",   "uTexture", "uUseTexture", "uFlipV",
    "uLit",  "uLightDirection", "uLightColor", "uAmbient", "uFog",     "uFogColor",   "uFogRange"};
// The same pairing as above, with kSkyNames.
enum SkyUniform {
    kSkyViewRotation,
    kSkyProjection,
    kSkyTop,
    kSkyHorizon,
    kSkyGround,
    kSkyRotation,
    kSkyCount
};
const char* const kSkyNames[] = {"uViewRotation", "uProjection", "uTop",
                                 "uHorizon",      "uGround",     "uRotation"};
// The same pairing again, with kUiNames on the next line.
enum UiUniform { kUiTargetSize, kUiTexture, kUiUseTexture, kUiAlphaOnly, kUiFlipV, kUiCount };
const char* const kUiNames[] = {"uTargetSize", "uTexture", "uUseTexture", "uAlphaOnly", "uFlipV"};

// A texture may be dropped on any thread (a decoded download no one took);
// its GPU copy is freed on the render thread at the next frame.
struct PendingReleases {
    // Guards the three lists: the Queue functions add to them from other threads while BeginFrame
    // empties them.
    std::mutex mutex;
    std::vector<GLuint> textures, framebuffers, renderbuffers;
};
// The one shared instance, made on first use. The language makes that first call thread-safe, so
// callers lock only the mutex inside.
PendingReleases& Pending() {
    // Never destroyed: textures held by other statics (the glyph atlas) may
    // queue their release while the program exits.
    static auto* pending = new PendingReleases;
    return *pending;
}

// Describes attributes 0 to 2 (position, uv, colour) to the bound vertex array. Each pointer call
// also records the buffer bound to GL_ARRAY_BUFFER at that moment, so both must be bound
// beforehand. UI positions have two components, scene positions three.
void SetVertexLayout(bool ui) {
    const GLsizei stride = ui ? GLsizei(sizeof(UiVertex)) : GLsizei(sizeof(DrawVertex));
    if (ui) {
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        // GL_TRUE normalises the bytes, so a colour byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, color)));
    } else {
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(DrawVertex, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(DrawVertex, uv)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(DrawVertex, color)));
    }
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
}

// Sets blending and depth writes together. Blended surfaces still test depth but do not write it,
// so they cannot hide something blended that is drawn after them.
void ApplyBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage adds up in the target: 0.5 drawn over 0.5
            // gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds light to the colour and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

}  // namespace

// Makes no GL call; the objects come with Initialise or SetScreenSize.
GlBackend::GlBackend(bool gles, bool offscreenScreen) : gles_(gles), offscreen_(offscreenScreen) {}

GlBackend::~GlBackend() = default;

// Release() sets each owner's name to zero, so the destructors that run later find nothing to
// delete. A new GL member has to be added here too, or its destructor would call GL without a
// context.
void GlBackend::Abandon() {
    for (Program* p : {&scene_, &sky_, &ui_}) (void)p->id.Release();
    for (VertexStream* s : {&sceneStream_, &uiStream_, &skyStream_}) {
        (void)s->vao.Release();
        (void)s->vertices.Release();
        (void)s->indices.Release();
    }
    (void)whiteTexture_.Release();
    (void)screenFramebuffer_.Release();
    (void)screenColor_.Release();
    (void)screenDepth_.Release();
}

// Makes no GL call, so it works on any thread. Zero means the texture never reached the GPU and is
// skipped.
void GlBackend::QueueTextureRelease(uint32_t handle) {
    std::lock_guard lock(Pending().mutex);
    if (handle) Pending().textures.push_back(handle);
}

// Each part may be zero on its own. The colour attachment is a texture, so it joins the texture
// list.
void GlBackend::QueueTargetRelease(uint32_t framebuffer, uint32_t depth, uint32_t color) {
    std::lock_guard lock(Pending().mutex);
    if (framebuffer) Pending().framebuffers.push_back(framebuffer);
    if (depth) Pending().renderbuffers.push_back(depth);
    if (color) Pending().textures.push_back(color);
}

// Builds one program and looks up its uniforms, storing the location of names[i] in uniforms[i]. A
// name the linked program does not use gets -1, which the glUniform calls ignore. On failure the
// locations stay untouched.
bool GlBackend::Link(Program& program, const char* vertex, const char* fragment,
                     const char* const* names, int count, std::string& error) {
    // The prelude goes in front of both stages, which lets one shader source serve desktop GL and
    // ES.
    const std::string prelude = gl_shaders::Prelude(gles_);
    program.id = LinkGlProgram(prelude + vertex, prelude + fragment, error);
    if (!program.id) return false;
    for (int i = 0; i < count; ++i)
        program.uniforms[i] = glGetUniformLocation(program.id.get(), names[i]);
    return true;
}

bool GlBackend::Initialise(std::string& error) {
    // The chain stops at the first program that fails, so `error` describes that one.
    if (!Link(scene_, gl_shaders::kSceneVertex, gl_shaders::kSceneFragment, kSceneNames,
              kSceneUniformCount, error) ||
        !Link(sky_, gl_shaders::kSkyVertex, gl_shaders::kSkyFragment, kSkyNames, kSkyCount,
              error) ||
        !Link(ui_, gl_shaders::kUiVertex, gl_shaders::kUiFragment, kUiNames, kUiCount, error))
        return false;

    // A vertex array remembers its index buffer; the vertex buffer stays
    // bound for the data uploads that follow.
    auto makeStream = [](VertexStream& stream, bool ui) {
        stream.vao = GlVertexArray::Generate();
        stream.vertices = GlBuffer::Generate();
        stream.indices = GlBuffer::Generate();
        glBindVertexArray(stream.vao.get());
        glBindBuffer(GL_ARRAY_BUFFER, stream.vertices.get());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream.indices.get());
        // Has to follow the binds above, because the layout is recorded in this vertex array with
        // this vertex buffer.
        SetVertexLayout(ui);
    };
    makeStream(sceneStream_, false);
    makeStream(uiStream_, true);

    // The sky is a sphere of radius 1 whose mesh is converted to DrawVertex, so it can share the
    // scene's layout.
    MeshPtr dome = MeshFactory::Sphere(1.0f, 24);
    std::vector<DrawVertex> domeVertices;
    for (const MeshVertex& v : dome->vertices) domeVertices.push_back({v.position, v.uv, v.color});
    // Made last on purpose: its buffers are still bound, and the two uploads below go to whatever
    // is bound.
    makeStream(skyStream_, false);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(domeVertices.size() * sizeof(DrawVertex)),
                 domeVertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(dome->indices.size() * sizeof(uint32_t)),
                 dome->indices.data(), GL_STATIC_DRAW);
    skyIndexCount_ = uint32_t(dome->indices.size());
    // Unbinds the sky's vertex array, so a later index buffer bind cannot replace the one it
    // remembers.
    glBindVertexArray(0);

    // A single white texel stands in wherever a draw has no usable texture, so unit 0 always has
    // something valid to sample.
    const uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = GlTexture::Generate();
    glBindTexture(GL_TEXTURE_2D, whiteTexture_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Rows have no padding, in uploads and in read-backs. BindTexture's size check and ReadPixels'
    // stride count on this.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Without an earlier SetScreenSize this allocates the default 480 by 800.
    ResizeScreen();
    if (offscreen_) {
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_.get());
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            error = "the off-screen framebuffer is incomplete";
            return false;
        }
    }
    // GL keeps an error until it is asked for, so this one check covers the calls above that did
    // not report for themselves.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up";
        return false;
    }
    return true;
}

// Raises each side to at least 1, so a minimised window of 0 by 600 becomes 1 by 600. With an
// off-screen screen this may allocate, so the context must be current.
void GlBackend::SetScreenSize(glm::ivec2 size) {
    screenSize_ = glm::max(size, glm::ivec2(1));
    ResizeScreen();
}

// Does nothing when drawing to a window, or when the buffers already have the wanted size.
void GlBackend::ResizeScreen() {
    if (!offscreen_ || screenBuffersSize_ == screenSize_) return;
    // The names are made once and only their storage changes on a resize, so a screen framebuffer
    // remembered in boundFramebuffer_ stays valid.
    if (!screenFramebuffer_) {
        screenFramebuffer_ = GlFramebuffer::Generate();
        screenColor_ = GlRenderbuffer::Generate();
        screenDepth_ = GlRenderbuffer::Generate();
    }
    glBindRenderbuffer(GL_RENDERBUFFER, screenColor_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, screenSize_.x, screenSize_.y);
    glBindRenderbuffer(GL_RENDERBUFFER, screenDepth_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, screenSize_.x, screenSize_.y);
    // The screen framebuffer remains bound afterwards; call BindTarget before drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              screenColor_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              screenDepth_.get());
    screenBuffersSize_ = screenSize_;
}

// Call it on the render thread with the context current. The lock is held through the deletes, so
// a name queued meanwhile waits for the next frame instead of being lost in the clears.
void GlBackend::BeginFrame() {
    PendingReleases& p = Pending();
    std::lock_guard lock(p.mutex);
    if (!p.textures.empty()) glDeleteTextures(GLsizei(p.textures.size()), p.textures.data());
    if (!p.framebuffers.empty())
        glDeleteFramebuffers(GLsizei(p.framebuffers.size()), p.framebuffers.data());
    if (!p.renderbuffers.empty())
        glDeleteRenderbuffers(GLsizei(p.renderbuffers.size()), p.renderbuffers.data());
    p.textures.clear();
    p.framebuffers.clear();
    p.renderbuffers.clear();
}

// Gives a render target its colour texture, depth buffer and framebuffer on first use. A non-zero
// framebuffer marks it as done, so the size is fixed from then on. It leaves the new framebuffer
// bound, and both callers bind their own choice afterwards.
void GlBackend::EnsureTarget(RenderTexture& target) {
    if (target.framebuffer) return;
    GLuint color = 0, depth = 0, framebuffer = 0;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width(), target.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.width(), target.height());
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    // From here the names live in the target and its texture as plain numbers, not in an owner of
    // this class, so dropping the backend does not delete them.
    target.framebuffer = framebuffer;
    target.depthBuffer = depth;
    target.texture()->gpuHandle = color;
    target.texture()->gpuVersion = target.texture()->version();
    // A fresh target reads as transparent black, not as driver garbage.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::BindTarget(RenderTexture* target, glm::ivec4 viewport) {
    if (target) {
        EnsureTarget(*target);
        boundFramebuffer_ = target->framebuffer;
        boundSize_ = {target->width(), target->height()};
    } else {
        boundFramebuffer_ = offscreen_ ? screenFramebuffer_.get() : 0;
        // DrawUi needs this height to turn its clip rectangles over.
        boundSize_ = screenSize_;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, boundFramebuffer_);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    // Only stores the box. The scissor test stays as it was until Clear or DrawUi switches it on.
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
}

// Clears just the box that BindTarget stored, because glClear respects the scissor and not the
// viewport. DrawUi may move that box, so bind the target again before clearing after UI.
void GlBackend::Clear(bool color, const glm::vec4& clearColor, bool depth) {
    if (!color && !depth) return;
    glEnable(GL_SCISSOR_TEST);
    // The write masks apply to glClear as well, and DrawSky leaves depth writes off; without this
    // line the depth clear could do nothing.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    // glClearDepthf is core only from desktop GL 4.1.
    if (gles_)
        glClearDepthf(1.0f);
    else
        glClearDepth(1.0);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);
}

// Binds a texture to unit 0, the unit the sampler uniforms are set to, and uploads its pixels
// first when they have changed. Null or unusable textures become the white one.
void GlBackend::BindTexture(const Texture* texture) {
    glActiveTexture(GL_TEXTURE0);
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, whiteTexture_.get());
        return;
    }
    // The draw lists hold const textures, but the GPU name and the uploaded version are kept in
    // the texture itself.
    auto* t = const_cast<Texture*>(texture);
    // Such a texture gets no upload and keeps its own filter and wrap settings. Until it has a
    // handle it shows as white.
    if (t->gpuOwned) {
        glBindTexture(GL_TEXTURE_2D, t->gpuHandle ? t->gpuHandle : whiteTexture_.get());
        return;
    }
    // glTexImage2D reads width * height * 4 bytes whatever the vector holds, so the size must
    // match exactly: 16 bytes for a 2 by 2 picture.
    const bool valid = t->width() > 0 && t->height() > 0 &&
                       t->pixels().size() == size_t(t->width()) * size_t(t->height()) * 4;
    if (!valid) {
        glBindTexture(GL_TEXTURE_2D, whiteTexture_.get());
        return;
    }
    if (!t->gpuHandle) {
        GLuint handle = 0;
        glGenTextures(1, &handle);
        t->gpuHandle = handle;
        t->gpuVersion = 0;
    }
    glBindTexture(GL_TEXTURE_2D, t->gpuHandle);
    // Uploads only when the version differs from the one last sent. The whole image is specified
    // anew, so its size may change as well.
    if (t->gpuVersion != t->version()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, t->pixels().data());
        t->gpuVersion = t->version();
    }
    // Parameters are cheap; set them every bind so flag changes take effect.
    const GLint filter = t->filterLinear ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Draws the dome around the camera without writing depth. It changes the blend, cull and depth
// state and leaves it changed; the other draws set what they need.
void GlBackend::DrawSky(const Material& sky, const CameraView& view, RenderStats& stats) {
    glUseProgram(sky_.id.get());
    glBindVertexArray(skyStream_.vao.get());
    // Keeping only the 3 by 3 part drops the camera's position, so the sky turns with the view but
    // never comes nearer.
    const glm::mat4 rotation(glm::mat3(view.view));
    glUniformMatrix4fv(sky_.uniforms[kSkyViewRotation], 1, GL_FALSE, &rotation[0][0]);
    glUniformMatrix4fv(sky_.uniforms[kSkyProjection], 1, GL_FALSE, &view.projection[0][0]);
    const glm::vec4 top = sky.GetColor("_TopColor", {0.25f, 0.5f, 0.9f, 1});
    const glm::vec4 horizon = sky.GetColor("_HorizonColor", {0.8f, 0.9f, 1.0f, 1});
    const glm::vec4 ground = sky.GetColor("_GroundColor", {0.5f, 0.55f, 0.6f, 1});
    glUniform4fv(sky_.uniforms[kSkyTop], 1, &top[0]);
    glUniform4fv(sky_.uniforms[kSkyHorizon], 1, &horizon[0]);
    glUniform4fv(sky_.uniforms[kSkyGround], 1, &ground[0]);
    glUniform1f(sky_.uniforms[kSkyRotation], sky.GetFloat("_Rotation", 0.0f));
    glDisable(GL_BLEND);
    // The camera is inside the sphere, so culling by facing could remove the very side it sees.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal also accepts a depth equal to the cleared 1.0.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDrawElements(GL_TRIANGLES, GLsizei(skyIndexCount_), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += skyIndexCount_ / 3;
}

// Joins all batches into one vertex and one index buffer, uploads them once, then issues one draw
// per batch in the order given. That order matters for blended materials, and it is not changed
// here.
void GlBackend::DrawBatches(std::span<DrawBatch* const> batches, const CameraView& view,
                            RenderStats& stats) {
    if (batches.empty()) return;
    stagingVertices_.clear();
    stagingIndices_.clear();
    for (const DrawBatch* batch : batches) {
        // Indices in a batch start from zero, so they are shifted by the vertices already copied:
        // after a batch of 4 vertices, the next one's index 0 becomes 4.
        const uint32_t base = uint32_t(stagingVertices_.size());
        stagingVertices_.insert(stagingVertices_.end(), batch->vertices.begin(),
                                batch->vertices.end());
        for (uint32_t index : batch->indices) stagingIndices_.push_back(base + index);
    }
    // The vertex array brings its index buffer along, but the GL_ARRAY_BUFFER binding is not part
    // of it and has to be set for the upload.
    glBindVertexArray(sceneStream_.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, sceneStream_.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stagingVertices_.size() * sizeof(DrawVertex)),
                 stagingVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(stagingIndices_.size() * sizeof(uint32_t)),
                 stagingIndices_.data(), GL_STREAM_DRAW);

    glUseProgram(scene_.id.get());
    const int* u = scene_.uniforms;
    glUniformMatrix4fv(u[kView], 1, GL_FALSE, &view.view[0][0]);
    glUniformMatrix4fv(u[kProjection], 1, GL_FALSE, &view.projection[0][0]);
    // The light is turned into view space with the rotation part of the view alone. The direction
    // must not be zero, or normalising divides by zero.
    const glm::vec3 light = glm::normalize(glm::mat3(view.view) * RenderSettings::lightDirection);
    glUniform3fv(u[kLightDirection], 1, &light[0]);
    glUniform3fv(u[kLightColor], 1, &RenderSettings::lightColor[0]);
    glUniform3fv(u[kAmbient], 1, &RenderSettings::ambientColor[0]);
    glUniform4fv(u[kFogColor], 1, &RenderSettings::fogColor[0]);
    glUniform2f(u[kFogRange], RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
    glUniform1i(u[kTexture], 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    // Counted in indices, while the draw call wants bytes: after a batch of 6 indices the next
    // starts at byte 24. It has to advance by the same counts the copy loop used.
    size_t offset = 0;
    for (const DrawBatch* batch : batches) {
        const Material& m = *batch->material;
        ApplyBlend(m.blend);
        if (m.cullBack)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        // A material that opts out gets a zero bend, which also replaces the value left by the
        // batch before.
        const glm::vec4 bend = m.bend ? view.bend : glm::vec4(0.0f);
        glUniform4fv(u[kBend], 1, &bend[0]);
        glUniform4fv(u[kColor], 1, &m.color[0]);
        glUniform1i(u[kLit], m.shader == MaterialShader::Lit ? 1 : 0);
        // 0 is no fog, 1 is fog, and 2 is fog on an additive material. Both the global switch and
        // the material's own must be on.
        glUniform1i(u[kFog],
                    RenderSettings::fog && m.fog ? (m.blend == BlendMode::Additive ? 2 : 1) : 0);
        glUniform1i(u[kUseTexture], batch->texture ? 1 : 0);
        // Uploaded pictures start with their top row, whereas rendered ones start at the bottom,
        // so GPU-owned textures are marked for flipping.
        glUniform1i(u[kFlipV], batch->texture && batch->texture->gpuOwned ? 1 : 0);
        BindTexture(batch->texture);
        glDrawElements(GL_TRIANGLES, GLsizei(batch->indices.size()), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(offset * sizeof(uint32_t)));
        offset += batch->indices.size();
        ++stats.drawCalls;
        stats.triangles += uint32_t(batch->indices.size() / 3);
    }
    // The last batch may have left depth writes off and blending on. Culling stays as that batch
    // set it.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlBackend::DrawUi(const UiDrawList& list, glm::ivec2 targetSize, RenderStats& stats) {
    if (list.commands.empty() || list.vertices.empty()) return;
    // Commands in order, each run of the same texture, clip and mode as one
    // draw: their index ranges are copied next to each other first.
    uiIndices_.clear();
    // Indices at or beyond this count are left out below, since they would make the GPU read past
    // the vertex buffer.
    const uint32_t vertexCount = uint32_t(list.vertices.size());
    glBindVertexArray(uiStream_.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, uiStream_.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    // A member reused between calls to save allocations. Its command pointers lead into `list` and
    // are good only during this call.
    std::vector<UiRun>& draws = uiRuns_;
    draws.clear();
    for (const UiDrawCommand& command : list.commands) {
        const size_t start = uiIndices_.size();
        // Keeps a command inside the index list: first index 90 with count 30 in a list of 100
        // ends at 100. The sum is made in size_t so that it cannot wrap at 32 bits.
        const size_t end =
            std::min<size_t>(size_t(command.firstIndex) + command.indexCount, list.indices.size());
        for (size_t i = command.firstIndex; i < end; ++i)
            if (list.indices[i] < vertexCount) uiIndices_.push_back(list.indices[i]);
        // Rounds down to whole triangles, so 10 copied indices become 9 and the resize drops the
        // last one.
        const size_t added = (uiIndices_.size() - start) / 3 * 3;
        uiIndices_.resize(start + added);
        // An empty command leaves no trace, so the runs on either side of it can still merge.
        if (!added) continue;
        if (!draws.empty()) {
            const UiDrawCommand& last = *draws.back().command;
            if (last.texture == command.texture && last.clip == command.clip &&
                last.alphaOnlyTexture == command.alphaOnlyTexture) {
                // Growing the count is enough, because the new indices directly follow those of
                // this run.
                draws.back().count += added;
                continue;
            }
        }
        draws.push_back({&command, start, added});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(uiIndices_.size() * sizeof(uint32_t)),
                 uiIndices_.data(), GL_STREAM_DRAW);
    glUseProgram(ui_.id.get());
    glUniform2f(ui_.uniforms[kUiTargetSize], float(targetSize.x), float(targetSize.y));
    glUniform1i(ui_.uniforms[kUiTexture], 0);
    // UI is layered by command order alone, so depth is neither tested nor written.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const UiRun& run : draws) {
        const UiDrawCommand& c = *run.command;
        // A negative clip width means no clipping. A width of zero is a real clip that hides
        // everything.
        if (c.clip.z >= 0) {
            glEnable(GL_SCISSOR_TEST);
            // Clips count from the top and GL from the bottom: with a target 800 high, a clip at y
            // 100 and 50 high starts at 800 - 100 - 50 = 650.
            glScissor(c.clip.x, boundSize_.y - c.clip.y - c.clip.w, std::max(0, c.clip.z),
                      std::max(0, c.clip.w));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glUniform1i(ui_.uniforms[kUiUseTexture], c.texture ? 1 : 0);
        glUniform1i(ui_.uniforms[kUiAlphaOnly], c.alphaOnlyTexture ? 1 : 0);
        glUniform1i(ui_.uniforms[kUiFlipV], c.texture && c.texture->gpuOwned ? 1 : 0);
        BindTexture(c.texture);
        glDrawElements(GL_TRIANGLES, GLsizei(run.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(run.first * sizeof(uint32_t)));
        ++stats.drawCalls;
        ++stats.uiDrawCalls;
        stats.triangles += uint32_t(run.count / 3);
    }
    // A scissor left on would also cut the scene draws and the first clear of a new target.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Copies a rectangle, given from the top left, into `image` as RGBA with the top row first. The
// result may be smaller than asked for, as parts outside the picture are cut off.
void GlBackend::ReadPixels(RenderTexture* target, glm::ivec4 rect, PixelImage& image) {
    glm::ivec2 size = screenSize_;
    GLuint framebuffer = offscreen_ ? screenFramebuffer_.get() : 0;
    if (target) {
        EnsureTarget(*target);
        framebuffer = target->framebuffer;
        size = {target->width(), target->height()};
    }
    // Clip the rectangle to the picture.
    const int x0 = std::clamp(rect.x, 0, size.x), y0 = std::clamp(rect.y, 0, size.y);
    // With a picture 100 wide, x -10 and width 30 give x0 = 0 and x1 = 20, so 20 columns remain.
    const int x1 = std::clamp(rect.x + rect.z, 0, size.x),
              y1 = std::clamp(rect.y + rect.w, 0, size.y);
    // A negative width or height would put the end before the start; it becomes an empty image,
    // and no pixels are read.
    image.width = std::max(0, x1 - x0);
    image.height = std::max(0, y1 - y0);
    image.rgba.resize(size_t(image.width) * image.height * 4);
    if (image.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // In a window the frame being drawn is in the back buffer. Framebuffer objects read from their
    // colour attachment by default.
    if (!target && !offscreen_) glReadBuffer(GL_BACK);
    std::vector<uint8_t>& rows = readRows_;
    rows.resize(image.rgba.size());
    // GL wants the lowest row: for rows 10 to 30 of a picture 100 high, reading starts at 100 - 30
    // = 70.
    glReadPixels(x0, size.y - y1, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 rows.data());
    // GL rows run bottom-up; pictures run top-down.
    const size_t stride = size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.rgba[size_t(y) * stride], &rows[size_t(image.height - 1 - y) * stride],
                    stride);
    // Puts back the framebuffer of the last BindTarget, so drawing can go on after a read.
    glBindFramebuffer(GL_FRAMEBUFFER, boundFramebuffer_);
}

// Hands the queued commands to the driver without waiting for them to complete.
void GlBackend::Finish() { glFlush(); }

}  // namespace velmora::engine
