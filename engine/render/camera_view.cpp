#include "engine/render/camera_view.h"

#include <algorithm>
#include <cmath>

#include "engine/render/curved_world.h"

namespace velmora::engine {

bool CameraView::SphereVisible(const glm::vec3& center, float radius) const {
    glm::vec4 p = view * glm::vec4(center, 1.0f);
    const float depth = -p.z;
    if (depth + radius < nearPlane || depth - radius > farPlane) return false;
    // The bend moves far geometry sideways; test where it will be drawn,
    // with the spread of the bend across the sphere as extra margin.
    const glm::vec2 offset = CurvedWorld::OffsetAt(bend, std::max(0.0f, depth));
    const glm::vec2 farOffset = CurvedWorld::OffsetAt(bend, std::max(0.0f, depth + radius));
    const glm::vec2 spread = glm::abs(farOffset - offset);
    const float x = std::abs(p.x + offset.x) - spread.x;
    const float y = std::abs(p.y + offset.y) - spread.y;
    const bool orthographic = projection[2][3] == 0.0f;
    if (orthographic)
        return x <= 1.0f / projection[0][0] + radius && y <= 1.0f / projection[1][1] + radius;
    const float tanX = 1.0f / projection[0][0], tanY = 1.0f / projection[1][1];
    return x <= depth * tanX + radius * std::sqrt(1.0f + tanX * tanX) &&
           y <= depth * tanY + radius * std::sqrt(1.0f + tanY * tanY);
}

}  // namespace velmora::engine
