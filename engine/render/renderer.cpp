/*
 * Holds the one renderer state and draws each frame through the current backend. The Init calls
 * first shut down the previous set-up and then choose a window, off-screen or null backend. During
 * a frame SubmitUi collects interface lists; RenderFrame then orders lists and cameras, gathers
 * the renderables' triangles per camera in one shared builder, draws them and puts that camera's
 * lists on top. Lists without a camera come last, over the whole screen.
 */
#include "engine/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/window.h"
#include "engine/render/batch_builder.h"
#include "engine/render/camera.h"
#include "engine/render/camera_view.h"
#include "engine/render/curved_world.h"
#include "engine/render/egl_offscreen_context.h"
#include "engine/render/gl_backend.h"
#include "engine/render/null_backend.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderable.h"

namespace velmora::engine {
namespace {

// One interface list waiting for RenderFrame. The list is borrowed, not copied, so its owner must
// keep it alive until then. The camera is just compared with the one being drawn; null means the
// screen itself.
struct UiSubmission {
    const UiDrawList* list;
    const Camera* camera;
    int order;
    size_t sequence;
};

struct State {
    NullBackend null;
    // Points at null or at one of the two GL backends below and owns nothing, so it must be moved
    // away before a backend it points at is used again after a reset.
    RenderBackend* backend = &null;
    // The off-screen context lives as long as the process: textures keep GPU
    // handles of it across re-initialisation.
    std::unique_ptr<EglOffscreenContext> eglContext;
    // Declared after eglContext, so it is destroyed first, while the context object still exists.
    std::unique_ptr<GlBackend> offscreenBackend;
    std::unique_ptr<GlBackend> windowBackend;
    // Null unless a windowed set-up succeeded; other methods use it to tell the two GL modes
    // apart.
    Window* window = nullptr;
    bool gles = false;
    glm::ivec2 screen{480, 800};
    std::string error;
    std::string description = "null";
    RenderStats stats;
    BatchBuilder builder;
    std::vector<Camera*> cameras;
    std::vector<UiSubmission> ui;
    uint64_t uiFrame = 0;  // the frame the submissions belong to

