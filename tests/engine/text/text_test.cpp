/*
 * Checks the text code from raw bytes to placed glyphs: UTF-8 decoding and encoding, upper-casing,
 * colour tags and line layout. The layout tests build a TextStyle from font files through Style,
 * hand it to TextLayouter::Layout and inspect glyph positions, line counts and sizes instead of
 * rendered pixels. The Noto fonts must exist at the paths below, since widths and wrapping come
 * from real font metrics.
 */
#include <gtest/gtest.h>

#include "engine/text/font.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

namespace velmora::engine {
namespace {

const char* kLatin = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
const char* kArabic = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Fonts are pushed in the order given, so the preferred font goes first and fallbacks after it. A
// file that fails to load records a test failure but adds no null entry. The same face index
// applies to every file.
TextStyle Style(std::vector<const char*> files, int face = 0) {
    TextStyle s;
    for (const char* f : files) {
        std::string error;
        auto font = Font::Load(f, face, &error);
        EXPECT_TRUE(font) << error;
        if (font) s.fonts.push_back(font);
    }
    s.pixelSize = 24;
    return s;
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9"), U"a\u00E9");
    // A hex escape swallows every hex digit after it, so \xFF and b must sit in separate literals.
    // The truncated sequence E2 82 yields two replacement characters, one for each byte.
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b\xE2\x82"),
              U"\uFFFDb\uFFFD\uFFFD");
    // C0 AF would spell '/' (U+002F) in two bytes. Each byte is replaced instead, so the slash
    // never comes out.
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong
    EXPECT_EQ(EncodeUtf8(U"\u65E5\U0001F600"), "\xE6\x97\xA5\xF0\x9F\x98\x80");
}

struct UpperCase {
    const char* name;
    const char* lower;
    const char* upper;
};

class Utf8Upper : public ::testing::TestWithParam<UpperCase> {};

TEST_P(Utf8Upper, capitalisesEveryLetterItKnowsAndKeepsTheRest) {
    EXPECT_EQ(ToUpperUtf8(GetParam().lower), GetParam().upper);
}

// Several cases break a fixed offset between small and capital letters: U+00F7 lies among the
// letters yet stays, U+00DF does not become SS, and U+00FF maps to U+0178, outside its block. The
// byte FF comes out as an encoded U+FFFD. The lambda turns each name into a test name, so names
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Scripts, Utf8Upper,
    ::testing::Values(
        UpperCase{"ascii", "bob 42!", "BOB 42!"},
        UpperCase{"latin1", "jos\u00e9 \u00e7\u00f1\u00f8\u00ff \u00f7\u00df",
                  "JOS\u00c9 \u00c7\u00d1\u00d8\u0178 \u00f7\u00df"},
        UpperCase{"latinExtended", "\u0142\u00f3d\u017a \u0159\u0161",
                  "\u0141\u00d3D\u0179 \u0158\u0160"},
        UpperCase{"vietnamese", "ti\u1ebfng vi\u1ec7t \u01a1\u01b0",
                  "TI\u1ebeNG VI\u1ec6T \u01a0\u01af"},
        UpperCase{"cyrillic", "\u0430\u043d\u043d\u0430 \u0451\u0436",
                  "\u0410\u041d\u041d\u0410 \u0401\u0416"},
        UpperCase{"greek", "\u03b3\u03b9\u03ce\u03c1\u03b3\u03bf\u03c2 \u03ac\u03cc\u03cd\u03ca",
                  "\u0393\u0399\u038f\u03a1\u0393\u039f\u03a3 \u0386\u038c\u038e\u03aa"},
        UpperCase{"uncased", "\u65e5\u672c \u0639\u0631\u0628", "\u65e5\u672c \u0639\u0631\u0628"},
        UpperCase{"malformed", "a\xff", "A\xef\xbf\xbd"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, AppliesColourTagsAndKeepsEverythingElse) {
    glm::u8vec4 white{255, 255, 255, 255};
    auto t = ParseRichText("a<color=green>b</color><color=#FF000080>c</color><color=nope>d<b>",
                           white, true);
    EXPECT_EQ(EncodeUtf8(t.text),
              "ab"
              "c<color=nope>d<b>");
    EXPECT_EQ(t.colors[0], white);
    // Colours are indexed by the characters left once the accepted tags are gone, so b is at 1.
    // Green is 128, as in the HTML colour names, not 255.
    EXPECT_EQ(t.colors[1], glm::u8vec4(0, 128, 0, 255));
    // The eight-digit form carries alpha last: hex 80 is 128.
    EXPECT_EQ(t.colors[2], glm::u8vec4(255, 0, 0, 128));
    // A player's name is drawn as typed.
    auto plain = ParseRichText("<color=red>me</color>", white, false);
    EXPECT_EQ(EncodeUtf8(plain.text), "<color=red>me</color>");
}

TEST(TextLayout, ArabicRunsRightToLeftJoinedWithLatinDigitsFromTheFallback) {
    TextStyle s = Style({kArabic, kLatin});
    // "سلام 123": the first letter (logical) must be drawn rightmost.
    auto layout = TextLayouter::Layout("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 123", s);
    // Four letters and three digits, less one if the font draws lam and alef as a single ligature.
    ASSERT_GE(layout->glyphs.size(), 6u);
    // In a right-to-left paragraph the number stands left of the word: the
    // first glyphs placed (leftmost) are the three digits.
    float digitsWidth = TextLayouter::Layout("123", s)->size.x;
    for (int i = 0; i < 3; ++i) EXPECT_LT(layout->glyphs[i].position.x, digitsWidth) << i;
    EXPECT_GT(layout->glyphs[3].position.x, digitsWidth);
    // Joined letters are narrower than the same letters shaped apart.
    auto joined = TextLayouter::Layout("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", s);
    auto apart = TextLayouter::Layout("\xD8\xB3 \xD9\x84 \xD8\xA7 \xD9\x85", s);
    // The second string has three extra spaces; the margin asks for more than 4 pixels for each,
    // 12 in all.
    EXPECT_LT(joined->size.x, apart->size.x - 3 * 4);
}

TEST(TextLayout, WrapsAtSpacesAndBetweenCjkCharactersAndHonoursLineBreaks) {
    TextStyle latin = Style({kLatin});
    latin.maxWidth = 120;
    auto wrapped = TextLayouter::Layout("one two three four five six", latin);
    EXPECT_GE(wrapped->lines, 3);
    // One pixel of slack over maxWidth, as a glyph's drawn box may reach slightly past its
    // advance.
    for (auto& g : wrapped->glyphs) EXPECT_LE(g.position.x + g.size.x, 121);
    // The empty line between the two consecutive breaks counts too.
    EXPECT_EQ(TextLayouter::Layout("a\nb\n\nc", Style({kLatin}))->lines, 4);

    TextStyle cjk = Style({kCjk, kLatin});
    // Ten characters of about 24 pixels each need some 240 pixels, so a width of 100 has to break
    // them.
    cjk.maxWidth = 100;
    auto jp = TextLayouter::Layout(
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3"
        "\x83\x88\xE3\x81\xA7\xE3\x81\x99",
        cjk);
    EXPECT_GE(jp->lines, 2);  // no spaces, still wraps
    EXPECT_EQ(jp->glyphs.size(), 10u);
}

TEST(TextLayout, AlignsLinesAndCachesLayouts) {
    TextStyle s = Style({kLatin});
    s.maxWidth = 300;
    s.align = TextAlign::Right;
    auto right = TextLayouter::Layout("Tap to play", s);
    ASSERT_FALSE(right->glyphs.empty());
    EXPECT_NEAR(right->glyphs.back().position.x + right->glyphs.back().size.x, 300, 4);
    s.align = TextAlign::Center;
    auto center = TextLayouter::Layout("Tap to play", s);
    s.align = TextAlign::Left;
    float leftFirst = TextLayouter::Layout("Tap to play", s)->glyphs.front().position.x;
    // Back to the style that center was laid out with, so the last lookup can find that entry even
    // after the left-aligned layout in between.
    s.align = TextAlign::Center;
    // Centring shifts a line half as far as right alignment does.
    EXPECT_NEAR(center->glyphs.front().position.x - leftFirst,
                (right->glyphs.front().position.x - leftFirst) / 2, 1.5);
    EXPECT_EQ(TextLayouter::Layout("Tap to play", s), center);  // the same object from the cache
    EXPECT_FALSE(Font::Load("/nonexistent.ttf", 0));
}

}  // namespace
}  // namespace velmora::engine
