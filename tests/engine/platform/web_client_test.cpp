/*
 * Runs the web client against a real loopback server that each test starts afresh. Get and Post
 * hand back a shared request at once, but its result appears only through Pump, so the tests start
 * requests, pump until they are done and then read status, text and error. Error() is empty on
 * success; otherwise it holds the reason, whether the transfer failed, the address was refused or
 * the server answered with an error status.
 */
#include "engine/platform/web_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/engine/platform/loopback_http_server.h"

namespace velmora::engine {
namespace {

using testing::LoopbackHttpServer;
using Clock = std::chrono::steady_clock;

// Pumps as the app loop does between frames, until every request is done.
void PumpUntilDone(WebClient& client, const std::vector<std::shared_ptr<WebRequest>>& requests) {
    // The deadline turns a hung transfer into a test failure. ADD_FAILURE is not fatal, so the
    // caller's own checks still run afterwards, on requests that may be unfinished.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        client.Pump();
        // Recomputed on each pass; an empty request list therefore returns after one Pump.
        bool all = true;
        for (const auto& request : requests) all = all && request->IsDone();
        if (all) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "requests did not finish";
}

class WebClientTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against port
    // 0.
    void SetUp() override { ASSERT_NE(server.Port(), 0) << "test server could not listen"; }
    // Declared before the client so that it is destroyed after it: the client never outlives the
    // server it talks to.
    LoopbackHttpServer server;
    WebClient client;
};

TEST_F(WebClientTest, getDeliversTextBytesAndStatusOnlyInsidePump) {
    auto hello = client.Get(server.Url("/hello"));
    auto bytes = client.Get(server.Url("/bytes"));
    auto redirected = client.Get(server.Url("/to-hello"));
    // Without a pump nothing advances, however long the frame takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(hello->IsDone());
    EXPECT_EQ(client.InFlight(), 3u);

    PumpUntilDone(client, {hello, bytes, redirected});
    EXPECT_EQ(hello->Error(), "");
    EXPECT_EQ(hello->StatusCode(), 200);
    EXPECT_EQ(hello->Text(), "hello there");
    ASSERT_EQ(bytes->Bytes().size(), 256u);
    // Running through all 256 values, zero included, shows that the body is kept by length and not
    // as a C string.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(bytes->Bytes()[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(redirected->Text(), "hello there");
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(WebClientTest, postSendsFieldsInOrderAllPercentEncoded) {
    // Letters, digits and "-._~" stay as they are; other bytes become %XX one by one. The letter ế
    // is three UTF-8 bytes, hence %E1%BA%BF. A space becomes %20 rather than '+', a '+' in a key
    // becomes %2B, and an empty value still sends "empty=".
    const FormFields fields = {
        {"table", "useVelmora"}, {"name", "Tiến & Co=1"},    {"a+b", "50% off; /x?y#z"},
        {"empty", ""},           {"device", "abc-._~XYZ09"},
    };
    auto post = client.Post(server.Url("/echo"), fields);
    PumpUntilDone(client, {post});
    ASSERT_EQ(post->Error(), "");
    EXPECT_EQ(
        post->Text(),
        "POST\napplication/x-www-form-urlencoded\n"
        "table=useVelmora&name=Ti%E1%BA%BFn%20%26%20Co%3D1&a%2Bb=50%25%20off%3B%20%2Fx%3Fy%23z"
        "&empty=&device=abc-._~XYZ09");
    EXPECT_EQ(WebClient::EncodeForm({}), "");
}

TEST_F(WebClientTest, httpErrorStatusIsAnErrorWithItsBodyReadable) {
    auto missing = client.Get(server.Url("/missing"));
    PumpUntilDone(client, {missing});
    EXPECT_EQ(missing->StatusCode(), 404);
    EXPECT_EQ(missing->Error(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(missing->Text(), "no such page");
}

TEST_F(WebClientTest, transportFailuresAreErrors) {
    // A bound socket that never listens refuses connections.
    const int closedFd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system for a free one, which getsockname then reads back. The
    // socket stays open until the requests are done, so no other program can take the port and
    // answer.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(closedFd, reinterpret_cast<sockaddr*>(&address), length), 0);
    ::getsockname(closedFd, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string refusedUrl =
        "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/hello";

    // Both limits are set before the requests start. 300 ms is well below the 3000 ms the slow
    // route waits. The size limit is inclusive: 1000 bytes pass and 1001 fail. The stream sends no
    // Content-Length, so its excess can be noticed only while bytes arrive.
    client.SetTotalTimeout(std::chrono::milliseconds(300));
    client.SetMaxBodyBytes(1000);
    auto refused = client.Get(refusedUrl);
    auto slow = client.Get(server.Url("/slow?ms=3000"));
    auto big = client.Get(server.Url("/big?n=1001"));
    auto fits = client.Get(server.Url("/big?n=1000"));
    auto stream = client.Get(server.Url("/stream?n=5000"));
    auto toFile = client.Get(server.Url("/to-file"));
    PumpUntilDone(client, {refused, slow, big, fits, stream, toFile});
    ::close(closedFd);

    EXPECT_NE(refused->Error(), "");
    // No reply came, so there is no HTTP status to report.
    EXPECT_EQ(refused->StatusCode(), 0);
    EXPECT_NE(slow->Error().find("timed out"), std::string::npos) << slow->Error();
    EXPECT_EQ(slow->Text(), "");
    EXPECT_EQ(big->Error(), "reply larger than 1000 bytes");
    EXPECT_EQ(big->Text(), "");
    EXPECT_EQ(stream->Error(), "reply larger than 1000 bytes");
    EXPECT_EQ(stream->Text(), "");
    EXPECT_EQ(fits->Error(), "");
    EXPECT_EQ(fits->Text().size(), 1000u);
    EXPECT_NE(toFile->Error(), "") << "a redirect may not leave http/https";
    EXPECT_EQ(toFile->Text(), "");
}

TEST_F(WebClientTest, refusesAddressesOutsideHttpAndHttpsAtTheNextPump) {
    // Covers other schemes, a missing scheme, an empty host, a raw space, and a line break that
    // would otherwise begin a header of its own in the request.
    const std::vector<std::string> refusedUrls = {
        "file:///etc/passwd",
        "ftp://127.0.0.1/x",
        "gopher://127.0.0.1/",
        "127.0.0.1/hello",
        "http://",
        "http:///path",
        "http://127.0.0.1/a b",
        "http://127.0.0.1/\r\nX: y",
        "",
    };
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const auto& url : refusedUrls) {
        requests.push_back(client.Get(url));
        // Even an address refused without any network traffic is not reported from inside Get, so
        // callers see completion at one point only.
        EXPECT_FALSE(requests.back()->IsDone()) << "replies arrive between frames only";
    }
    client.Pump();
    for (const auto& request : requests) {
        EXPECT_TRUE(request->IsDone()) << request->Url();
        EXPECT_NE(request->Error().find("refused address"), std::string::npos) << request->Url();
    }
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_TRUE(WebClient::IsFetchableUrl("HTTPS://example.test/x?y=1"));
}

TEST_F(WebClientTest, severalRequestsAreInFlightTogether) {
    // /gate answers only once /open-gate has arrived: serial requests would
    // leave it shut.
    auto gate = client.Get(server.Url("/gate"));
    // Let the gate request reach the server first.
    const auto until = Clock::now() + std::chrono::seconds(5);
    // Starting the opener only after the gate request was counted fixes the order of arrival. The
    // time limit keeps this loop from spinning forever if it never arrives.
    while (server.RequestCount() == 0 && Clock::now() < until) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto opener = client.Post(server.Url("/open-gate"), {{"k", "v"}});
    auto dropped = client.Get(server.Url("/hello"));
    // A weak pointer watches the request without keeping it alive: once the transfer has ended,
    // the client must have released its own reference too.
    std::weak_ptr<WebRequest> droppedWatch = dropped;
    dropped.reset();  // the game let go: the transfer still completes quietly
    PumpUntilDone(client, {gate, opener});
    EXPECT_EQ(gate->Text(), "through");
    EXPECT_EQ(opener->Text(), "opened");
    while (client.InFlight() > 0 && Clock::now() < until) client.Pump();
    EXPECT_TRUE(droppedWatch.expired());
}

}  // namespace
}  // namespace velmora::engine
