// One line per language: its own name and a title text in font A, a body
// text in font B. Catches a blank sheet, missing glyphs (boxes), text drawn
// outside where the text engine laid it out, and CJK drawn in one face.
#include <gtest/gtest.h>

#include <vector>

#include "engine/text/utf8.h"
#include "engine/ui/label.h"
#include "game/localization/all_languages.h"
#include "tests/pictures/page_fixture.h"

namespace velmora::pictures {
namespace {

using game::AllLanguages;

constexpr int kRowHeight = 72;
constexpr int kMargin = 10;
constexpr int kTextWidth = kWidth - 2 * kMargin;

// Code points that draw nothing and need no glyph.
bool Invisible(char32_t c) { return c <= 0x20 || (c >= 0x200B && c <= 0x200F) || c == 0x2028; }

int MissingGlyphs(const engine::Label& label) {
    int missing = 0;
    for (char32_t c : engine::DecodeUtf8(label.text)) {
        if (Invisible(c)) continue;
        bool found = false;
        for (const auto& font : label.fonts) found = found || font->HasGlyph(c);
        missing += !found;
    }
    return missing;
}

class LanguageSheet : public PageFixture {
  protected:
    struct Line {
        engine::Label* label;
        PixelRect rect;
        bool rightToLeft;
    };

    engine::Label* AddLine(int language, const std::string& text, bool bodyFont, PixelRect rect,
                           bool rtl) {
        auto* label = content::ui::Text(
            Place(nullptr, "Line", rect), text, bodyFont ? 17.0f : 23.0f, glm::vec4(1.0f), language,
            bodyFont, rtl ? engine::TextAnchor::UpperRight : engine::TextAnchor::UpperLeft);
        label->wrap = false;
        lines.push_back({label, rect, rtl});
        return label;
    }

    std::vector<Line> lines;
};

TEST_F(LanguageSheet, everyLanguageDrawsItsOwnTextsWhereTheLayoutPutsThem) {
    for (int i = 0; i < AllLanguages::kLanguageCount; ++i) {
        const auto index = static_cast<size_t>(i);
        const bool rtl = i == 6;  // Arabic
        const int top = 8 + i * kRowHeight;
        AddLine(i,
                AllLanguages::listLanguage()[index] + "   " + AllLanguages::menuTapToPlay()[index],
                false, {kMargin, top, kTextWidth, 34}, rtl);
        AddLine(i, AllLanguages::shopDetailScoreBooster()[index], true,
                {kMargin, top + 36, kTextWidth, 30}, rtl);
    }
    const engine::PixelImage sheet = RenderPage();
    ASSERT_TRUE(SavePicture(sheet, "language_sheet.png"));

    for (const Line& line : lines) {
        SCOPED_TRACE(line.label->text);
        EXPECT_EQ(MissingGlyphs(*line.label), 0);
        const glm::vec2 laid = line.label->PreferredSize(1.0f);
        ASSERT_GT(laid.x, 0);
        ASSERT_LE(laid.x, line.rect.z) << "the text is wider than its line";
        // The ink of the line's rectangle, widened a little for overhangs.
        const InkBox ink =
            FindInk(sheet, {line.rect.x - 4, line.rect.y - 2, line.rect.z + 8, line.rect.w + 4});
        ASSERT_GT(ink.count, 40);
        // Ink spans most of the laid-out width and starts at the aligned edge.
        EXPECT_GE(ink.width(), 0.8f * laid.x);
        EXPECT_LE(ink.width(), laid.x + 4);
        if (line.rightToLeft)
            EXPECT_NEAR(ink.right, line.rect.x + line.rect.z - 1, 4);
        else
            EXPECT_NEAR(ink.left, line.rect.x, 4);
        EXPECT_GE(ink.top, line.rect.y - 3);  // marks above Arabic letters reach a little higher
        EXPECT_LE(ink.bottom, line.rect.y + int(laid.y) + 2);
    }
    // Between the rows the page stays empty: nothing drawn twice or out of place.
    for (int i = 0; i < AllLanguages::kLanguageCount; ++i) {
        const int gapTop = 8 + i * kRowHeight + 67;
        EXPECT_EQ(FindInk(sheet, {0, gapTop, kWidth, 4}).count, 0) << "below row " << i;
    }
}

TEST_F(LanguageSheet, japaneseKoreanAndChineseUseTheirOwnFaces) {
    // The same Han characters take different shapes in each face.
    const std::string han = "直骨写";
    engine::Label* labels[3];
    const int languages[3] = {7, 8, 9};
    for (int k = 0; k < 3; ++k) {
        labels[k] =
            content::ui::Text(Place(nullptr, "Han", {20, 40 + k * 120, 440, 100}), han, 72,
                              glm::vec4(1.0f), languages[k], false, engine::TextAnchor::UpperLeft);
        labels[k]->wrap = false;
    }
    const engine::PixelImage page = RenderPage();
    ASSERT_TRUE(SavePicture(page, "cjk_faces.png"));
    engine::PixelImage crops[3];
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(MissingGlyphs(*labels[k]), 0);
        EXPECT_EQ(labels[k]->fonts.front()->faceIndex(), k)
            << "Japanese, Korean, Chinese faces of the collection";
        const InkBox ink = FindInk(page, {0, 40 + k * 120, kWidth, 110});
        ASSERT_GT(ink.count, 500);
        crops[k] = Crop(page, {ink.left, ink.top, 200, 80});
    }
    EXPECT_GT(InkDifference(crops[0], crops[2]), 0.01) << "Japanese drawn like Chinese";
    EXPECT_GT(InkDifference(crops[1], crops[2]), 0.005) << "Korean drawn like Chinese";
}

}  // namespace
}  // namespace velmora::pictures
