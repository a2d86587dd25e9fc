// The room wire format: every message survives a round trip, and malformed
// bytes are refused with a reason instead of being half-read.
#include "protocol/rooms/room_codec.h"

#include <gtest/gtest.h>

namespace velmora::tests {
namespace {

namespace proto = protocol::rooms;

// Each message is encoded, parsed and encoded again, and the two encodings must be the same bytes.
// Fields are therefore compared as they appear on the wire, not one by one.
TEST(RoomCodec, everyMessageSurvivesARoundTrip) {
    // The explicit length keeps the leading zero byte. Built from the literal alone, the string
    // would end at that zero and be empty, and the payloads below would not exercise binary data.
    const std::string bytes("\x00\xFF\x01", 3);
    const std::vector<proto::ClientMessage> client = {
        proto::Hello{proto::kProtocolRevision, "v1.0", "Zoë"},
        proto::Ping{0x0102030405060708ull},
        proto::ListRooms{},
        proto::CreateRoom{"", 2},
        proto::JoinRoom{"Room7"},
        proto::JoinRandom{},
        proto::LeaveRoom{},
        proto::SetRoomOpen{false},
        proto::SendCall{
            proto::CallTarget::master, 1, "AskJoinRoom", {proto::ArgumentKind::text, "Ann"}},
        proto::SendCall{
            proto::CallTarget::all, 1, "SendSyncAvatar", {proto::ArgumentKind::bytes, bytes}},
        proto::CreateObject{3, "PreSyncClient"},
        proto::SendStream{3, bytes},
    };
    for (const auto& message : client) {
        auto parsed = proto::ParseClientMessage(proto::Encode(message));
        // The assertion has to stop the test here, because the next lines dereference the optional
        // message. The parser's error text is printed on failure.
        ASSERT_TRUE(parsed.message) << parsed.error;
        EXPECT_EQ(proto::Encode(*parsed.message), proto::Encode(message));
        // The index is the position in the variant, so this catches a message that comes back as a
        // different type.
        EXPECT_EQ(parsed.message->index(), message.index());
    }
    // Relay messages go through their own parser, since the two directions use separate type
    // bytes: 0x41 is refused when a client sends it.
    const std::vector<proto::RelayMessage> relay = {
        proto::Welcome{42},
        proto::Pong{7},
        proto::RoomList{{{"A", 1, 2}, {"B", 2, 2}}},
        proto::Joined{"A", true, 2, 42, {{42, "Ann"}, {43, "Bob"}}},
        proto::JoinFailed{proto::JoinRequest::random, proto::JoinFailure::noneOpen},
        proto::PlayerJoined{{43, "Bob"}},
        proto::PlayerLeft{42, 43},
        proto::Left{},
        proto::CallDelivery{42, 1, "SendJoinRoom", {proto::ArgumentKind::text, "Ann;Bob"}},
        proto::ObjectCreated{42, 1, "PreSyncServer"},
        proto::StreamDelivery{42, 1, bytes},
    };
    for (const auto& message : relay) {
        auto parsed = proto::ParseRelayMessage(proto::Encode(message));
        ASSERT_TRUE(parsed.message) << parsed.error;
        EXPECT_EQ(proto::Encode(*parsed.message), proto::Encode(message));
    }
}

TEST(RoomCodec, refusesMalformedMessagesWithAReason) {
    // A valid message to damage: dropping its last byte must give "truncated", and adding one byte
    // must give "trailing bytes".
    const auto hello = proto::Encode(proto::ClientMessage{proto::Hello{1, "v1.0", "Ann"}});
    struct Case {
        std::string bytes;
        std::string reason;
    };
    // Inputs with zero bytes carry an explicit length, or they would be cut short. In the 8-byte
    // case, 01 is the type, 01 the revision, 04 the version length, then "v1.0", and the final 00
    // announces an empty name. The literal before "A\nB" is split because the hex escape would
    // otherwise swallow the A.
    const Case cases[] = {
        {"", "truncated"},
        {"\x7F", "unknown message type"},
        {"\x41", "unknown message type"},  // a relay message sent by a client
        {hello.substr(0, hello.size() - 1), "truncated"},
        {hello + "x", "trailing bytes"},
        {std::string("\x01\x01\x04v1.0\x00", 8), "empty player name"},
        {std::string("\x01\x01\x04v1.0\x03"
                     "A\nB",
                     11),
         "not clean"},
        {std::string("\x01\x01\x04v1.0\x02\xC3\x28", 10), "not clean"},  // broken UTF-8
        {std::string("\x01\x01\x04v1.0\x02\xC0\xAF", 10), "not clean"},  // overlong "/"
        {"\x01\x01\x04v1.0\x21" + std::string(33, 'a'), "too long"},
        {std::string("\x04\x00\x00", 3), "player limit"},
        {std::string("\x04\x00\x11", 3), "player limit"},
        {std::string("\x08\x02", 2), "unknown open flag"},
        {std::string("\x09\x03\x01\x00\x00\x00\x01M\x00", 9), "unknown call target"},
        {std::string("\x09\x00\x01\x00\x00\x00\x01M\x03", 9), "unknown argument kind"},
        {std::string("\x09\x00\x01\x00\x00\x00\x01M\x01\x01\x00\x00\x00\xFF", 14), "not UTF-8"},
        {std::string("\x0B\x01\x00\x00\x00\xFF\xFF\xFF\xFF", 9),
         "truncated"},  // length past the end
    };
    for (const auto& c : cases) {
        auto parsed = proto::ParseClientMessage(c.bytes);
        EXPECT_FALSE(parsed.message);
        // The expected reason is a fragment, so the full error text may say more around it.
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos)
            << "got \"" << parsed.error << "\", wanted \"" << c.reason << "\"";
    }
    EXPECT_FALSE(proto::ParseRelayMessage(hello).message);
    EXPECT_FALSE(proto::ParseRelayMessage(std::string("\x43\x65", 2)).message);  // list too long
}

}  // namespace
}  // namespace velmora::tests
