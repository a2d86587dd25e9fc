// The room relay behind the score server's own HTTP sessions: what a
// client sends together with its upgrade request reaches the relay.
#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <utility>  // before Asio under C++20 (Boost 1.74)

#include "protocol/rooms/room_codec.h"
#include "tests/server/server_fixture.h"

namespace velmora::server::testing {
namespace {

namespace asio = boost::asio;
namespace proto = protocol::rooms;

// A masked binary frame, as a client sends it.
std::string ClientFrame(const std::string& payload) {
    std::string frame = {'\x82', static_cast<char>(0x80 | payload.size())};
    const char mask[4] = {'\x12', '\x34', '\x56', '\x78'};
    frame.append(mask, 4);
    for (std::size_t i = 0; i < payload.size(); ++i) frame.push_back(payload[i] ^ mask[i % 4]);
    return frame;
}

TEST(RoomUpgrade, aFrameSentTogetherWithTheUpgradeIsKept) {
    TestDatabase db(Backend::sqlite);
    const auto server = StartServer(db, {});
    ASSERT_TRUE(server);
    const std::string hello =
        proto::Encode(proto::ClientMessage{proto::Hello{proto::kProtocolRevision, "v1.0", "Ann"}});
    ASSERT_LT(hello.size(), 126u);
    const std::string bytes =
        "GET /rooms HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
        "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n" +
        ClientFrame(hello);
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), server->Port()));
    asio::write(socket, asio::buffer(bytes));  // one write: one packet on loopback

    // The 101, then the relay's first frame (a close for "no hello" when
    // the hello was lost, after the relay's hello timeout).
    std::string received;
    boost::system::error_code error;
    std::size_t headerEnd = std::string::npos;
    while (!error && (headerEnd == std::string::npos || received.size() < headerEnd + 2)) {
        char chunk[512];
        received.append(chunk, socket.read_some(asio::buffer(chunk), error));
        headerEnd = received.find("\r\n\r\n");
        if (headerEnd != std::string::npos) headerEnd += 4;
    }
    ASSERT_NE(headerEnd, std::string::npos) << received;
    EXPECT_EQ(received.rfind("HTTP/1.1 101", 0), 0u) << received;
    const auto opcode = static_cast<unsigned char>(received[headerEnd]) & 0x0F;
    const std::size_t length = static_cast<unsigned char>(received[headerEnd + 1]) & 0x7F;
    ASSERT_LT(length, 126u);
    while (!error && received.size() < headerEnd + 2 + length) {
        char chunk[512];
        received.append(chunk, socket.read_some(asio::buffer(chunk), error));
    }
    ASSERT_EQ(opcode, 0x2u) << "not a binary frame: the relay closed the connection";
    const auto parsed = proto::ParseRelayMessage(received.substr(headerEnd + 2, length));
    ASSERT_TRUE(parsed.message) << parsed.error;
    EXPECT_TRUE(std::holds_alternative<proto::Welcome>(*parsed.message));
}

}  // namespace
}  // namespace velmora::server::testing
