#pragma once
// Colour markup inside texts: <color=green>...</color>, <color=#RRGGBB> or
// #RRGGBBAA. Unknown or malformed tags are kept as plain text, so nothing a
// player types can hide part of a label.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace velmora::engine {

struct StyledText {
    std::u32string text;
    std::vector<glm::u8vec4> colors;  // one per code point
};

StyledText ParseRichText(std::string_view utf8, glm::u8vec4 baseColor, bool richText);
bool ParseColorName(std::string_view name, glm::u8vec4& out);

}  // namespace velmora::engine
