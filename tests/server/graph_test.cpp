// The development social graph: login tokens, the player's name, picture and
// scores, friends made by accepted app requests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/social_graph.h"
#include "tests/server/server_fixture.h"

namespace velmora::server::testing {
namespace {

using nlohmann::json;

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
        return {body["access_token"], body["id"], body.value("secret", "")};
    }
    json Call(const std::string& method, const std::string& target, const Login& who,
              const std::string& body = "", int expected = 200) {
        const HttpReply reply = Request(port(), method, "/graph" + target, body, who.token);
        EXPECT_EQ(reply.status, expected) << target << ": " << reply.body;
        return json::parse(reply.body);
    }
};

TEST_P(Graph, tokensAreRandomCheckedAndStoredOnlyAsHashes) {
    const Login ann = LogIn("Anna+Maria+Lee");
    const Login again = LogIn("Anna+Maria+Lee", ann.secret);
    EXPECT_EQ(ann.id, again.id);
    EXPECT_NE(ann.token, again.token);
    EXPECT_EQ(ann.token.size(), 64u);
    const json me = Call("GET", "/me?fields=first_name", ann);
    EXPECT_EQ(me["first_name"], "Anna");
    EXPECT_EQ(Request(port(), "GET", "/graph/me?fields=first_name").status, 401);
    EXPECT_EQ(Request(port(), "GET", "/graph/me", "", ann.token + "x").status, 401);
    EXPECT_EQ(Request(port(), "GET", "/graph/me", "", SocialGraph::HashToken(ann.token)).status,
              401);
    EXPECT_EQ(Post(port(), "/graph/login", "name=").status, 400);
    EXPECT_EQ(Post(port(), "/graph/login", "name=a%0Ab").status, 400);
}

TEST_P(Graph, aNameIsBoundToTheSecretOfItsFirstLogIn) {
    const Login ann = LogIn("Ann+Lee");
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
    EXPECT_EQ(Call("GET", "/" + ann.id + "/scores", ann)["data"][0]["score"], 5000);
    Call("GET", "/" + bob.id + "/scores", ann, "", 403);
    EXPECT_EQ(Call("GET", "/app/scores?fields=score,user.limit(30)", ann)["data"].size(), 1u);

    const json sent = Call("POST", "/me/apprequests", ann, "to=" + bob.id + "&message=race+me");
    EXPECT_EQ(sent["to"], bob.id);
    const json incoming = Call("GET", "/me/apprequests", bob);
    ASSERT_EQ(incoming["data"].size(), 1u);
    const std::string request = incoming["data"][0]["id"];
    Call("POST", "/apprequests/" + request + "/accept", cid, "", 404);  // not addressed to Cid
    Call("POST", "/apprequests/" + request + "/accept", bob);
    Call("POST", "/apprequests/" + request + "/accept", bob, "", 404);  // only once

    const json board = Call("GET", "/app/scores?fields=score,user.limit(30)", ann);
    ASSERT_EQ(board["data"].size(), 2u);
    EXPECT_EQ(board["data"][0]["user"]["name"], "Bob");
    EXPECT_EQ(board["data"][0]["score"], 7000);
    EXPECT_EQ(board["data"][1]["user"]["id"], ann.id);
    EXPECT_EQ(Call("GET", "/" + bob.id + "/scores", ann)["data"][0]["score"], 7000);
    EXPECT_EQ(Call("GET", "/me/friends", bob)["data"][0]["id"], ann.id);
    Call("POST", "/me/apprequests", ann, "to=123", 400);
    Call("POST", "/me/apprequests", ann, "to=" + ann.id, 400);
}

TEST_P(Graph, picturesArePublicPngs) {
    const Login ann = LogIn("Ann");
    const HttpReply mine =
        Request(port(), "GET", "/graph/me/picture?type=square&height=128&width=128", "", ann.token);
    EXPECT_EQ(mine.headers.at("content-type"), "image/png");
    const HttpReply shown = Get(port(), "/graph/" + ann.id + "/picture?g&width=128&height=128");
    EXPECT_EQ(shown.status, 200);
    EXPECT_EQ(shown.body, mine.body);
    EXPECT_EQ(shown.body.substr(1, 3), "PNG");
    EXPECT_EQ(Get(port(), "/graph/999/picture").status, 404);
}

INSTANTIATE_TEST_SUITE_P(Stores, Graph, ::testing::Values(Backend::sqlite, Backend::postgres),
                         BackendName);

}  // namespace
}  // namespace velmora::server::testing
