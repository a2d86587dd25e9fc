#pragma once
// The ten hoverboards ("001" to "010"): a deck of its own shape and colours
// with glowing pads under it, named "Skis<id>"; the runner mounts the
// selected one on its "BoardMount" bone as "Skis".
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/object_template.h"

namespace velmora::content {

struct HoverboardEntry {
    std::string idSkis;
    float costSkis = 0;
    float length = 1.5f;
    float width = 0.5f;
    glm::u8vec4 deck{255, 255, 255, 255};
    glm::u8vec4 stripe{0, 0, 0, 255};
    glm::u8vec4 glow{80, 220, 255, 255};
};

const std::vector<HoverboardEntry>& HoverboardCatalogue();
// The board of that id; the first one for an unknown id.
engine::ObjectTemplate HoverboardTemplate(const std::string& idSkis);

}  // namespace velmora::content
