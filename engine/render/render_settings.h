#pragma once
// Scene-wide look: linear fog, the one directional light, ambient light and
// the sky material drawn by cameras that clear to the sky.
#include <glm/glm.hpp>

#include "engine/render/material.h"

namespace velmora::engine {

struct RenderSettings {
    static inline bool fog = false;
    static inline glm::vec4 fogColor{0.75f, 0.85f, 0.95f, 1.0f};
    // Linear fog by depth from the camera: clear before fogStartDistance,
    // fully fog colour from fogEndDistance on.
    static inline float fogStartDistance = 70.0f;
    static inline float fogEndDistance = 130.0f;

    // Direction the light travels, in world space (down and ahead by default).
    static inline glm::vec3 lightDirection{-0.35f, -0.8f, 0.5f};
    static inline glm::vec3 lightColor{1.0f, 0.97f, 0.9f};
    static inline glm::vec3 ambientColor{0.45f, 0.48f, 0.55f};

    static inline MaterialPtr skybox;

    static void Reset();
};

}  // namespace velmora::engine
