#include "game/online/board_reply.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::game {
namespace {

std::string Describe(const std::vector<BoardEntry>& rows) {
    std::string out;
    for (const BoardEntry& row : rows)
        out += std::to_string(row.rank) + ":" + row.name + "|" + row.avatar + "|" + row.score + " ";
    return out;
}

TEST(BoardReply, cutsRowsByTheBoardRules) {
    struct Case {
        const char* reply;
        bool rival;
        const char* rows;
    } cases[] = {
        // An empty line takes up a rank; a trailing line feed adds nothing.
        {"a;Null;5\n\nb;http://h/p.png;3\n", false, "1:a|Null|5 3:b|http://h/p.png|3 "},
        {"null", false, ""},
        {"", false, ""},
        {"\n\n", false, ""},
        // Short rows are skipped but still counted.
        {"a;Null\nb;Null;7", false, "2:b|Null|7 "},
        // Fields after the third are ignored.
        {"a;Null;5;extra;more", false, "1:a|Null|5 "},
        // The page shows any score text; the rival loader only integers.
        {"a;Null;many\nb;Null;-4\nc;Null;1.5", false, "1:a|Null|many 2:b|Null|-4 3:c|Null|1.5 "},
        {"a;Null;many\nb;Null;-4\nc;Null;1.5\nd;Null;", true, "2:b|Null|-4 "},
        // "null" is only no data as the whole reply.
        {"null\nx;Null;1", false, "2:x|Null|1 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(BoardReply::Parse(c.reply, c.rival)), c.rows) << c.reply;
}

TEST(BoardReply, hostileRowsBecomePlainBoundedText) {
    // Markup stays as text (name labels draw no rich text); control bytes
    // and broken UTF-8 cannot reach the layout.
    const auto rows =
        BoardReply::Parse("<color=red>x</color>\r;Null;1\n\xff\xfe\x01z;Null;2\n", false);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "<color=red>x</color> ");
    EXPECT_EQ(rows[1].name, "   z");
    EXPECT_EQ(BoardReply::PlainName(std::string(500, 'n')).size(), BoardReply::kMaxNameCodePoints);
    EXPECT_EQ(BoardReply::PlainName("Vũ Đức"), "Vũ Đức");

    std::string flood;
    for (int i = 0; i < 5000; ++i) flood += "p;Null;" + std::to_string(i) + "\n";
    EXPECT_EQ(BoardReply::Parse(flood, false).size(), BoardReply::kMaxRows);
}

}  // namespace
}  // namespace velmora::game
