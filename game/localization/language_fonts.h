#pragma once
// Which font files draw each language. Font A (bold) is for titles, buttons and
// short labels, font B (regular) for longer body texts. Each is a chain: the
// text renderer takes a glyph from the first face that has it, so Arabic
// labels can still show the Latin game title and digits.
#include <memory>
#include <string_view>
#include <vector>

namespace velmora::engine {
class Font;
}

namespace velmora::game {

struct FontFace {
    std::string_view file;  // absolute path of the installed font file
    int faceIndex;          // face inside a collection file; 0 for a single font
};

class LanguageFonts {
  public:
    // `languageIndex` is an index of the language table; anything outside it
    // gives the English fonts.
    static const std::vector<FontFace>& FontA(int languageIndex);
    static const std::vector<FontFace>& FontB(int languageIndex);

    // The same chains loaded, ready for a label. A face that cannot be read
    // is left out, so the chain may be empty.
    using Chain = std::vector<std::shared_ptr<engine::Font>>;
    static Chain LoadA(int languageIndex);
    static Chain LoadB(int languageIndex);

    // What players write (their names on boards and rivals) may be in a
    // script their reader's language fonts lack: the CJK collection is the
    // fallback for Han, kana and Hangul in every language, loaded the first
    // time one is missing. Its face follows the language, so a Chinese or
    // Korean reader's names keep the glyph forms of the rest of their
    // screen (Japanese for the other languages). Setting the face already
    // in use keeps the loaded font; ResetFallbacks (a new launch) drops it.
    static void UseFallbacksFor(int languageIndex);
    static void ResetFallbacks();
};

}  // namespace velmora::game
