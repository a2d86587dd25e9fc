/*
 * Opens the real font files with FreeType and checks that the fonts chosen for each language can
 * draw its texts. FontA and FontB each give a chain of faces, and a character counts as drawn if
 * any face in the chain has a glyph for it. The fallbacks for names typed by players are tested
 * apart from these chains, through the engine's font class. They are shared state, so the test
 * that sets them also clears them.
 */
#include "game/localization/language_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/text/font.h"
#include "engine/text/font_fallbacks.h"
#include "game/localization/all_languages.h"

namespace velmora::game {
namespace {

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

// Decodes UTF-8 known to be valid (the table's own texts).
std::u32string Decode(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The first byte gives the length of the sequence: below 0x80 one byte, below 0xE0 two,
        // below 0xF0 three, otherwise four.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask drops the length bits, so three bytes keep 0x0F. For 日 (E6 97 A5) the lead
        // gives 6, the next byte makes 0x197 and the last 0x65E5.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) code = (code << 6) | (text[i + k] & 0x3F);
        out.push_back(code);
        i += length;
    }
    return out;
}

class LanguageFontsTest : public testing::Test {
  protected:
    void SetUp() override {
        FT_Library raw = nullptr;
        ASSERT_EQ(FT_Init_FreeType(&raw), 0);
        library_.reset(raw);
    }

    // Opens a chain in its order, so the front face is the preferred one. A file that fails to
    // open is reported and left out, so the result can be shorter than the chain or empty.
    std::vector<Face> Open(const std::vector<FontFace>& chain) {
        std::vector<Face> faces;
        for (const FontFace& font : chain) {
            FT_Face raw = nullptr;
            const std::string path(font.file);
            EXPECT_EQ(FT_New_Face(library_.get(), path.c_str(), font.faceIndex, &raw), 0) << path;
            if (raw != nullptr) faces.emplace_back(raw);
        }
        return faces;
    }

    // The first code point of `text` that no face of the chain can draw.
    static char32_t FirstMissing(const std::vector<Face>& faces, const std::string& text) {
        for (char32_t code : Decode(text)) {
            // A line break is layout and needs no glyph.
            if (code == U'\n') continue;
            // FreeType returns glyph index 0 for a character the face does not have.
            bool drawn = false;
            for (const Face& face : faces)
                drawn = drawn || FT_Get_Char_Index(face.get(), code) != 0;
            if (!drawn) return code;
        }
        // Zero means that the whole text can be drawn.
        return 0;
    }

