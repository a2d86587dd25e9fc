#pragma once
// A GL context with no window and no display server: EGL on Mesa's
// surfaceless platform (llvmpipe on a machine without a GPU). Rendering
// goes into framebuffer objects. Tries OpenGL 3.3 core, then OpenGL ES 3.0.
#include <memory>
#include <string>

namespace velmora::engine {

class EglOffscreenContext {
  public:
    // Null with `error` set when EGL, the surfaceless platform or both APIs
    // fail. `gles` first tries OpenGL ES 3.0 (to check that path on desktops).
    static std::unique_ptr<EglOffscreenContext> Create(std::string& error, bool preferGles = false);
    ~EglOffscreenContext();
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

    bool MakeCurrent();
    bool gles() const { return gles_; }

  private:
    EglOffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
};

}  // namespace velmora::engine
