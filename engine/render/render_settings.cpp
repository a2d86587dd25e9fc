/*
 * Returns the shared look to the header's starting values and releases the sky material, so
 * earlier changes do not carry over.
 */
#include "engine/render/render_settings.h"

namespace velmora::engine {

void RenderSettings::Reset() {
    fog = false;
    fogColor = {0.75f, 0.85f, 0.95f, 1.0f};
    fogStartDistance = 70.0f;
    fogEndDistance = 130.0f;
    lightDirection = {-0.35f, -0.8f, 0.5f};
    lightColor = {1.0f, 0.97f, 0.9f};
    ambientColor = {0.45f, 0.48f, 0.55f};
    skybox.reset();
}

}  // namespace velmora::engine