    // Must outlive the faces, which are locals of the tests. Closing the library also frees faces
    // still open, and a Face released after that would free it twice.
    Library library_;
};

TEST_F(LanguageFontsTest, eachLanguageTakesItsOwnFaceBoldForTitles) {
    // In the order of the language codes; 6 to 9 are Arabic, Japanese, Korean and Chinese.
    const char* families[] = {"Noto Sans",        "Noto Sans",        "Noto Sans",
                              "Noto Sans",        "Noto Sans",        "Noto Sans",
                              "Noto Sans Arabic", "Noto Sans CJK JP", "Noto Sans CJK KR",
                              "Noto Sans CJK SC", "Noto Sans"};
    for (int i = 0; i < AllLanguages::kLanguageCount; ++i) {
        SCOPED_TRACE(AllLanguages::listLangShort()[i]);
        const std::vector<Face> a = Open(LanguageFonts::FontA(i));
        const std::vector<Face> b = Open(LanguageFonts::FontB(i));
        // front() is read next, and an empty chain has none.
        ASSERT_FALSE(a.empty());
        ASSERT_FALSE(b.empty());
        EXPECT_STREQ(a.front()->family_name, families[i]);
        EXPECT_STREQ(b.front()->family_name, families[i]);
        EXPECT_TRUE(a.front()->style_flags & FT_STYLE_FLAG_BOLD);
        EXPECT_FALSE(b.front()->style_flags & FT_STYLE_FLAG_BOLD);
    }
}

TEST_F(LanguageFontsTest, everyTextCanBeDrawnInItsLanguagesFonts) {
    for (int i = 0; i < AllLanguages::kLanguageCount; ++i) {
        SCOPED_TRACE(AllLanguages::listLangShort()[i]);
        const std::vector<Face> a = Open(LanguageFonts::FontA(i));
        const std::vector<Face> b = Open(LanguageFonts::FontB(i));
        // Starts with the language's own name, then the two macros add its text from each plain
        // key and from each entry of the nested ones.
        std::vector<std::string> texts = {AllLanguages::listLanguage()[i]};
#define VELMORA_COLLECT_TEXT(key) texts.push_back(AllLanguages::key()[i]);
        VELMORA_TEXT_KEYS(VELMORA_COLLECT_TEXT)
#undef VELMORA_COLLECT_TEXT
#define VELMORA_COLLECT_NESTED(key, entries) \
    for (const auto& entry : AllLanguages::key()) texts.push_back(entry[i]);
        VELMORA_NESTED_TEXT_KEYS(VELMORA_COLLECT_NESTED)
#undef VELMORA_COLLECT_NESTED
        for (const std::string& text : texts) {
            EXPECT_EQ(FirstMissing(a, text), 0u) << text;
            EXPECT_EQ(FirstMissing(b, text), 0u) << text;
        }
    }
}

TEST_F(LanguageFontsTest, languageListRowsDrawEachNameInItsOwnFont) {
    // The list dialog shows every name in that language's font A, whatever
    // language is current: "日本語" must not fall to the Latin font.
    for (int i = 0; i < AllLanguages::kLanguageCount; ++i) {
        const std::vector<Face> own = Open(LanguageFonts::FontA(i));
        EXPECT_EQ(FirstMissing(own, AllLanguages::listLanguage()[i]), 0u) << i;
    }
    const std::vector<Face> latin = Open(LanguageFonts::FontA(0));
    // Shows that the check above means something: the Latin chain really can't draw the Japanese
    // name.
    EXPECT_NE(FirstMissing(latin, AllLanguages::listLanguage()[7]), 0u);
}

TEST_F(LanguageFontsTest, aPlayersCjkNameFallsBackToTheFaceOfTheReadersLanguage) {
    // A name in no language's fonts is drawn in the forms of the reader's
    // own CJK face; the Japanese one for every other language.
    const int faces[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0};
    for (int i = 0; i < AllLanguages::kLanguageCount; ++i) {
        SCOPED_TRACE(AllLanguages::listLangShort()[i]);
        LanguageFonts::UseFallbacksFor(i);
        // A Han character, a Hangul syllable and a hiragana letter: the three scripts must come
        // from the same face.
        for (const char32_t c : {U'\u9f98', U'\uac00', U'\u3041'}) {
            engine::Font* fallback = engine::FontFallbacks::Find(c);
            ASSERT_NE(fallback, nullptr);
            EXPECT_EQ(fallback->faceIndex(), faces[i]);
        }
    }
    EXPECT_EQ(engine::FontFallbacks::Find(U'\u0e01'), nullptr) << "Thai is no CJK";
    // Fallbacks are global, so leaving them set would carry over into later tests.
    LanguageFonts::ResetFallbacks();
    EXPECT_EQ(engine::FontFallbacks::Find(U'\u9f98'), nullptr);
}

TEST_F(LanguageFontsTest, outOfRangeIndexGivesEnglishFonts) {
    // One index below the first language and, with 11, one past the last. Both get the fonts of
    // index 0 instead of reading outside the list.
    EXPECT_EQ(LanguageFonts::FontA(-1).front().file, LanguageFonts::FontA(0).front().file);
    EXPECT_EQ(LanguageFonts::FontB(11).front().file, LanguageFonts::FontB(0).front().file);
}

}  // namespace
}  // namespace velmora::game
