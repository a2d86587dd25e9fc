// The development social graph: login tokens, the player's name, picture and
// scores, friends made by accepted app requests.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/social_graph.h"
#include "tests/server/server_fixture.h"

namespace velmora::server::testing {
namespace {

using nlohmann::json;

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Tests log a player in first and pass the resulting Login to Call, which sends its token. Names
// and bodies go out as given, so callers write them form-encoded, with "+" for a space.
class Graph : public ServerTest {
  protected:
    struct Login {
        std::string token, id, secret;
    };
    // A first log-in with a name, or a later one with its secret.
    Login LogIn(const std::string& name, const std::string& secret = "") {
        const HttpReply reply = Post(port(), "/graph/login",
                                     "name=" + name + (secret.empty() ? "" : "&secret=" + secret));
        EXPECT_EQ(reply.status, 200) << reply.body;
        const json body = json::parse(reply.body);
        // The secret is read with a default because a later log-in does not return one. The token
        // and the id have no such fallback: on a const json, [] needs the key to be there.
        return {body["access_token"], body["id"], body.value("secret", "")};
    }
    // The reply is parsed whatever its status, so a refusal must carry JSON as well, or the parse
    // throws and the test fails.
    json Call(const std::string& method, const std::string& target, const Login& who,
              const std::string& body = "", int expected = 200) {
        const HttpReply reply = Request(port(), method, "/graph" + target, body, who.token);
        EXPECT_EQ(reply.status, expected) << target << ": " << reply.body;
        return json::parse(reply.body);
    }
};

TEST_P(Graph, tokensAreRandomCheckedAndStoredOnlyAsHashes) {
    const Login ann = LogIn("Anna+Maria+Lee");
    // The name is taken already, so this log-in needs the secret of the first. It yields the same
    // player with a new token.
    const Login again = LogIn("Anna+Maria+Lee", ann.secret);
    EXPECT_EQ(ann.id, again.id);
    EXPECT_NE(ann.token, again.token);
    EXPECT_EQ(ann.token.size(), 64u);
    const json me = Call("GET", "/me?fields=first_name", ann);
    EXPECT_EQ(me["first_name"], "Anna");
    EXPECT_EQ(Request(port(), "GET", "/graph/me?fields=first_name").status, 401);
    EXPECT_EQ(Request(port(), "GET", "/graph/me", "", ann.token + "x").status, 401);
    // The hash of a token is no token: someone who reads the stored hashes cannot present one to
    // log in.
    EXPECT_EQ(Request(port(), "GET", "/graph/me", "", SocialGraph::HashToken(ann.token)).status,
              401);
    EXPECT_EQ(Post(port(), "/graph/login", "name=").status, 400);
    // The %0A decodes to a line feed inside the name.
    EXPECT_EQ(Post(port(), "/graph/login", "name=a%0Ab").status, 400);
}

TEST_P(Graph, aNameIsBoundToTheSecretOfItsFirstLogIn) {
    const Login ann = LogIn("Ann+Lee");
    // The last attempt below cuts this to 63 characters, so the full length has to be certain
    // first.
    ASSERT_EQ(ann.secret.size(), 64u);
    EXPECT_NE(ann.secret, ann.token);
    // Knowing the shown name is not enough to act as its player.
    for (const std::string& attempt : std::vector<std::string>{
             "name=Ann+Lee", "name=Ann+Lee&secret=", "name=Ann+Lee&secret=" + ann.token,
             "name=Ann+Lee&secret=" + SocialGraph::HashToken(ann.secret),
             "name=Ann+Lee&secret=" + ann.secret.substr(0, 63)}) {
        const HttpReply refused = Post(port(), "/graph/login", attempt);
        EXPECT_EQ(refused.status, 401) << attempt;
        EXPECT_EQ(refused.body.find("access_token"), std::string::npos) << attempt;
    }
    const Login again = LogIn("Ann+Lee", ann.secret);
    EXPECT_EQ(again.id, ann.id);
    EXPECT_EQ(again.secret, "");  // given once, at the first log-in
    EXPECT_EQ(Call("GET", "/me", again)["name"], "Ann Lee");
    // Another name is another player with a secret of its own.
    const Login bob = LogIn("Bob");
    EXPECT_NE(bob.id, ann.id);
    EXPECT_NE(bob.secret, ann.secret);
    // Bob exists by now and the secret is a real one, but it is Ann's: a secret counts only
    // together with its own name.
    EXPECT_EQ(Post(port(), "/graph/login", "name=Bob&secret=" + ann.secret).status, 401);
}

TEST_P(Graph, scoresAreSharedWithFriendsMadeByAcceptedRequests) {
    const Login ann = LogIn("Ann");
    const Login bob = LogIn("Bob");
    const Login cid = LogIn("Cid");
    Call("POST", "/me/scores", ann, "score=5000");
    Call("POST", "/me/scores", bob, "score=7000");
    Call("POST", "/me/scores", cid, "score=9000");
    Call("POST", "/me/scores", ann, "score=-3", 400);
    // Still 5000, so the refused -3 changed nothing.
    EXPECT_EQ(Call("GET", "/" + ann.id + "/scores", ann)["data"][0]["score"], 5000);
    // Refused while the two are not friends; the same call succeeds once Bob has accepted.
    Call("GET", "/" + bob.id + "/scores", ann, "", 403);
    // All three players have scores, but Ann has no friends yet and sees only her own row.
    EXPECT_EQ(Call("GET", "/app/scores?fields=score,user.limit(30)", ann)["data"].size(), 1u);

    const json sent = Call("POST", "/me/apprequests", ann, "to=" + bob.id + "&message=race+me");
    EXPECT_EQ(sent["to"], bob.id);
    const json incoming = Call("GET", "/me/apprequests", bob);
    ASSERT_EQ(incoming["data"].size(), 1u);
    const std::string request = incoming["data"][0]["id"];
    // Cid has to try before Bob accepts. Afterwards the request is used up, and a 404 would no
    // longer show that the addressee is checked.
    Call("POST", "/apprequests/" + request + "/accept", cid, "", 404);  // not addressed to Cid
    Call("POST", "/apprequests/" + request + "/accept", bob);
    Call("POST", "/apprequests/" + request + "/accept", bob, "", 404);  // only once

    // Highest score first: Bob's 7000, then Ann's 5000. Cid's 9000 would lead the board, but he is
    // no friend of Ann's and stays off it.
    const json board = Call("GET", "/app/scores?fields=score,user.limit(30)", ann);
    ASSERT_EQ(board["data"].size(), 2u);
    EXPECT_EQ(board["data"][0]["user"]["name"], "Bob");
    EXPECT_EQ(board["data"][0]["score"], 7000);
    EXPECT_EQ(board["data"][1]["user"]["id"], ann.id);
    EXPECT_EQ(Call("GET", "/" + bob.id + "/scores", ann)["data"][0]["score"], 7000);
    // Ann sent the request, yet Bob lists her as well: one acceptance makes the friendship mutual.
    EXPECT_EQ(Call("GET", "/me/friends", bob)["data"][0]["id"], ann.id);
    Call("POST", "/me/apprequests", ann, "to=123", 400);
    Call("POST", "/me/apprequests", ann, "to=" + ann.id, 400);
}

TEST_P(Graph, picturesArePublicPngs) {
    const Login ann = LogIn("Ann");
    const HttpReply mine =
        Request(port(), "GET", "/graph/me/picture?type=square&height=128&width=128", "", ann.token);
    EXPECT_EQ(mine.headers.at("content-type"), "image/png");
    // No token is sent here: a picture asked for by player id is open to anyone and has the same
    // bytes the owner gets.
    const HttpReply shown = Get(port(), "/graph/" + ann.id + "/picture?g&width=128&height=128");
    EXPECT_EQ(shown.status, 200);
    EXPECT_EQ(shown.body, mine.body);
    // A PNG file starts with one non-text byte, and the letters follow from index 1.
    EXPECT_EQ(shown.body.substr(1, 3), "PNG");
    EXPECT_EQ(Get(port(), "/graph/999/picture").status, 404);
}

INSTANTIATE_TEST_SUITE_P(Stores, Graph, ::testing::Values(Backend::sqlite, Backend::postgres),
                         BackendName);

// A connection of the test's own to the server's SQLite file.
class Sqlite {
  public:
    explicit Sqlite(const TestDatabase& db) {
        sqlite3_open((db.dir() / "scores.db").c_str(), &db_);
        // The server writes to the same file, so a statement that meets its lock waits up to five
        // seconds instead of failing at once.
        sqlite3_busy_timeout(db_, 5000);
    }
    ~Sqlite() { sqlite3_close(db_); }
    // Returns the first column of the first row, or -1 when the query fails or finds no row, so a
    // failed COUNT cannot pass for zero.
    std::int64_t Number(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::int64_t value = -1;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        return value;
    }
    bool Exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

