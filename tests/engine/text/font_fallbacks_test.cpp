/*
 * Checks that a character the label's own font lacks is drawn from a fallback font registered for
 * its range. A glyph is identified by its size and atlas position, so text laid out in the Latin
 * face can be compared directly with the same text in the CJK face. Some tests let the fallback
 * load on the spot; others hold the loader's request and answer it later, wrongly or too late. The
 * registry is shared static state, so the fixture clears it around each test.
 */
#include "engine/text/font_fallbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"

namespace velmora::engine {
namespace {

const char* kLatin = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
// The Han characters used below, such as U+65E5 and U+4E2D, lie inside this range; U+0E01 does
// not.
const std::vector<FontFallbacks::Range> kHan = {{0x4E00, 0x9FFF}};

// One pixel size for both faces, so that equal glyphs also compare equal in size.
TextStyle StyleOf(const char* file) {
    TextStyle style;
    style.fonts = {Font::Load(file, 0)};
    style.pixelSize = 24;
    return style;
}

// The first glyph as drawn: its size and its place in the atlas.
std::vector<float> FirstGlyph(const char* file, std::string_view text) {
    TextLayout laid;
    TextLayouter::ForThisThread().LayOut(text, StyleOf(file), laid);
    // Empty when nothing was laid out, which differs from any drawn glyph.
    if (laid.glyphs.empty()) return {};
    const LaidGlyph& g = laid.glyphs.front();
    return {g.size.x, g.size.y, g.uvMin.x, g.uvMin.y};
}

class FontFallbacksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Held, so every layout draws from the same font objects and atlas places.
        latin_ = Font::Load(kLatin, 0);
        cjk_ = Font::Load(kCjk, 0);
        ASSERT_TRUE(latin_ && cjk_) << "Noto fonts are installed";
        FontFallbacks::Clear();
        FontFallbacks::SetLoader(nullptr);
    }
    void TearDown() override {
        // Held requests and the loader refer to this fixture, so both must go before it is
        // destroyed.
        FontFallbacks::Clear();
        FontFallbacks::SetLoader(nullptr);
    }
    // A loader that keeps the request until the test answers it.
    void HoldRequests() {
        FontFallbacks::SetLoader([this](const std::string& path, FontFallbacks::Arrived arrived) {
            asked_.push_back(path);
            held_ = std::move(arrived);
        });
    }
    FontPtr latin_, cjk_;
    std::vector<std::string> asked_;
    FontFallbacks::Arrived held_;
};

TEST_F(FontFallbacksTest, aCharacterNoLabelFontHasIsDrawnFromTheFallbackForItsRange) {
    const auto missing = FirstGlyph(kLatin, "\u65e5");
    EXPECT_NE(missing, FirstGlyph(kCjk, "\u65e5")) << "the Latin face has no glyph for it";
    FontFallbacks::Add(kCjk, 0, kHan);
    const auto drawn = FirstGlyph(kLatin, "\u65e5");  // the fallback comes in on this miss
    EXPECT_EQ(drawn, FirstGlyph(kCjk, "\u65e5"));
    // The label's own font still draws what it has.
    EXPECT_EQ(FirstGlyph(kLatin, "A\u65e5"), FirstGlyph(kLatin, "A"));
}

TEST_F(FontFallbacksTest, aFallbackOnItsWayIsAskedForOnceAndDrawsWhenItArrives) {
    HoldRequests();
    FontFallbacks::Add(kCjk, 0, kHan);
    const auto missing = FirstGlyph(kLatin, "\u4e2d");
    // Two more misses on a second character, so three in all share the one request checked next.
    EXPECT_EQ(FirstGlyph(kLatin, "\u5c71"), FirstGlyph(kLatin, "\u5c71"));
    EXPECT_EQ(asked_, std::vector<std::string>{kCjk}) << "one request, however many misses";
    EXPECT_EQ(FontFallbacks::Pending(), 1);
    // Characters outside every range ask for nothing.
    FirstGlyph(kLatin, "\u0e01");
    EXPECT_EQ(asked_.size(), 1u);

    // A changed generation marks earlier layouts as outdated, so labels that showed the missing
    // glyph get a chance to pick up the new font.
    const uint64_t before = GlyphAtlas::Shared().generation();
    held_(kCjk, "");
    EXPECT_EQ(FontFallbacks::Pending(), 0);
    EXPECT_NE(GlyphAtlas::Shared().generation(), before) << "texts are laid out again";
    EXPECT_EQ(FirstGlyph(kLatin, "\u4e2d"), FirstGlyph(kCjk, "\u4e2d"));
    EXPECT_NE(FirstGlyph(kLatin, "\u4e2d"), missing);
}

TEST_F(FontFallbacksTest, aFallbackThatCannotBeHadIsNotAskedForAgain) {
    // Two ways to fail: the loader reports an error, or it names a file that cannot be loaded.
    // Either way the fallback stops being pending, and a later miss must not ask again.
    for (const char* failure : {"HTTP 404", ""}) {
        SCOPED_TRACE(*failure ? failure : "a file that is no font");
        FontFallbacks::Clear();
        asked_.clear();
        HoldRequests();
        FontFallbacks::Add(kCjk, 0, kHan);
        const auto missing = FirstGlyph(kLatin, "\u65e5");
        held_(*failure ? "" : "/nonexistent/font.ttc", failure);
        EXPECT_EQ(FontFallbacks::Pending(), 0);
        EXPECT_EQ(FirstGlyph(kLatin, "\u65e5"), missing);
        EXPECT_EQ(asked_.size(), 1u);
    }
}

TEST_F(FontFallbacksTest, anAnswerAfterTheFallbacksWereClearedIsIgnored) {
    HoldRequests();
    FontFallbacks::Add(kCjk, 0, kHan);
    const auto missing = FirstGlyph(kLatin, "\u65e5");
    // The request is still open at this point. Its late answer must not bring back a fallback that
    // has been removed.
    FontFallbacks::Clear();
    held_(kCjk, "");
    EXPECT_EQ(FirstGlyph(kLatin, "\u65e5"), missing);
}

}  // namespace
}  // namespace velmora::engine
