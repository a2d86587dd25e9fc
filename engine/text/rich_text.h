#pragma once
// Colour markup inside texts: <color=green>...</color>, <color=#RRGGBB> or
// #RRGGBBAA. Unknown or malformed tags are kept as plain text, so nothing a
// player types can hide part of a label.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::engine {

struct StyledText {
    std::u32string text;
    std::vector<glm::u8vec4> colors;  // one per code point
};

// Parses into a StyledText the caller keeps: its buffers and the parser's
// own keep their capacity, so a text parsed every frame allocates nothing
// once they are large enough.
class RichTextParser {
  public:
    void Parse(std::string_view utf8, glm::u8vec4 baseColor, bool richText, StyledText& out);

  private:
    std::u32string decoded_;
    std::vector<glm::u8vec4> stack_;
};

StyledText ParseRichText(std::string_view utf8, glm::u8vec4 baseColor, bool richText);
bool ParseColorName(std::string_view name, glm::u8vec4& out);

}  // namespace velmora::engine
