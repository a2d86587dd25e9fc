#include "game/localization/language_fonts.h"

#include <array>
#include <string>

#include "engine/text/font.h"
#include "engine/text/font_fallbacks.h"
#include "game/localization/all_languages.h"

namespace velmora::game {
namespace {

constexpr std::string_view kSansBold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
constexpr std::string_view kSansRegular = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr std::string_view kArabicBold = "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf";
constexpr std::string_view kArabicRegular =
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
constexpr std::string_view kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr std::string_view kCjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Faces of the CJK collections, in the order the files hold them: the
// Japanese, Korean and simplified-Chinese glyph forms differ, so each
// language takes its own face.
constexpr int kCjkJapanese = 0;
constexpr int kCjkKorean = 1;
constexpr int kCjkSimplifiedChinese = 2;

struct FontPair {
    std::vector<FontFace> a;
    std::vector<FontFace> b;
};

FontPair Latin() { return {{{kSansBold, 0}}, {{kSansRegular, 0}}}; }

FontPair Arabic() {
    return {{{kArabicBold, 0}, {kSansBold, 0}}, {{kArabicRegular, 0}, {kSansRegular, 0}}};
}

FontPair Cjk(int face) { return {{{kCjkBold, face}}, {{kCjkRegular, face}}}; }

using FontTable = std::array<FontPair, AllLanguages::kLanguageCount>;

const FontTable& Fonts() {
    // Table order: EN RU FR DE ES PT SA JP KR CN VN. Noto Sans covers Latin,
    // Cyrillic and Vietnamese.
    static const FontTable table = {
        Latin(), Latin(),  Latin(),           Latin(),         Latin(),
        Latin(), Arabic(), Cjk(kCjkJapanese), Cjk(kCjkKorean), Cjk(kCjkSimplifiedChinese),
        Latin()};
    return table;
}

const FontPair& PairFor(int languageIndex) {
    const bool inRange = languageIndex >= 0 && languageIndex < AllLanguages::kLanguageCount;
    return Fonts()[inRange ? static_cast<size_t>(languageIndex) : 0];
}

LanguageFonts::Chain Load(const std::vector<FontFace>& faces) {
    LanguageFonts::Chain chain;
    for (const FontFace& face : faces)
        if (auto font = engine::Font::Load(std::string(face.file), face.faceIndex))
            chain.push_back(std::move(font));
    return chain;
}

// Han, kana and Hangul with their punctuation and full-width forms.
const std::vector<engine::FontFallbacks::Range> kCjkRanges = {
    {0x1100, 0x11FF}, {0x2E80, 0x2FDF}, {0x3000, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF}, {0xA960, 0xA97F}, {0xAC00, 0xD7FF},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}, {0x20000, 0x3FFFF},
};

int fallbackFace = -1;  // the face registered, -1 for none

}  // namespace

void LanguageFonts::ResetFallbacks() {
    engine::FontFallbacks::Clear();
    fallbackFace = -1;
}

void LanguageFonts::UseFallbacksFor(int languageIndex) {
    // Every face of the collection has every character; only some Han
    // forms differ. The regular weight is enough for a name.
    const FontFace& own = PairFor(languageIndex).b.front();
    const int face = own.file == kCjkRegular ? own.faceIndex : kCjkJapanese;
    if (face == fallbackFace) return;
    engine::FontFallbacks::Clear();
    engine::FontFallbacks::Add(std::string(kCjkRegular), face, kCjkRanges);
    fallbackFace = face;
}

const std::vector<FontFace>& LanguageFonts::FontA(int languageIndex) {
    return PairFor(languageIndex).a;
}

const std::vector<FontFace>& LanguageFonts::FontB(int languageIndex) {
    return PairFor(languageIndex).b;
}

LanguageFonts::Chain LanguageFonts::LoadA(int languageIndex) { return Load(FontA(languageIndex)); }

LanguageFonts::Chain LanguageFonts::LoadB(int languageIndex) { return Load(FontB(languageIndex)); }

}  // namespace velmora::game
