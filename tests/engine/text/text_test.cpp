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
    EXPECT_EQ(DecodeUtf8("\xFF" "b\xE2\x82"), U"\uFFFDb\uFFFD\uFFFD");
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong
    EXPECT_EQ(EncodeUtf8(U"\u65E5\U0001F600"), "\xE6\x97\xA5\xF0\x9F\x98\x80");
    EXPECT_EQ(ToUpperUtf8("ti\xE1\xBA\xBFng vi\xE1\xBB\x87t \xD0\xBF\xD1\x80\xD0\xB8"),
              "TI\xE1\xBA\xBENG VI\xE1\xBB\x86T \xD0\x9F\xD0\xA0\xD0\x98");
}

TEST(RichText, AppliesColourTagsAndKeepsEverythingElse) {
    glm::u8vec4 white{255, 255, 255, 255};
    auto t = ParseRichText("a<color=green>b</color><color=#FF000080>c</color><color=nope>d<b>", white, true);
    EXPECT_EQ(EncodeUtf8(t.text), "ab" "c<color=nope>d<b>");
    EXPECT_EQ(t.colors[0], white);
    EXPECT_EQ(t.colors[1], glm::u8vec4(0, 128, 0, 255));
    EXPECT_EQ(t.colors[2], glm::u8vec4(255, 0, 0, 128));
    // A player's name is drawn as typed.
    auto plain = ParseRichText("<color=red>me</color>", white, false);
    EXPECT_EQ(EncodeUtf8(plain.text), "<color=red>me</color>");
}

TEST(TextLayout, ArabicRunsRightToLeftJoinedWithLatinDigitsFromTheFallback) {
    TextStyle s = Style({kArabic, kLatin});
    // "سلام 123": the first letter (logical) must be drawn rightmost.
    auto layout = TextLayouter::Layout("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 123", s);
    ASSERT_GE(layout->glyphs.size(), 6u);
    // In a right-to-left paragraph the number stands left of the word: the
    // first glyphs placed (leftmost) are the three digits.
    float digitsWidth = TextLayouter::Layout("123", s)->size.x;
    for (int i = 0; i < 3; ++i) EXPECT_LT(layout->glyphs[i].position.x, digitsWidth) << i;
    EXPECT_GT(layout->glyphs[3].position.x, digitsWidth);
    // Joined letters are narrower than the same letters shaped apart.
    auto joined = TextLayouter::Layout("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", s);
    auto apart = TextLayouter::Layout("\xD8\xB3 \xD9\x84 \xD8\xA7 \xD9\x85", s);
    EXPECT_LT(joined->size.x, apart->size.x - 3 * 4);
}

TEST(TextLayout, WrapsAtSpacesAndBetweenCjkCharactersAndHonoursLineBreaks) {
    TextStyle latin = Style({kLatin});
    latin.maxWidth = 120;
    auto wrapped = TextLayouter::Layout("one two three four five six", latin);
    EXPECT_GE(wrapped->lines, 3);
    for (auto& g : wrapped->glyphs) EXPECT_LE(g.position.x + g.size.x, 121);
    EXPECT_EQ(TextLayouter::Layout("a\nb\n\nc", Style({kLatin}))->lines, 4);

    TextStyle cjk = Style({kCjk, kLatin});
    cjk.maxWidth = 100;
    auto jp = TextLayouter::Layout("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88\xE3\x81\xA7\xE3\x81\x99", cjk);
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
    s.align = TextAlign::Center;
    EXPECT_NEAR(center->glyphs.front().position.x - leftFirst, (right->glyphs.front().position.x - leftFirst) / 2, 1.5);
    EXPECT_EQ(TextLayouter::Layout("Tap to play", s), center);  // the same object from the cache
    EXPECT_FALSE(Font::Load("/nonexistent.ttf", 0));
}

}  // namespace
}  // namespace velmora::engine
