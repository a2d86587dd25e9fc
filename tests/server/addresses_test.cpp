// The other addresses the game uses: icon, store link, geocoder, and the
// limits every connection lives under.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <boost/asio/ip/tcp.hpp>
#include <pugixml.hpp>
#include <thread>
#include <utility>  // before Asio under C++20 (Boost 1.74)

#include "tests/server/server_fixture.h"

namespace velmora::server::testing {
namespace {

using Addresses = ServerTest;

// Reads a geocoder reply the way the game does: the first result's
// components, stopping after the one whose type is "country".
std::string CountryOf(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) return "<bad xml>";
    const auto status = doc.select_node("//status").node();
    // Any status but OK is returned as it stands, so callers compare "ZERO_RESULTS" or
    // "INVALID_REQUEST" the same way as a country code.
    if (std::string(status.first_child().value()) != "OK") return status.first_child().value();
    // Holds the latest short_name seen. The country check waits until all of a component's
    // children are read, so short_name may come before or after the type elements.
    std::string code;
    for (pugi::xml_node c : doc.select_node("//result").node().children("address_component")) {
        bool country = false;
        for (pugi::xml_node part : c.children()) {
            if (std::string(part.name()) == "short_name") code = part.first_child().value();
            if (std::string(part.name()) == "type" &&
                std::string(part.first_child().value()) == "country")
                country = true;
        }
        if (country) return code;
    }
    return "<none>";
}

TEST_P(Addresses, geocoderAnswersCountriesInTheXmlTheGameReads) {
    // One point per country, with southern and western ones to cover negative coordinates. The
    // last, 0,-30, lies in the open Atlantic and must give a status instead of a code.
    const std::vector<std::pair<std::string, std::string>> places = {
        {"21.0285,105.8542", "VN"}, {"48.8566,2.3522", "FR"},  {"35.6762,139.6503", "JP"},
        {"40.7128,-74.006", "US"},  {"50.0755,14.4378", "CZ"}, {"-33.8688,151.2093", "AU"},
        {"0,-30", "ZERO_RESULTS"}};
    for (const auto& [latlng, expected] : places) {
        const HttpReply reply =
            Get(port(), "/maps/api/geocode/xml?latlng=" + latlng + "&sensor=true");
        EXPECT_EQ(CountryOf(reply.body), expected) << latlng;
    }
    // In turn: a latitude past 90, no numbers, one number too many, nothing at all, and the wrong
    // separator.
    for (const char* bad : {"91,0", "abc", "1,2,3", "", "1;2"}) {
        const HttpReply reply = Get(port(), std::string("/maps/api/geocode/xml?latlng=") + bad);
        EXPECT_EQ(CountryOf(reply.body), "INVALID_REQUEST") << bad;
    }
}

TEST_P(Addresses, iconIsAPngAndTheStoreLinkOnlyLeadsToTheStore) {
    const HttpReply icon = Get(port(), "/Others/Icons/IconTramolo.png");
    EXPECT_EQ(icon.status, 200);
    EXPECT_EQ(icon.headers.at("content-type"), "image/png");
    // The eight bytes that open every PNG file.
    EXPECT_EQ(icon.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
    const std::string store = config_.storeUrl;
    EXPECT_EQ(Get(port(), "/Others/ChangeLink.php").headers.at("location"), store);
    // %3F and %3D decode to ? and =, so a link that extends the store's address is followed with
    // its query intact.
    EXPECT_EQ(Get(port(), "/Others/ChangeLink.php?link=" + store + "%3Fref%3Dshare")
                  .headers.at("location"),
              store + "?ref=share");
    // Each of these leaves the store in its own way: another host, a host hidden behind user info
    // (what counts is the part after the @), a script scheme, and an address without a scheme. All
    // must fall back to the plain store address.
    for (const char* other :
         {"https://evil.example/", "https://store.velmora.invalid@evil.example/",
          "javascript:alert(1)", "//evil.example"}) {
        const HttpReply reply = Get(port(), std::string("/Others/ChangeLink.php?link=") + other);
        EXPECT_EQ(reply.status, 302);
        EXPECT_EQ(reply.headers.at("location"), store) << other;
    }
    EXPECT_EQ(Get(port(), "/nothing.php").status, 404);
}

TEST_P(Addresses, oversizedHeadersAndStrayUpgradesAreRefused) {
    const std::string header =
        "GET /GetScoreVL.php HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(20000, 'p') + "\r\n\r\n";
    EXPECT_NE(RawExchange(port(), header).find("413"), std::string::npos);
    // A well-formed WebSocket handshake, so the path alone is the reason for the 404.
    const std::string upgrade =
        "GET /elsewhere HTTP/1.1\r\nHost: x\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
        "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";
    EXPECT_NE(RawExchange(port(), upgrade).find("404"), std::string::npos);
}

// Replies are written as whole byte strings, so their framing is checked
// on the wire: the request's version, its keep-alive, a HEAD reply's length
// without its body, and the close after "Connection: close".
TEST_P(Addresses, repliesKeepTheRequestsVersionLengthAndConnection) {
    const std::string icon = Get(port(), "/Others/Icons/IconTramolo.png").body;
    // Four requests sent back to back on one connection, so each reply must end exactly where the
    // next begins. The POST body is 25 bytes, matching its Content-Length, which makes the
    // following GET a separate request.
    const std::string wire =
        RawExchange(port(),
                    "GET /Others/ChangeLink.php HTTP/1.0\r\nConnection: keep-alive\r\n\r\n"
                    "HEAD /Others/Icons/IconTramolo.png HTTP/1.1\r\nHost: x\r\n\r\n"
                    "POST /GetScoreVL.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                    "Content-Length: 25\r\n\r\ntable=useVelmora&limit=30"
                    "GET /Others/ChangeLink.php HTTP/1.1\r\nHost: x\r\n\r\n");
    // The first reply is an HTTP/1.0 302, so the first match here is the HEAD reply and the next
    // one is the POST's.
    const std::size_t head = wire.find("HTTP/1.1 200 OK\r\n");
    const std::size_t board = wire.find("HTTP/1.1 200 OK\r\n", head + 1);
    // rfind from position 0 matches only at the very start. These asserts come before the cuts
    // below, since substr throws when given npos.
    ASSERT_EQ(wire.rfind("HTTP/1.0 302 Found\r\n", 0), 0u) << wire;
    ASSERT_NE(head, std::string::npos) << wire;
    ASSERT_NE(board, std::string::npos) << wire;
    const std::string first = wire.substr(0, head), second = wire.substr(head, board - head),
                      third = wire.substr(board);
    EXPECT_NE(first.find("\r\nConnection: keep-alive\r\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\r\nLocation: " + config_.storeUrl + "\r\n"), std::string::npos);
    EXPECT_NE(second.find("\r\nContent-Length: " + std::to_string(icon.size()) + "\r\n"),
              std::string::npos)
        << second;
    EXPECT_TRUE(second.ends_with("\r\n\r\n")) << "a HEAD reply has no body";
    // HTTP/1.1 connections persist by default, so the header is not expected here.
    EXPECT_EQ(second.find("Connection:"), std::string::npos);
    // The last request came after the close and is not answered.
    EXPECT_NE(third.find("\r\nConnection: close\r\n"), std::string::npos) << third;
    EXPECT_TRUE(third.ends_with("\r\n\r\nnull")) << third;
    EXPECT_EQ(third.find("302"), std::string::npos) << third;
}

// The fixture takes its database backend as a parameter; the TEST_P cases above run once for each
// value listed here.
INSTANTIATE_TEST_SUITE_P(Stores, Addresses, ::testing::Values(Backend::sqlite), BackendName);

// Limits that need a server of their own.
TEST(ServerLimits, connectionsPerAddressAndIdleTimeAreBounded) {
    // Declared before the server so that it is destroyed after it.
    TestDatabase db(Backend::sqlite);
    ServerConfig config;
    config.threads = 1;
    // Two sockets held open below use up the whole allowance, so one more connection is enough to
    // reach the limit.
    config.limits.maxConnectionsPerAddress = 2;
    config.limits.idleSeconds = 1;
    const auto server = StartServer(db, config);
    ASSERT_TRUE(server);
    namespace asio = boost::asio;
    asio::io_context io;
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), server->Port());
    asio::ip::tcp::socket a(io), b(io);
    a.connect(endpoint);
    b.connect(endpoint);
    // A third connection is refused once the server has counted the two.
    EXPECT_TRUE(WaitFor([&] {
        // connect() can return before the server has accepted and counted the socket, so the probe
        // is repeated until the 503 appears.
        return RawExchange(server->Port(), "GET / HTTP/1.1\r\nConnection: close\r\n\r\n")
                   .find("503") != std::string::npos;
    }));
    // Idle connections are dropped (the read ends when the server closes),
    // which frees the address's slots.
    const timeval limit{5, 0};
    ::setsockopt(a.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    char byte;
    boost::system::error_code ec;
    // Nothing was ever sent on this socket, so the read can only end when the connection does; eof
    // shows an orderly close by the server.
    a.read_some(asio::buffer(&byte, 1), ec);
    EXPECT_EQ(ec, asio::error::eof);
    // Polled, because `b` has an idle timer of its own and may be dropped slightly later than `a`.
    EXPECT_TRUE(WaitFor(
        [&] { return Get(server->Port(), "/Others/Icons/IconTramolo.png").status == 200; }));
}

TEST(ServerLimits, listensOnLoopbackByDefaultAndReportsBadAddresses) {
    EXPECT_EQ(ServerConfig{}.listenHost, "127.0.0.1");
    EXPECT_EQ(ServerConfig{}.port, 8642);
    Server server;
    ServerConfig config;
    config.listenHost = "not-an-address";
    // Port zero lets the system choose, so a port already in use cannot be the cause of a failure.
    config.port = 0;
    TestDatabase db(Backend::sqlite);
    config.dbUrl = db.url();
    const Status started = server.Start(config);
    ASSERT_FALSE(started);
    EXPECT_NE(started.error().find("listen host"), std::string::npos);
    Server other;
    // The host is valid again, leaving the database address as the only reason to fail: first an
    // unsupported scheme, then a usable address with an unknown sync value.
    config.listenHost = "127.0.0.1";
    config.dbUrl = "mysql://x";
    EXPECT_FALSE(other.Start(config));
    config.dbUrl = db.url() + "?sync=sometimes";
    EXPECT_FALSE(other.Start(config));
}

}  // namespace
}  // namespace velmora::server::testing