  private:
    sqlite3* db_ = nullptr;
};

// Does the work of Graph::LogIn for tests that start a server of their own. A refused log-in fails
// the test but returns an empty object, from which value() still reads its defaults.
json LogInAt(std::uint16_t port, const std::string& form) {
    const HttpReply reply = Post(port, "/graph/login", form);
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.status == 200 ? json::parse(reply.body) : json::object();
}

TEST(GraphLimits, logInsAreLimitedPerAddress) {
    TestDatabase db(Backend::sqlite);
    ServerConfig config;
    config.limits.graphLoginBurst = 3;
    // One log-in is regained every 100 seconds, so within the test only the burst of three counts
    // and the fourth is refused. Each uses a new name, which leaves the address as what they
    // share.
    config.limits.graphLoginsPerSecond = 0.01;
    const auto server = StartServer(db, config);
    ASSERT_TRUE(server);
    for (int i = 0; i < 3; ++i) LogInAt(server->Port(), "name=P" + std::to_string(i));
    const HttpReply flooded = Post(server->Port(), "/graph/login", "name=P9");
    EXPECT_EQ(flooded.status, 429);
    EXPECT_EQ(Count(flooded.body, "access_token"), 0);
    EXPECT_EQ(Get(server->Port(), "/GetScoreVL.php?table=useVelmora").status, 200);
}

TEST(GraphLimits, writesWaitOnTheWriterNotOnRequestThreads) {
    TestDatabase db(Backend::sqlite);
    ServerConfig config;
    config.threads = 1;
    const auto server = StartServer(db, config);
    ASSERT_TRUE(server);
    // Another process's write lock stalls every commit until it lets go.
    Sqlite other(db);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
    // stall nobody.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    std::atomic<bool> answered{false};
    // Not atomic, because it is read only after join().
    int status = 0;
    std::thread login([&] {
        status = Post(server->Port(), "/graph/login", "name=Ann").status;
        answered = true;
    });
    // With one request thread, each read is answered only if the pending
    // log-in does not hold that thread.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Get(server->Port(), "/GetScoreVL.php?table=useVelmora").status, 200);
    }
    // The log-in must still be pending here, or the reads above would not have run beside a
    // stalled write.
    EXPECT_FALSE(answered);
    // The lock has to go before the join, which waits for the log-in that it holds up.
    ASSERT_TRUE(other.Exec("ROLLBACK"));
    login.join();
    EXPECT_EQ(status, 200);
}

TEST(GraphLimits, aUserKeepsOnlyTheNewestTokens) {
    TestDatabase db(Backend::sqlite);
    ServerConfig config;
    // High enough that the thirteen log-ins below do not meet the limit per address.
    config.limits.graphLoginBurst = 1000;
    const auto server = StartServer(db, config);
    ASSERT_TRUE(server);
    const json ann = LogInAt(server->Port(), "name=Ann");
    for (int i = 0; i < 12; ++i)
        LogInAt(server->Port(), "name=Ann&secret=" + ann.value("secret", ""));
    Sqlite store(db);
    // Thirteen tokens were handed out, one by the first log-in and twelve by the loop, and eight
    // may remain.
    EXPECT_EQ(store.Number("SELECT COUNT(*) FROM graph_tokens WHERE user_id = '" +
                           ann.value("id", "") + "'"),
              8);
}

TEST(GraphLimits, expiredTokensAreClearedByTheNextLogIn) {
    TestDatabase db(Backend::sqlite);
    ServerConfig config;
    config.tokenSeconds = 1;
    config.limits.graphLoginBurst = 1000;
    const auto server = StartServer(db, config);
    ASSERT_TRUE(server);
    const json ann = LogInAt(server->Port(), "name=Ann");
    for (int i = 0; i < 3; ++i)
        LogInAt(server->Port(), "name=Ann&secret=" + ann.value("secret", ""));
    Sqlite store(db);
    const std::string annTokens =
        "SELECT COUNT(*) FROM graph_tokens WHERE user_id = '" + ann.value("id", "") + "'";
    // Makes sure there is something to clear, and that the query works: a failed one would give
    // -1.
    EXPECT_GT(store.Number(annTokens), 0);
    // Once they have expired, someone else's log-in clears them away.
    const json bob = LogInAt(server->Port(), "name=Bob");
    // Clearing happens on a log-in, not by the passing of time, so each try logs Bob in again.
    // Tries made before Ann's one-second tokens run out still find some, and the wait goes on.
    EXPECT_TRUE(WaitFor([&] {
        LogInAt(server->Port(), "name=Bob&secret=" + bob.value("secret", ""));
        return store.Number(annTokens) == 0;
    }));
}

}  // namespace
}  // namespace velmora::server::testing
