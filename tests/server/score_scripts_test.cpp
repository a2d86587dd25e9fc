// The four score scripts over real HTTP, on SQLite and on PostgreSQL.
#include "protocol/score_scripts.h"

#include <gtest/gtest.h>

#include "tests/server/server_fixture.h"

namespace velmora::server::testing {
namespace {

using ScoreScripts = ServerTest;

// Rows read name;avatar;score and are joined by newlines with none after the last. The uploads
// arrive as 300, 900, 600 and must come back as 900, 600, 300.
TEST_P(ScoreScripts, uploadsAnswerDoneAndBoardsRankBestFirst) {
    // A board without rows answers the word null, not an empty body; a country nobody plays for
    // gives the same.
    EXPECT_EQ(Board("GetScoreVL.php"), "null");
    EXPECT_EQ(Board("GetDataMultiplayerVL.php"), "null");
    EXPECT_EQ(Upload("d1", "Ann", 300, "VN"), "Done");
    EXPECT_EQ(Upload("d2", "Bob", 900, "US"), "Done");
    EXPECT_EQ(Upload("d3", "Cid", 600, "VN"), "Done");
    EXPECT_EQ(Board("GetScoreVL.php"), "Bob;Null;900\nCid;Null;600\nAnn;Null;300");
    EXPECT_EQ(Board("GetScoreCountryVL.php", "&country=VN"), "Cid;Null;600\nAnn;Null;300");
    EXPECT_EQ(Board("GetScoreCountryVL.php", "&country=FR"), "null");
    // Board already sends limit=30, so this body carries limit twice. Only the first three
    // characters are compared, so the check holds whichever of the two counts.
    EXPECT_EQ(Board("GetScoreVL.php", "&limit=2").substr(0, 3), "Bob");
}

// The second upload has the lower score, so 500 stays, while name and country are taken from it.
// Wins add up: 2 + 1 = 3.
TEST_P(ScoreScripts, keepsTheBestScoreRefreshesTheNameAndAddsRaces) {
    EXPECT_EQ(Upload("d1", "Ann", 500, "VN", 2, 1, 0), "Done");
    EXPECT_EQ(Upload("d1", "Annie", 200, "FR", 1, 0, 3), "Done");
    EXPECT_EQ(Board("GetScoreVL.php"), "Annie;Null;500");
    EXPECT_EQ(Board("GetScoreCountryVL.php", "&country=FR"), "Annie;Null;500");
    // The player moved to FR with the second upload, so VN has nobody left.
    EXPECT_EQ(Board("GetScoreCountryVL.php", "&country=VN"), "null");
    // Ranked by wins, ties by fewer losses; players who never raced are left out.
    EXPECT_EQ(Upload("d2", "Bob", 100, "US", 3, 5, 0), "Done");
    // All three now have 3 wins. Bob's 5 losses put him last; Annie and Cid have 1 loss each, and
    // Annie's 3 fails against Cid's 0 do not move her below him.
    EXPECT_EQ(Upload("d3", "Cid", 100, "US", 3, 1, 0), "Done");
    EXPECT_EQ(Upload("d4", "Dee", 100, "US"), "Done");
    EXPECT_EQ(Board("GetDataMultiplayerVL.php"), "Annie;Null;3\nCid;Null;3\nBob;Null;3");
}

TEST_P(ScoreScripts, anUploadWithoutRacesOrABetterScoreStillRefreshesTheName) {
    EXPECT_EQ(Upload("d1", "Ann", 500, "VN", 2, 1, 0), "Done");
    EXPECT_EQ(Upload("d2", "Bob", 400, "VN"), "Done");
    // Neither better nor raced: the name and country follow, nothing else moves.
    EXPECT_EQ(Upload("d1", "Annie", 200, "FR"), "Done");
    // The same again changes nothing at all, and is answered all the same.
    EXPECT_EQ(Upload("d1", "Annie", 200, "FR"), "Done");
    EXPECT_EQ(Upload("d2", "Bob", 400, "VN"), "Done");
    EXPECT_EQ(Board("GetScoreVL.php"), "Annie;Null;500\nBob;Null;400");
    EXPECT_EQ(Board("GetScoreCountryVL.php", "&country=FR"), "Annie;Null;500");
    EXPECT_EQ(Board("GetScoreCountryVL.php", "&country=VN"), "Bob;Null;400");
    // Bob never raced and is left out; Annie's uploads without races leave her 2 wins as they
    // were.
    EXPECT_EQ(Board("GetDataMultiplayerVL.php"), "Annie;Null;2");
    // A tie keeps the time of whoever reached the score first.
    EXPECT_EQ(Upload("d2", "Bob", 500, "FR"), "Done");
    EXPECT_EQ(Board("GetScoreCountryVL.php", "&country=FR"), "Annie;Null;500\nBob;Null;500");
    // Sending an equal score again must not count as reaching it anew, or Annie would drop below
    // Bob.
    EXPECT_EQ(Upload("d1", "Annie", 500, "FR"), "Done");
    EXPECT_EQ(Board("GetScoreCountryVL.php", "&country=FR"), "Annie;Null;500\nBob;Null;500");
}

// Semicolons separate fields and newlines separate rows, so a name may hold neither on a board: a
// semicolon comes back as a comma, and CR and LF as one space each. "Robert\r\n;" thus becomes
// "Robert", two spaces and a comma. Quotes and tags come back unchanged.
TEST_P(ScoreScripts, hostileNamesAreStoredAndShownHarmlessly) {
    const std::vector<std::string> names = {"a;b;9999", "line\nfeed", "<color=red>x</color>",
                                            "'); DROP TABLE scores; --", "Robert\r\n;"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Scores rise with the index, so the board lists the names in reverse.
        EXPECT_EQ(Upload("h" + std::to_string(i), names[i], 100 + static_cast<int>(i), "VN"),
                  "Done");
    }
    const std::string board = Board("GetScoreVL.php");
    EXPECT_EQ(board,
              "Robert  ,;Null;104\n'), DROP TABLE scores, --;Null;103\n"
              "<color=red>x</color>;Null;102\nline feed;Null;101\na,b,9999;Null;100");
    EXPECT_EQ(Board("GetScoreCountryVL.php", "&country=VN"), board);
}

TEST_P(ScoreScripts, malformedAndOversizedRequestsAreRefusedWithoutHarm) {
    ASSERT_EQ(Upload("d1", "Ann", 500, "VN"), "Done");
    const std::string before = Board("GetScoreVL.php");
    // Written by hand because Upload takes an int score and encodes its fields: it could not send
    // 100000000000 or a bare percent sign.
    auto body = [](const std::string& score, const std::string& name = "X",
                   const std::string& table = "useVelmora", const std::string& win = "0") {
        return "table=" + table + "&idUser=d1&name=" + name + "&avatar=Null&score=" + score +
               "&country=VN&win=" + win + "&lose=0&fail=0";
    };
    // Each body spoils one thing in an otherwise valid upload. The last is cut after 30
    // characters, in the middle of the key "name", so it has no score at all.
    for (const std::string& bad : {body("-1"), body("100000000000"), body("1%"),
                                   body("9", "X", "other"), body("9", std::string(200, 'x')),
                                   body("9", "X", "useVelmora", "5000"), body("9").substr(0, 30)}) {
        const HttpReply reply = Post(port(), "/PostScoreVL.php", bad);
        EXPECT_NE(reply.body, "Done") << bad;
        EXPECT_EQ(reply.status, 400) << bad;
    }
    const std::string good = body("9");
    // The padding alone is 65536 bytes, so the whole body is larger than 64 KiB.
    const HttpReply huge =
        Post(port(), "/PostScoreVL.php", good + "&score=9&pad=" + std::string(64 * 1024, 'p'));
    EXPECT_EQ(huge.status, 413);
    EXPECT_EQ(Post(port(), "/GetScoreVL.php", "table=useVelmora&limit=abc").status, 400);
    EXPECT_EQ(Post(port(), "/GetScoreCountryVL.php", "table=useVelmora&country=';--").status, 400);
    const std::string garbage =
        RawExchange(port(), "POST /PostScoreVL.php HTTP/1.1\r\nContent-Length: zz\r\n\r\n");
    EXPECT_EQ(garbage.find("Done"), std::string::npos);
    // Comparing the board also catches an upload stored by mistake: its 9 would not beat 500, but
    // its name X would replace Ann.
    EXPECT_EQ(Board("GetScoreVL.php"), before);
}

TEST_P(ScoreScripts, boardLimitIsCapped) {
    for (int i = 0; i < 120; ++i) ASSERT_EQ(Upload("p" + std::to_string(i), "P", i, "JP"), "Done");
    const std::string board = Post(port(), "/GetScoreVL.php", "table=useVelmora&limit=100000").body;
    // Rows are joined by newlines, so their number is the newlines plus one: 99 newlines make 100
    // rows.
    EXPECT_EQ(std::count(board.begin(), board.end(), '\n') + 1, 100);
    const std::string thirty = Post(port(), "/GetScoreVL.php", "table=useVelmora&limit=30").body;
    EXPECT_EQ(std::count(thirty.begin(), thirty.end(), '\n') + 1, 30);
    EXPECT_EQ(thirty.substr(0, 7), "P;Null;");
}

TEST_P(ScoreScripts, everyScriptTheProtocolNamesIsServed) {
    for (const std::string_view name : protocol::kScoreScripts) {
        const HttpReply reply = Post(port(), "/" + std::string(name), "table=useVelmora");
        // Only 404 is ruled out, since a body with nothing but the table may be refused for other
        // reasons. The list comes from the protocol, so a name added there without a route fails
        // here.
        EXPECT_NE(reply.status, 404) << name;
    }
    EXPECT_EQ(Post(port(), "/Other.php", "table=useVelmora").status, 404);
    EXPECT_EQ(Get(port(), std::string("/") + protocol::kPostScoreScript).status, 405);
}

// Runs every test above once per store, with the store's name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Stores, ScoreScripts,
                         ::testing::Values(Backend::sqlite, Backend::postgres), BackendName);

}  // namespace
}  // namespace velmora::server::testing
