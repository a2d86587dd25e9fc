// Arabic drawn right to left and joined: catches text laid out left to
// right, letters left in their isolated forms, and mirrored pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/text/utf8.h"
#include "engine/ui/label.h"
#include "tests/pictures/page_fixture.h"

namespace velmora::pictures {
namespace {

constexpr int kArabic = 6;
// A short word, then a long one whose letters all join on both sides.
const std::string kShort = "نعم";
const std::string kLong = "مستحيل";
const std::string kZwnj = "\u200C";

class TextDirection : public PageFixture {
  protected:
    engine::Label* Line(const std::string& text, int top) {
        auto* label =
            content::ui::Text(Place(nullptr, "Line", {20, top, 440, 70}), text, 40, glm::vec4(1.0f),
                              kArabic, false, engine::TextAnchor::UpperLeft);
        label->wrap = false;
        return label;
    }
    static PixelRect Band(int top) { return {0, top - 4, kWidth, 82}; }
};

TEST_F(TextDirection, arabicRunsRightToLeftAndJoins) {
    Line(kShort + " " + kLong, 40);
    // The long word with joining forbidden between every two letters.
    std::string separated;
    const std::u32string letters = U"مستحيل";
    for (size_t i = 0; i < letters.size(); ++i) {
        if (i) separated += kZwnj;
        separated += engine::EncodeUtf8(std::u32string_view(&letters[i], 1));
    }
    Line(kLong, 160);
    Line(separated, 280);
    Line("Velmora 2024 " + kShort, 400);  // Latin and digits inside Arabic text still draw

    const engine::PixelImage page = RenderPage();
    ASSERT_TRUE(SavePicture(page, "arabic_direction.png"));

    // Order: the first (short) word is on the right, so the space between the
    // words lies in the right half of the line's ink.
    const InkBox sentence = FindInk(page, Band(40));
    ASSERT_GT(sentence.count, 200);
    auto columns =
        InkColumns(page, {sentence.left, sentence.top, sentence.width(), sentence.height()});
    auto gaps = InnerGaps(columns);
    ASSERT_FALSE(gaps.empty());
    const auto widest = *std::max_element(
        gaps.begin(), gaps.end(), [](glm::ivec2 a, glm::ivec2 b) { return a.y - a.x < b.y - b.x; });
    const float spaceAt = float(widest.x + widest.y) / 2 / float(sentence.width());
    EXPECT_GT(spaceAt, 0.55f) << "the words run left to right";

    // Joining: the joined word is one unbroken stroke and narrower than its
    // letters standing alone.
    const InkBox joined = FindInk(page, Band(160));
    const InkBox apart = FindInk(page, Band(280));
    ASSERT_GT(joined.count, 100);
    ASSERT_GT(apart.count, 100);
    EXPECT_LT(joined.width(), apart.width());
    const auto joinedGaps =
        InnerGaps(InkColumns(page, {joined.left, joined.top, joined.width(), joined.height()}));
    const auto apartGaps =
        InnerGaps(InkColumns(page, {apart.left, apart.top, apart.width(), apart.height()}));
    EXPECT_LT(joinedGaps.size(), apartGaps.size());
    EXPECT_LE(joinedGaps.size(), 1u);

    // A mirrored picture of the sentence is not the sentence.
    const engine::PixelImage crop =
        Crop(page, {sentence.left, sentence.top, sentence.width(), sentence.height()});
    EXPECT_GT(InkDifference(crop, MirrorHorizontally(crop)), 0.05);

    const InkBox mixed = FindInk(page, Band(400));
    EXPECT_GT(mixed.width(), joined.width());
}

}  // namespace
}  // namespace velmora::pictures
