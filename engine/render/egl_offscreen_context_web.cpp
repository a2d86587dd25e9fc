// A page always draws into its canvas: the web build has no off-screen
// context, so headless screenshots are a native feature.
#include "engine/render/egl_offscreen_context.h"

namespace velmora::engine {

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::Create(std::string& error, bool) {
    error = "no off-screen GL context in the browser; the page draws into its canvas";
    return nullptr;
}

EglOffscreenContext::~EglOffscreenContext() = default;

bool EglOffscreenContext::MakeCurrent() { return false; }

}  // namespace velmora::engine
