#include "game/effects/gradient.h"

#include <algorithm>

namespace velmora::game {

namespace {
// The axis coordinate with y pointing up, as the gradient is authored.
float AxisOf(const engine::UiVertex& v, Gradient::Type type) {
    return type == Gradient::Type::Vertical ? -v.position.y : v.position.x;
}
}  // namespace

void Gradient::ModifyMesh(std::span<engine::UiVertex> vertices) const {
    if (!isActiveAndEnabled() || vertices.empty()) return;
    auto [lo, hi] =
        std::minmax_element(vertices.begin(), vertices.end(), [&](const auto& a, const auto& b) {
            return AxisOf(a, GradientType) < AxisOf(b, GradientType);
        });
    const float smallest = AxisOf(*lo, GradientType);
    const float range = AxisOf(*hi, GradientType) - smallest;
    const glm::vec4 start(StartColor), end(EndColor);
    for (auto& v : vertices) {
        // A mesh flat along the axis has no extent to spread over: it takes the near-end colour.
        const float along = range > 0 ? (AxisOf(v, GradientType) - smallest) / range : 0.0f;
        const float t = std::clamp(along - Offset, 0.0f, 1.0f);
        v.color = glm::u8vec4(glm::round(end + (start - end) * t));
    }
}

}  // namespace velmora::game
