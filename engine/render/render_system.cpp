/*
 * Passes the end of each frame on to Renderer::RenderFrame.
 */
#include "engine/render/render_system.h"

#include "engine/render/renderer.h"

namespace velmora::engine {

void RenderSystem::EndFrame() { Renderer::RenderFrame(); }

}  // namespace velmora::engine
