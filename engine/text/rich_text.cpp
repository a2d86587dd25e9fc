/*
 * Turns UTF-8 text into code points with one colour for each, taking colour tags out on the way.
 * Parse decodes the whole text first, then walks it once with a stack of colours: an opening tag
 * that ParseColorName accepts pushes, a closing tag pops, and anything else is copied with the
 * colour on top. Both outputs grow together, so an index into one fits the other.
 */
#include "engine/text/rich_text.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>

#include "engine/text/utf8.h"

namespace velmora::engine {

namespace {

// The name inside <color=...> as ASCII, without quotes; a name with any
// other character is no colour and comes back empty. Written into a fixed
// buffer, since tags are short (the caller bounds them).
using TagNameBuffer = std::array<char, 24>;
// The view points into the buffer, so the buffer has to outlive it.
std::string_view TagName(const std::u32string& cps, size_t begin, size_t end,
                         TagNameBuffer& buffer) {
    size_t size = 0;
    for (size_t i = begin; i < end && size < buffer.size(); ++i) {
        // Narrowing U+0172 to a char would give 'r', so anything past ASCII is turned away first.
        if (cps[i] >= 0x80) return {};
        buffer[size++] = static_cast<char>(cps[i]);
    }
    std::string_view name(buffer.data(), size);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    return name;
}

}  // namespace

bool ParseColorName(std::string_view name, glm::u8vec4& out) {
    struct Named {
        const char* name;
        glm::u8vec4 color;
    };
    static const Named table[] = {
        {"black", {0, 0, 0, 255}},        {"white", {255, 255, 255, 255}},
        {"red", {255, 0, 0, 255}},        {"green", {0, 128, 0, 255}},
        {"blue", {0, 0, 255, 255}},       {"yellow", {255, 255, 0, 255}},
        {"orange", {255, 165, 0, 255}},   {"cyan", {0, 255, 255, 255}},
        {"magenta", {255, 0, 255, 255}},  {"grey", {128, 128, 128, 255}},
        {"gray", {128, 128, 128, 255}},   {"lime", {0, 255, 0, 255}},
        {"purple", {128, 0, 128, 255}},   {"brown", {165, 42, 42, 255}},
        {"silver", {192, 192, 192, 255}},
    };
    if (!name.empty() && name[0] == '#') {
        const std::string_view hex = name.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // from_chars stops quietly at the first character that is no digit, so all are checked
        // before it runs.
        for (char c : hex)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        uint32_t v = 0;
        std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
        // #FF8000 reads as 0x00FF8000 and becomes 0xFF8000FF, which unpacks to 255, 128, 0 and
        // full alpha.
        if (hex.size() == 6) v = (v << 8) | 0xFF;
        out = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
        return true;
    }
    for (auto& n : table)
        if (name == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

void RichTextParser::Parse(std::string_view utf8, glm::u8vec4 baseColor, bool richText,
                           StyledText& out) {
    std::u32string& cps = decoded_;
    DecodeUtf8(utf8, cps);
    out.text.clear();
    out.colors.clear();
    if (!richText) {
        out.text.assign(cps);
        out.colors.assign(out.text.size(), baseColor);
        return;
    }
    stack_.assign(1, baseColor);
    auto startsWith = [&](size_t i, std::u32string_view what) {
        return cps.compare(i, what.size(), what) == 0;
    };
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == U'<') {
            if (startsWith(i, U"</color>")) {
                // The base colour at the bottom is never popped, so a surplus closing tag just
                // vanishes and back() stays valid.
                if (stack_.size() > 1) stack_.pop_back();
                // The tag has 8 characters; the loop's own step adds the last.
                i += 7;
                continue;
            }
            if (startsWith(i, U"<color=")) {
                size_t end = cps.find(U'>', i);
                glm::u8vec4 c;
                TagNameBuffer name;
                // With fewer than 24 characters between the two brackets' positions, the name has
                // at most 16 and fits the buffer. When the test fails, the opening bracket is
                // copied as text and the walk goes on behind it.
                if (end != std::u32string::npos && end - i < 24 &&
                    ParseColorName(TagName(cps, i + 7, end, name), c)) {
                    stack_.push_back(c);
                    i = end;
                    continue;
                }
            }
        }
        out.text.push_back(cps[i]);
        out.colors.push_back(stack_.back());
    }
}

StyledText ParseRichText(std::string_view utf8, glm::u8vec4 baseColor, bool richText) {
    StyledText out;
    RichTextParser().Parse(utf8, baseColor, richText, out);
    return out;
}

}  // namespace velmora::engine
