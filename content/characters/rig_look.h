#pragma once
// The colours of a character's body, one per material region.
#include <glm/glm.hpp>

namespace velmora::content {

struct RigLook {
    glm::u8vec4 skin{224, 172, 130, 255};
    glm::u8vec4 hair{70, 44, 30, 255};
    glm::u8vec4 shirt{230, 90, 60, 255};
    glm::u8vec4 pants{60, 80, 150, 255};
    glm::u8vec4 shoes{245, 245, 240, 255};
};

}  // namespace velmora::content