    ~State() {
        // At exit the driver's own exit handlers may have torn its contexts
        // down already; the off-screen backend's objects are left to it.
        if (offscreenBackend) offscreenBackend->Abandon();
    }
};

// Built on the first call, so static initialisers in other places can use the renderer without
// depending on link order.
State& S() {
    static State state;
    return state;
}

// With the hooks set, dying textures and targets queue their GPU names for the backend instead of
// deleting them on the spot. A target's destructor skips the call when its hook is null.
void InstallReleaseHooks(bool on) {
    Texture::releaseGpuHandle = on ? &GlBackend::QueueTextureRelease : nullptr;
    RenderTexture::releaseGpuTarget = on ? &GlBackend::QueueTargetRelease : nullptr;
}

std::string DescribeContext(bool gles) {
    // Needs a current context. The result can be null, which must not reach std::string.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " (" +
           (renderer ? renderer : "?") + ")";
}

// Takes a snapshot of the camera for one pass, keeping a borrowed pointer to it. The right and up
// vectors are its axes in world space, which particles use to face it.
CameraView MakeView(const Camera& camera, glm::ivec2 size) {
    CameraView view;
    view.camera = &camera;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.position = camera.transform().position();
    const glm::quat rotation = camera.transform().rotation();
    view.right = rotation * glm::vec3(1, 0, 0);
    view.up = rotation * glm::vec3(0, 1, 0);
    view.bend = CurvedWorld::Current();
    view.nearPlane = camera.nearClipPlane;
    view.farPlane = camera.farClipPlane;
    view.cullingMask = camera.cullingMask;
    view.width = size.x;
    view.height = size.y;
    return view;
}

// Draws one camera's lists in the order they are stored, so RenderFrame must sort first. The
// target is bound once, at the first match, with its full size and not the camera's viewport; a
// camera without lists costs no bind.
void DrawUiFor(const Camera* camera, RenderTexture* target, glm::ivec2 size) {
    State& s = S();
    bool bound = false;
    for (const UiSubmission& submission : s.ui) {
        if (submission.camera != camera) continue;
        if (!bound) {
            s.backend->BindTarget(target, {0, 0, size.x, size.y});
            bound = true;
        }
        s.backend->DrawUi(*submission.list, size, s.stats);
    }
}

}  // namespace

bool Renderer::InitWindowed(Window& window) {
    State& s = S();
    // Comes before the new context is made current, because Shutdown may switch to the old
    // window's context to free its objects.
    Shutdown();
    if (!window.MakeCurrent()) {
        s.error = "cannot make the window's GL context current";
        return false;
    }
    s.windowBackend = std::make_unique<GlBackend>(window.gles(), false);
    s.windowBackend->SetScreenSize(window.DrawableSize());
    if (!s.windowBackend->Initialise(s.error)) {
        log::Error("renderer: {}", s.error);
        s.windowBackend.reset();
        return false;
    }
    // Set only once the backend works, so a failed start leaves the null backend that Shutdown put
    // in place.
    s.window = &window;
    s.gles = window.gles();
    s.screen = window.DrawableSize();
    s.backend = s.windowBackend.get();
    s.description = DescribeContext(s.gles);
    InstallReleaseHooks(true);
    return true;
}

bool Renderer::InitOffscreen(int width, int height) {
    State& s = S();
    Shutdown();
    if (!s.eglContext) {
        s.eglContext = EglOffscreenContext::Create(s.error);
        if (!s.eglContext) {
            log::Error("renderer: {}", s.error);
            return false;
        }
    }
    // Needed for a reused context too, since a windowed set-up may have made its own current in
    // between.
    if (!s.eglContext->MakeCurrent()) {
        s.error = "cannot make the off-screen context current";
        return false;
    }
    s.screen = glm::max(glm::ivec2(width, height), glm::ivec2(1));
    if (!s.offscreenBackend) {
        // Kept in a local until it initialises, so a failed backend is not stored and the next
        // call tries again.
        auto backend = std::make_unique<GlBackend>(s.eglContext->gles(), true);
        backend->SetScreenSize(s.screen);
        if (!backend->Initialise(s.error)) {
            log::Error("renderer: {}", s.error);
            return false;
        }
        s.offscreenBackend = std::move(backend);
    }
    s.offscreenBackend->SetScreenSize(s.screen);
    s.gles = s.eglContext->gles();
    s.backend = s.offscreenBackend.get();
    s.description = DescribeContext(s.gles);
    InstallReleaseHooks(true);
    return true;
}

void Renderer::InitNull(int width, int height) {
    Shutdown();
    S().screen = glm::max(glm::ivec2(width, height), glm::ivec2(1));
}

// Falls back to the null backend and can be called repeatedly. The off-screen context and backend
// are kept for the next InitOffscreen, and their release hooks stay set because textures still
// hold handles of that context.
void Renderer::Shutdown() {
    State& s = S();
    if (s.windowBackend) {
        // The window is still open (Shutdown comes first): free its objects
        // in its context, or leave them to the driver if it cannot be made
        // current.
        if (!s.window || !s.window->MakeCurrent()) s.windowBackend->Abandon();
        s.windowBackend.reset();
        InstallReleaseHooks(false);
    }
    s.window = nullptr;
    s.backend = &s.null;
    s.description = "null";
    s.ui.clear();
    s.stats.Clear();
}

bool Renderer::IsNull() { return S().backend->IsNull(); }
bool Renderer::IsGles() { return !IsNull() && S().gles; }
std::string Renderer::Description() { return S().description; }
const std::string& Renderer::LastError() { return S().error; }

// Asks the window directly, so a resize shows here before the next RenderFrame copies it into
// screen.
int Renderer::ScreenWidth() {
    State& s = S();
    return s.window ? s.window->DrawableSize().x : s.screen.x;
}

int Renderer::ScreenHeight() {
    State& s = S();
    return s.window ? s.window->DrawableSize().y : s.screen.y;
}

void Renderer::SetScreenSize(int width, int height) {
    State& s = S();
    // A window dictates its own size, so the request is ignored.
    if (s.window) return;
    s.screen = glm::max(glm::ivec2(width, height), glm::ivec2(1));
    if (s.backend == s.offscreenBackend.get() && s.offscreenBackend)
        s.offscreenBackend->SetScreenSize(s.screen);
}

void Renderer::SubmitUi(const UiDrawList& list, const Camera* camera, int order) {
    State& s = S();
    if (s.backend->IsNull()) return;
    // Lists of a frame that was never drawn are stale (their owners rebuild
    // them every frame): drop them instead of piling up.
    if (s.uiFrame != Time::frameCount) s.ui.clear();
    s.uiFrame = Time::frameCount;
    // The count so far serves as the sequence, which keeps lists of equal order in the order they
    // were submitted.
    s.ui.push_back({&list, camera, order, s.ui.size()});
}

// Draws the cameras by rising depth, then the lists that belong to none. A list submitted at frame
// count 7 is drawn at 7 or 8 and dropped at 9.
void Renderer::RenderFrame() {
    State& s = S();
    s.stats.Clear();
    // Lists older than the frame just finished belong to canvases that may
    // be gone (a scene change): never draw them.
    if (s.uiFrame + 1 < Time::frameCount) s.ui.clear();
    if (s.backend->IsNull()) {
        s.ui.clear();
        return;
    }
    // The context is made current again each frame, as other code may have switched it, and the
    // window's size is read anew so that a resize takes effect.
    if (s.window) {
        s.window->MakeCurrent();
        s.screen = s.window->DrawableSize();
        s.windowBackend->SetScreenSize(s.screen);
    } else if (s.eglContext) {
        s.eglContext->MakeCurrent();
    }
    RenderBackend& backend = *s.backend;
    backend.BeginFrame();
    // The whole screen is cleared first because cameras may cover just a part of it or draw into
    // textures.
    backend.BindTarget(nullptr, {0, 0, s.screen.x, s.screen.y});
    backend.Clear(true, {0, 0, 0, 1}, true);

    // Plain sorts and an insertion: a stable sort takes a temporary buffer
    // every frame. The sequence already breaks ties between submissions.
    std::sort(s.ui.begin(), s.ui.end(), [](const UiSubmission& a, const UiSubmission& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    s.cameras.clear();
    for (Camera* camera : Camera::allCameras()) {
        // Inserting after equal depths keeps such cameras in their listed order: for depths 0, 1,
        // 0 the third lands between the first two.
        auto after =
            std::upper_bound(s.cameras.begin(), s.cameras.end(), camera,
                             [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        s.cameras.insert(after, camera);
    }
    for (Camera* camera : s.cameras) {
        RenderTexture* target = camera->targetTexture.get();
        const glm::ivec2 full = target ? glm::ivec2(target->width(), target->height()) : s.screen;
        // Adding 0.5 rounds to the nearest pixel: half of 481 is 240.5 and becomes 241.
        const glm::ivec4 viewport(int(camera->rect.x * full.x + 0.5f),
                                  int(camera->rect.y * full.y + 0.5f), camera->pixelWidth(),
                                  camera->pixelHeight());
        backend.BindTarget(target, viewport);
        const CameraView view = MakeView(*camera, {viewport.z, viewport.w});
        // A camera that asks for the sky while no sky material is set clears to its background
        // colour instead.
        const bool sky = camera->clearFlags == CameraClear::Skybox && RenderSettings::skybox;
        const bool clearColor = camera->clearFlags == CameraClear::SolidColor ||
                                (camera->clearFlags == CameraClear::Skybox && !sky);
        backend.Clear(clearColor, camera->backgroundColor,
                      camera->clearFlags != CameraClear::Nothing);
        if (sky) backend.DrawSky(*RenderSettings::skybox, view, s.stats);

        // The builder is shared, so it is emptied per camera. Batches cannot be reused between
        // cameras, as culling, depth and particle quads depend on the view.
        s.builder.Clear();
        for (Renderable* renderable : Renderable::All())
            if (camera->cullingMask & Layers::Bit(renderable->gameObject().layer()))
                renderable->Emit(s.builder, view);
        const auto& batches = s.builder.Sorted();
        backend.DrawBatches(batches, view, s.stats);
        // An object seen by two cameras counts twice.
        s.stats.objectsDrawn += s.builder.objectCount();
        ++s.stats.cameras;
        DrawUiFor(camera, target, full);
    }
    DrawUiFor(nullptr, nullptr, s.screen);
    // The list pointers are good for this frame alone, so they are dropped once drawn.
    s.ui.clear();
    backend.Finish();
}

const RenderStats& Renderer::Stats() { return S().stats; }

PixelImage Renderer::CaptureScreen() {
    return ReadPixels(nullptr, {0, 0, ScreenWidth(), ScreenHeight()});
}

PixelImage Renderer::ReadPixels(RenderTexture* target, glm::ivec4 rect) {
    PixelImage image;
    ReadPixels(target, rect, image);
    return image;
}

void Renderer::ReadPixels(RenderTexture* target, glm::ivec4 rect, PixelImage& out) {
    State& s = S();
    // A read-back may come outside RenderFrame, when another context could be current.
    if (!s.window && s.eglContext && !s.backend->IsNull()) s.eglContext->MakeCurrent();
    const glm::ivec2 size = target ? glm::ivec2(target->width(), target->height())
                                   : glm::ivec2(ScreenWidth(), ScreenHeight());
    // Clamping both corners clips the rectangle to the picture: x -10 with width 50 becomes x 0
    // with width 40. The far corner is held at or beyond the near one, so a negative size ends as
    // zero.
    const glm::ivec2 low = glm::clamp(glm::ivec2(rect.x, rect.y), glm::ivec2(0), size);
    const glm::ivec2 high = glm::clamp(glm::ivec2(rect.x + rect.z, rect.y + rect.w), low, size);
    s.backend->ReadPixels(target, {low, high - low}, out);
}

}  // namespace velmora::engine
