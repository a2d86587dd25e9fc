// The social-network provider against the development graph of a real
// velmora-server on 127.0.0.1.
#include "engine/services/social_network.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/render/image_codec.h"
#include "server/embedded_server.h"

namespace velmora::engine {
namespace {

// Runs a real server inside the test process and plays two devices against it, "a" and "b", each
// with its own data folder. SocialNetwork is used through static calls, so there is one provider
// per process and the devices take turns.
class SocialGraph : public ::testing::Test {
  protected:
    void SetUp() override {
        log::SetQuiet(true);
        // The test name and process id keep tests that run side by side out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("velmora-graph-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        // Clears what an interrupted run with the same process id may have left behind.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "a");
        std::filesystem::create_directories(dir_ / "b");
        server::ServerConfig config;
        // Port 0 lets the system pick a free port; Device asks the server which one it got.
        config.port = 0;
        config.threads = 2;
        config.dataDir = dir_.string();
        const auto started = server_.Start(config);
        ASSERT_TRUE(started) << started.error();
        SocialNetwork::Reset();
    }
    void TearDown() override {
        // The provider goes first, while its server is still up, and the folder last, because the
        // server keeps its data in it.
        SocialNetwork::Reset();
        server_.Stop();
        std::filesystem::remove_all(dir_);
    }
    // One device: its own data folder, the provider started afresh.
    void Device(const char* folder) {
        // Reset, Configure and Initialize together act as a new launch. The folder is left as it
        // is, so whatever the provider saved there is found again.
        SocialNetwork::Reset();
        SocialNetwork::Configure("http://127.0.0.1:" + std::to_string(server_.Port()) + "/graph",
                                 (dir_ / folder).string());
        bool ready = false;
        SocialNetwork::Initialize([&] { ready = true; });
        ASSERT_TRUE(Wait([&] { return ready; }));
    }
    // Pumps the web client and the provider until the condition holds, or gives up after ten
    // seconds. The condition is tested first, so one that already holds returns without pumping.
    bool Wait(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            WebClient::Shared().Pump();
            SocialNetwork::Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    LoginResult LogIn(const std::string& name) {
        std::optional<LoginResult> result;
        SocialNetwork::LogIn(name, {"user_friends", "public_profile", "email"},
                             [&](const LoginResult& r) { result = r; });
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. After a timeout the "no reply" error below makes the caller's check fail
        // readably.
        EXPECT_TRUE(Wait([&] { return result.has_value(); }));
        return result.value_or(LoginResult{"no reply", false});
    }
    GraphResult Graph(const std::string& path, GraphMethod method = GraphMethod::get,
                      const FormFields& form = {}) {
        std::optional<GraphResult> result;
        SocialNetwork::Graph(path, method, form, [&](const GraphResult& r) { result = r; });
        EXPECT_TRUE(Wait([&] { return result.has_value(); }));
        if (result) return *result;
        GraphResult none;
        none.error = "no reply";
        return none;
    }
    std::filesystem::path dir_;
    server::Server server_;
};

TEST_F(SocialGraph, aNameIsKeptByItsSecretAcrossLaunchesAndRefusedElsewhere) {
    Device("a");
    EXPECT_FALSE(SocialNetwork::IsLoggedIn());
    EXPECT_FALSE(Graph("me?fields=first_name").error.empty());  // no token, no graph
    ASSERT_EQ(LogIn("Anna Maria Lee").error, "");
    EXPECT_TRUE(SocialNetwork::IsLoggedIn());
    const std::string id = SocialNetwork::UserId();
    EXPECT_FALSE(id.empty());
    struct stat info {};
    ASSERT_EQ(::stat((dir_ / "a" / "social-graph.json").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the owner may read and write,
    // nobody else may do anything.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    Device("a");  // a new launch keeps the session
    EXPECT_TRUE(SocialNetwork::IsLoggedIn());
    EXPECT_EQ(SocialNetwork::UserId(), id);
    // Logging out ends the session but not the claim to the name: folder "a" can log in again and
    // gets the same id, while folder "b" is refused below.
    SocialNetwork::LogOut();
    ASSERT_EQ(LogIn("Anna Maria Lee").error, "");  // the kept secret proves the name
    EXPECT_EQ(SocialNetwork::UserId(), id);

    Device("b");  // another device cannot take the name
    EXPECT_FALSE(LogIn("Anna Maria Lee").error.empty());
    EXPECT_FALSE(SocialNetwork::IsLoggedIn());
    // An empty name counts as the player backing out of the login, not as an error.
    EXPECT_TRUE(LogIn("").cancelled);
}

TEST_F(SocialGraph, profileScoresAndFriendsThroughAnAcceptedAppRequest) {
    // This user comes first so that the account and its score of 700 exist when the other device
    // sends its request to the id.
    Device("b");
    ASSERT_EQ(LogIn("Bao").error, "");
    const std::string bao = SocialNetwork::UserId();
    EXPECT_TRUE(Graph("me/scores", GraphMethod::post, {{"score", "700"}}).error.empty());

    Device("a");
    ASSERT_EQ(LogIn("Anna Maria Lee").error, "");
    // Paths work with and without the leading slash; this test uses both forms.
    const GraphResult me = Graph("/me?fields=first_name");
    ASSERT_TRUE(me.error.empty()) << me.error;
    // The first name is the first word of the full name.
    EXPECT_EQ(me.parsed.value("first_name", ""), "Anna");
    const GraphResult picture = Graph("/me/picture?type=square&height=128&width=128");
    // The picture comes back as image bytes instead of JSON, and decoding them shows that they are
    // a usable image.
    const DecodedImage decoded = ImageCodec::Decode(picture.bytes);
    ASSERT_TRUE(decoded.image);
    EXPECT_EQ(
        Graph("me/scores", GraphMethod::post, {{"score", "5000"}}).parsed.value("success", false),
        true);
    EXPECT_FALSE(Graph("/" + bao + "/scores").error.empty());  // not a friend yet

    std::optional<GraphResult> sent;
    SocialNetwork::AppRequest("Race me", {bao}, [&](const GraphResult& r) { sent = r; });
    ASSERT_TRUE(Wait([&] { return sent.has_value(); }));
    EXPECT_EQ(sent->parsed.value("to", ""), bao);
    // With nobody to send to, the callback still comes, but its reply has no "to" field. That is
    // how a cancelled request is told from a sent one.
    std::optional<GraphResult> cancelled;
    SocialNetwork::AppRequest("Race me", {}, [&](const GraphResult& r) { cancelled = r; });
    ASSERT_TRUE(Wait([&] { return cancelled.has_value(); }));
    EXPECT_FALSE(cancelled->parsed.contains("to"));

    // No login is needed here, since the session saved in folder "b" is picked up again.
    Device("b");
    const GraphResult inbox = Graph("me/apprequests");
    // Exactly one: the request without recipients reached nobody.
    ASSERT_EQ(inbox.parsed["data"].size(), 1u);
    const std::string request = inbox.parsed["data"][0]["id"].get<std::string>();
    // Accepting makes the two users friends, which is what puts both on the board below. The
    // higher score comes first, 5000 before 700.
    EXPECT_TRUE(Graph("apprequests/" + request + "/accept", GraphMethod::post).error.empty());

    const GraphResult board = Graph("/app/scores?fields=score,user.limit(30)");
    ASSERT_EQ(board.parsed["data"].size(), 2u) << board.rawText;
    EXPECT_EQ(board.parsed["data"][0]["score"], 5000);
    EXPECT_EQ(board.parsed["data"][0]["user"]["name"], "Anna Maria Lee");
}

}  // namespace
}  // namespace velmora::engine
