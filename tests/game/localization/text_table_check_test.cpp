/*
 * Exercises the text table at two levels. In the first suite each case damages a fresh copy of the
 * embedded JSON, sends it back through TextTable::Parse as text, and looks for one expected
 * message among the faults CheckTextTable returns. That damage must still parse, because it
 * concerns content and not shape. Documents of the wrong shape belong to the last test, where
 * Parse itself has to refuse them and give a reason.
 */
#include "game/localization/text_table_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "game/localization/embedded_texts.h"

namespace velmora::game {
namespace {

using Json = nlohmann::ordered_json;

// The real table with one deliberate fault, so each check is seen to fire on
// the kind of slip a translator makes.
struct BrokenTable {
    const char* what;
    std::function<void(Json&)> breakIt;
    // Matched as a part of a fault, not the whole of it, and against every fault returned, since
    // one edit may set off more than one check.
    const char* expectedFault;
};

class TextTableCheck : public testing::TestWithParam<BrokenTable> {};

TEST_P(TextTableCheck, reportsTheFault) {
    Json doc = Json::parse(EmbeddedTextsJson());
    GetParam().breakIt(doc);
    std::string error;
    const auto table = TextTable::Parse(doc.dump(), error);
    // Stops here if an edit broke the parse, so the parser's reason is shown and the empty table
    // is not dereferenced below.
    ASSERT_TRUE(table) << error;
    const std::vector<std::string> faults = CheckTextTable(*table);
    // An empty list must end the test here, because faults.front() is used further down.
    ASSERT_FALSE(faults.empty());
    bool found = false;
    for (const std::string& fault : faults) {
        found = found || fault.find(GetParam().expectedFault) != std::string::npos;
    }
    EXPECT_TRUE(found) << faults.front();
}

// Indexing a mutable JSON object adds a missing key as null. The unknownKey case relies on this,
// but a key mistyped in another case would also add a row.
Json& Texts(Json& doc) { return doc["texts"]; }

// In a plain row the index is the language column: 2 is FR, 7 is JP and 10 is VN. So erase(10)
// drops the last of eleven texts and gives "10 texts instead of 11".
INSTANTIATE_TEST_SUITE_P(
    Faults, TextTableCheck,
    testing::Values(
        BrokenTable{"missingKey", [](Json& d) { Texts(d).erase("menuTapToPlay"); },
                    "menuTapToPlay: missing"},
        BrokenTable{"unknownKey", [](Json& d) { Texts(d)["menuTapToPlai"] = Texts(d)["menuOn"]; },
                    "menuTapToPlai: not a key"},
        BrokenTable{"shortRow", [](Json& d) { Texts(d)["menuOn"].erase(10); },
                    "menuOn: 10 texts instead of 11"},
        BrokenTable{"emptyText", [](Json& d) { Texts(d)["menuOff"][4] = ""; },
                    "menuOff [ES]: empty"},
        BrokenTable{"trailingSpace", [](Json& d) { Texts(d)["shopTotal"][2] = "Total : "; },
                    "shopTotal [FR]: leading or trailing space"},
        BrokenTable{
            "lostTag",
            [](Json& d) { Texts(d)["menuNoteKeys"][7] = "下のボタンを押してキーを無料でゲット。"; },
            "menuNoteKeys [JP]: colour tags"},
        BrokenTable{
            "crossedTags",
            [](Json& d) { Texts(d)["menuNoteRate"][1] = "</color>Оцени<color=green> игру."; },
            "menuNoteRate [RU]: colour tags"},
        BrokenTable{"wrongColour",
                    [](Json& d) {
                        // The tags are still paired and in order, so a check of pairing alone
                        // would pass this text; the colour itself has to be compared.
                        Texts(d)["menuNoteKeys"][2] =
                            "Obtenez des <color=green>CLÉS</color> gratuites.";
                    },
                    "menuNoteKeys [FR]: colour tags"},
        BrokenTable{"lostLineBreak",
                    [](Json& d) { Texts(d)["menuCompititor"][3] = "GEGNER (Neustart nötig)"; },
                    "menuCompititor [DE]: line breaks"},
        BrokenTable{"lostPlaceholder",
                    [](Json& d) {
                        Texts(d)["menuNoteInvite"][5] =
                            "Convide amigos <color=green>(300 moedas/ amigo)</color>.";
                    },
                    "menuNoteInvite [PT]: placeholders"},
        BrokenTable{"lostWinCount", [](Json& d) { Texts(d)["playWinXTimes"][10] = "THẮNG LẦN"; },
                    "playWinXTimes [VN]"},
        BrokenTable{"changedNumber",
                    [](Json& d) {
                        // This key holds several entries, so the first index picks the entry and
                        // the second the language. [0][8] is therefore reported as
                        // "heroInfoHoverboard[0] [KR]".
                        Texts(d)["heroInfoHoverboard"][0][8] =
                            "Tourister 2000\n길이: 57 cm\n너비: "
                            "24 cm\n무게: 2.0 kg";
                    },
                    "heroInfoHoverboard[0] [KR]: numbers"},
        BrokenTable{"translatedTitleText", [](Json& d) { Texts(d)["notifiTitle"][9] = "跑酷"; },
                    "notifiTitle [CN]: must equal the English text"},
        BrokenTable{"nestedCount", [](Json& d) { Texts(d)["shopPackage"].erase(2); },
                    "shopPackage: 2 entries instead of 3"},
        BrokenTable{"swappedColumns",
                    [](Json& d) { std::swap(d["languages"][7], d["languages"][8]); }, "languages"},
        BrokenTable{"outOfOrder",
                    [](Json& d) {
                        // The ordered JSON type keeps insertion order, so erasing the key and
                        // adding it again moves it to the end with its texts unchanged. The copy
                        // has to be taken before the erase.
                        Json moved = Texts(d)["menuWaitMoment"];
                        Texts(d).erase("menuWaitMoment");
                        Texts(d)["menuWaitMoment"] = moved;
                    },
                    "not in table order"}),
    [](const testing::TestParamInfo<BrokenTable>& info) { return std::string(info.param.what); });

TEST(TextTableParse, rejectsMalformedDocumentsWithAReason) {
    // The documents go wrong at different depths: no input, a root that is not an object, no
    // languages, texts as an array, a row that is a bare string, a number among the texts, a row
    // mixing a list with a string, and JSON cut off before its end.
    const char* bad[] = {
        "",
        "[1, 2]",
        R"({"texts": {}})",
        R"({"languages": ["EN"], "texts": []})",
        R"({"languages": ["EN"], "texts": {"menuOn": "On"}})",
        R"({"languages": ["EN"], "texts": {"menuOn": ["On", 3]}})",
        R"({"languages": ["EN"], "texts": {"shopPackage": [["A"], "B"]}})",
        R"({"languages": ["EN"], "texts": {"menuOn": ["On"])",
    };
    for (const char* text : bad) {
        // Declared inside the loop so that a reason left by one document cannot satisfy the check
        // for the next.
        std::string error;
        EXPECT_FALSE(TextTable::Parse(text, error)) << text;
        EXPECT_NE(error.find("text table"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace velmora::game
