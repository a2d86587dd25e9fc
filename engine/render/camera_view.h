#pragma once
// One camera's view for a frame, as renderers see it while emitting geometry.
#include <cstdint>
#include <glm/glm.hpp>

namespace velmora::engine {

class Camera;

struct CameraView {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0};  // world space, for billboards
    glm::vec3 up{0, 1, 0};
    glm::vec4 bend{0.0f};  // curved world in effect
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    uint32_t cullingMask = 0xffffffffu;
    int width = 1;
    int height = 1;

    // False when a sphere (world centre, radius) cannot be on screen, the
    // bend included.
    bool SphereVisible(const glm::vec3& center, float radius) const;
};

}  // namespace velmora::engine
