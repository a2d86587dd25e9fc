// The wire formats on their own: form fields, upload checks, board rows,
// goal records.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "protocol/board_row.h"
#include "protocol/form_fields.h"
#include "protocol/goal_record.h"
#include "protocol/score_scripts.h"
#include "protocol/score_upload.h"

namespace velmora::protocol {
namespace {

TEST(FormFields, decodesEscapesAndBlanksAndRoundTrips) {
    // A plus sign is a blank, %3B a semicolon, %0A a line break, and the last three escapes are
    // the bytes of a single UTF-8 letter. A name without "=" counts as present with an empty
    // value, unlike a name that was never sent.
    auto form = FormFields::Parse("table=useVelmora&name=Ann+Lee%3B%0A%E1%BA%A1&empty=&flag");
    ASSERT_TRUE(form) << form.error();
    EXPECT_EQ(form->Get("name"), "Ann Lee;\n\xE1\xBA\xA1");
    EXPECT_EQ(form->Get("empty"), "");
    EXPECT_EQ(form->Get("flag"), "");
    EXPECT_FALSE(form->Get("missing"));
    // The round trip compares decoded fields and not text, so Encode may spell a field differently
    // from the input, as long as it parses back the same.
    auto again = FormFields::Parse(form->Encode());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->fields(), form->fields());
}

TEST(FormFields, refusesBrokenEscapesAndOversizedInput) {
    EXPECT_FALSE(FormFields::Parse("a=%4"));
    EXPECT_FALSE(FormFields::Parse("a=%zz"));
    EXPECT_FALSE(FormFields::Parse("=value"));
    // Three fields against a limit of two must fail as a whole rather than lose the third. The
    // 3000-byte value below is held to the default limits instead.
    FormFields::Limits limits;
    limits.maxFields = 2;
    EXPECT_FALSE(FormFields::Parse("a=1&b=2&c=3", limits));
    EXPECT_FALSE(FormFields::Parse("a=" + std::string(3000, 'x')));
}

// Starts from nine fields that form a valid upload and swaps in the given values by name. An
// override for a name outside the nine is silently ignored, so an extra field has to be added to
// the returned form. The value "<absent>" leaves the field out altogether.
FormFields UploadForm(std::vector<std::pair<std::string, std::string>> overrides) {
    std::vector<std::pair<std::string, std::string>> fields = {{"table", "useVelmora"},
                                                               {"idUser", "dev-1"},
                                                               {"name", "Ann"},
                                                               {"avatar", "Null"},
                                                               {"score", "1234"},
                                                               {"country", "VN"},
                                                               {"win", "1"},
                                                               {"lose", "2"},
                                                               {"fail", "0"}};
    FormFields form;
    for (auto& [name, value] : fields) {
        for (auto& [oname, ovalue] : overrides) {
            if (oname == name) value = ovalue;
        }
        if (value != "<absent>") form.Add(name, value);
    }
    return form;
}

TEST(ScoreUpload, acceptsTheGamesUploadAndItsNullForms) {
    // The unchanged form must pass, or the refusals in the next test would prove nothing about the
    // value they change.
    auto up = ParseScoreUpload(UploadForm({}));
    ASSERT_TRUE(up) << up.error();
    EXPECT_EQ(up->score, 1234);
    EXPECT_EQ(up->lose, 2);
    // An empty avatar is turned into "Null", so later code meets one spelling for no picture. The
    // country may be "Null" as well, although it is otherwise a two-letter code in capitals.
    auto nulls = ParseScoreUpload(UploadForm({{"avatar", ""}, {"country", "Null"}}));
    ASSERT_TRUE(nulls) << nulls.error();
    EXPECT_EQ(nulls->avatar, "Null");
    EXPECT_EQ(nulls->country, "Null");
    EXPECT_TRUE(ParseScoreUpload(
        UploadForm({{"avatar", "http://127.0.0.1:8642/graph/42/picture?g&width=128&height=128"}})));
}

TEST(ScoreUpload, refusesForgedAndImpossibleValues) {
    // "1e9" and " 12" are refused for not being plain digits, while 99999999999 is plain digits
    // and falls on its size. "Null" is fine for an avatar but not for idUser. The semicolon in an
    // avatar address matters because it separates the fields of a board row. The name of 65
    // letters is too long, and "\xFF\xFE" is not valid UTF-8.
    const std::vector<std::pair<std::string, std::string>> bad = {{"score", "-5"},
                                                                  {"score", "1e9"},
                                                                  {"score", "99999999999"},
                                                                  {"score", ""},
                                                                  {"score", " 12"},
                                                                  {"win", "1001"},
                                                                  {"lose", "-1"},
                                                                  {"country", "vn"},
                                                                  {"country", "VNM"},
                                                                  {"table", "x;DROP"},
                                                                  {"idUser", "Null"},
                                                                  {"idUser", ""},
                                                                  {"idUser", "a b"},
                                                                  {"name", ""},
                                                                  {"name", std::string(65, 'n')},
                                                                  {"name", "\xFF\xFE"},
                                                                  {"avatar", "javascript:1"},
                                                                  {"avatar", "http://a/b;c"},
                                                                  {"fail", "<absent>"},
                                                                  {"name", "<absent>"}};
    for (const auto& [field, value] : bad) {
        // A single field differs from the valid form each time, so a refusal points at that field.
        EXPECT_FALSE(ParseScoreUpload(UploadForm({{field, value}}))) << field << "=" << value;
    }
    // 600 is well under the 1001 refused above, so this pair is aimed at the sum of wins and
    // losses, 1200.
    EXPECT_FALSE(ParseScoreUpload(UploadForm({{"win", "600"}, {"lose", "600"}})));
}

TEST(BoardRow, keepsEveryRowOneLineOfThreeFields) {
    // An empty board is the word "null" and not an empty reply.
    EXPECT_EQ(FormatBoardReply({}), "null");
    // The semicolon in the first name becomes a comma and its two line breaks become blanks, so
    // "a;b\nc\r" turns into "a,b c ". The empty avatar in the last row is written as "Null".
    // Markup and quotes pass through unchanged, so whoever shows or stores a row must do its own
    // escaping. No line break follows the last row.
    const std::string reply = FormatBoardReply(
        {{"a;b\nc\r", "Null", 5}, {"<b>x</b>' OR 1=1 --", "http://h/p", 3}, {"z", "", 1}});
    EXPECT_EQ(reply, "a,b c ;Null;5\n<b>x</b>' OR 1=1 --;http://h/p;3\nz;Null;1");
}

TEST(BoardRow, unicodeLineBreaksAndC1ControlsBecomeBlanks) {
    // One blank replaces a whole character, not each of its bytes: U+0085 takes two bytes and
    // U+2028 three, yet both leave one blank. U+0080 and U+009F are the two ends of the C1 range,
    // hence the two blanks before "e". The literal is split because a hex escape would otherwise
    // swallow the letter after it, as in "\x85b".
    EXPECT_EQ(SanitizeRowField("a\xC2\x85"
                               "b\xE2\x80\xA8"
                               "c\xE2\x80\xA9"
                               "d\xC2\x80\xC2\x9F"
                               "e"),
              "a b c d  e");
    // Letters around them stay as written, and so do truncated sequences.
    EXPECT_EQ(SanitizeRowField("\xC2\xA0\xE2\x80\xA7\xC3\xA9"), "\xC2\xA0\xE2\x80\xA7\xC3\xA9");
    EXPECT_EQ(SanitizeRowField("x\xC2"), "x\xC2");
    EXPECT_EQ(SanitizeRowField("x\xE2\x80"), "x\xE2\x80");
}

TEST(ScoreUpload, takesAnOptionalUploadId) {
    // The id is added by hand because UploadForm drops names it does not already hold.
    const auto withId = [](const std::string& id) {
        FormFields form = UploadForm({});
        form.Add(kUploadIdField, id);
        return ParseScoreUpload(form);
    };
    // An id that was not sent and one sent empty both come out as an empty string, so code that
    // reads uploadId cannot tell them apart.
    auto plain = ParseScoreUpload(UploadForm({}));
    ASSERT_TRUE(plain) << plain.error();
    EXPECT_EQ(plain->uploadId, "");
    auto empty = withId("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->uploadId, "");
    auto named = withId("0f9e8d7c-6b5a-4321-8fed-cba987654321");
    ASSERT_TRUE(named) << named.error();
    EXPECT_EQ(named->uploadId, "0f9e8d7c-6b5a-4321-8fed-cba987654321");
    // The first id is too short and the second, at 65 characters, too long. The other three are 11
    // or 12 bytes and are there for their characters: a blank, a semicolon and a letter outside
    // ASCII.
    for (const std::string& bad :
         {std::string("short"), std::string(65, 'a'), std::string("with space1"),
          std::string("semi;colon1"), std::string("caf\xC3\xA9-000000")}) {
        EXPECT_FALSE(withId(bad)) << bad;
    }
}

TEST(ScoreScripts, eachScriptIsNamedOnce) {
    // A set drops repeats, so it matches the list in size only when no name occurs twice.
    std::set<std::string_view> names(kScoreScripts.begin(), kScoreScripts.end());
    EXPECT_EQ(names.size(), kScoreScripts.size());
    for (std::string_view name : kScoreScripts) {
        EXPECT_TRUE(name.ends_with(".php")) << name;
        EXPECT_FALSE(name.starts_with("/")) << name;
    }
}

TEST(GoalRecord, acceptsValidRecordsAndRoundTrips) {
    auto mission = ParseMissionRecord("D1;B2;2;10;0;250");
    ASSERT_TRUE(mission) << mission.error();
    // The item index is the third field of the record. Formatting must give back the very same
    // text, so the field order is fixed in both directions.
    EXPECT_EQ(mission->itemIndex, 2);
    EXPECT_EQ(FormatMissionRecord(mission.value()), "D1;B2;2;10;0;250");
    // The last field is a comma-separated list in rising order; here it holds two numbers.
    auto challenge = ParseChallengeRecord("D1;B2;RUN;1;5,8");
    ASSERT_TRUE(challenge) << challenge.error();
    EXPECT_EQ(challenge->word, "RUN");
    EXPECT_EQ(FormatChallengeRecord(challenge.value()), "D1;B2;RUN;1;5,8");
}

TEST(GoalRecord, refusesRecordsThatWouldBreakARun) {
    // The good record is "D1;B2;2;10;0;250", and these spoil it one way or another: a field too
    // few or too many, a letter or 99 as the index, a blank inside an identifier. Zero is refused
    // in the fourth and sixth fields but is the accepted value in the fifth, where 5 and -1 are
    // refused.
    for (const char* record :
         {"D1;B2;2;10;0", "D1;B2;2;10;0;250;9", "D1;B2;x;10;0;250", "D1;B2;2;0;0;250",
          "D1;B2;2;10;5;250", "D1;B2;2;10;-1;250", "D1;B2;99;10;0;250", "D;;2;10;0;250",
          "D 1;B2;2;10;0;250", "D1;B2;2;10;0;0"}) {
        EXPECT_FALSE(ParseMissionRecord(record)) << record;
    }
    // Measured against "D1;B2;RUN;1;5,8": the word must be capitals without blanks, 7 is out of
    // range where 1 passes, and the list must hold exactly two rising numbers, so "8,5", "5,5",
    // "5" and "5,8,9" all fail.
    for (const char* record : {"D1;B2;;1;5,8", "D1;B2;run;1;5,8", "D1;B2;RUN;7;5,8",
                               "D1;B2;RUN;1;8,5", "D1;B2;RUN;1;5,5", "D1;B2;RUN;1;5",
                               "D1;B2;RUN;1;5,8,9", "D1;B2;RUN;1", "D1;B2;R U;1;5,8"}) {
        EXPECT_FALSE(ParseChallengeRecord(record)) << record;
    }
}

}  // namespace
}  // namespace velmora::protocol
