/*
 * Converts room messages between their structs and a binary form made of a one-byte type code
 * followed by the fields in a fixed order. Encode picks a branch by the variant's type and appends
 * to a WireWriter; the parsers switch on the code and read the same fields through a WireReader.
 * Because the reader remembers its first failure, the cases fill a message without testing each
 * read, and Finish decides at the end whether it is handed out. Any change to a field's order or
 * width has to be made in both the encoder and the parser.
 */
#include "protocol/rooms/room_codec.h"

#include <type_traits>

#include "protocol/rooms/room_text.h"
#include "protocol/rooms/room_wire_reader.h"
#include "protocol/rooms/room_wire_writer.h"

namespace velmora::protocol::rooms {
namespace {

// Type codes: client messages 0x01.., relay messages 0x41..
enum Code : std::uint8_t {
    // The names after this one count up by one, ending with kSendStream at 0x0B. Inserting a name
    // in the middle renumbers those behind it, and a peer built with the former numbers would no
    // longer agree.
    kHello = 0x01,
    kPing,
    kListRooms,
    kCreateRoom,
    kJoinRoom,
    kJoinRandom,
    kLeaveRoom,
    kSetRoomOpen,
    kSendCall,
    kCreateObject,
    kSendStream,
    // Counting restarts here and ends with kStreamDelivery at 0x4B, clear of the client codes.
    kWelcome = 0x41,
    kPong,
    kRoomList,
    kJoined,
    kJoinFailed,
    kPlayerJoined,
    kPlayerLeft,
    kLeft,
    kCallDelivery,
    kObjectCreated,
    kStreamDelivery,
};

// An argument of kind none is a single byte with no length after it. The text "ab" takes seven
// bytes: 01, the length 02 00 00 00, then 61 62.
void WriteArgument(WireWriter& out, const Argument& argument) {
    out.U8(static_cast<std::uint8_t>(argument.kind));
    if (argument.kind != ArgumentKind::none) out.Bytes32(argument.data);
}

Argument ReadArgument(WireReader& in) {
    Argument argument;
    const auto kind = in.U8();
    // The range is tested on the raw number, before it becomes an ArgumentKind. If the byte itself
    // was missing, U8 gave 0, which passes here as none, but the reader still holds the failure.
    if (kind > static_cast<std::uint8_t>(ArgumentKind::bytes)) {
        in.Fail("unknown argument kind");
        return argument;
    }
    argument.kind = static_cast<ArgumentKind>(kind);
    if (argument.kind != ArgumentKind::none) argument.data = in.Bytes32("argument");
    // Only text has its content checked; data of kind bytes may hold any values.
    if (argument.kind == ArgumentKind::text && !IsValidUtf8(argument.data))
        in.Fail("text argument is not UTF-8");
    return argument;
}

void WritePlayer(WireWriter& out, const Player& player) {
    out.U32(player.actor);
    out.Text8(player.name);
}

Player ReadPlayer(WireReader& in) {
    Player player;
    player.actor = in.U32();
    player.name = in.Name(kMaxNameBytes, false, "player name");
    return player;
}

// The last parameter is the highest number accepted, which relies on the enums starting at 0
// without gaps. An unknown number is still returned, and callers cast it, but the recorded failure
// makes Finish drop the message.
std::uint8_t ReadEnum(WireReader& in, std::uint8_t last, const char* field) {
    const auto value = in.U8();
    if (value > last) in.Fail(std::string("unknown ") + field);
    return value;
}

// Closing step of each recognised message type. It also fails on bytes left over after the last
// field, and a failure anywhere earlier yields the reason instead of the half-filled message.
template <class Message>
Parsed<Message> Finish(WireReader& in, Message message) {
    if (!in.Finish()) return {std::nullopt, in.Error()};
    return {std::move(message), {}};
}

}  // namespace

// A type added to ClientMessage needs its own branch: without one the code still compiles and
// yields an empty string. Limits are not tested here, so a 40-byte player name is encoded but then
// refused by ParseClientMessage, which allows 32. As an example, CreateRoom with the name "ab" and
// 4 players becomes 04 02 61 62 04.
std::string Encode(const ClientMessage& message) {
    WireWriter out;
    std::visit(
        [&](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, Hello>) {
                out.U8(kHello);
                out.U8(m.revision);
                out.Text8(m.version);
                out.Text8(m.playerName);
            } else if constexpr (std::is_same_v<T, Ping>) {
                out.U8(kPing);
                out.U64(m.stamp);
            } else if constexpr (std::is_same_v<T, ListRooms>) {
                out.U8(kListRooms);
            } else if constexpr (std::is_same_v<T, CreateRoom>) {
                out.U8(kCreateRoom);
                out.Text8(m.name);
                out.U8(m.maxPlayers);
            } else if constexpr (std::is_same_v<T, JoinRoom>) {
                out.U8(kJoinRoom);
                out.Text8(m.name);
            } else if constexpr (std::is_same_v<T, JoinRandom>) {
                out.U8(kJoinRandom);
            } else if constexpr (std::is_same_v<T, LeaveRoom>) {
                out.U8(kLeaveRoom);
            } else if constexpr (std::is_same_v<T, SetRoomOpen>) {
                out.U8(kSetRoomOpen);
                // The parser accepts no flag values other than 0 and 1.
                out.U8(m.open ? 1 : 0);
            } else if constexpr (std::is_same_v<T, SendCall>) {
                out.U8(kSendCall);
                out.U8(static_cast<std::uint8_t>(m.target));
                out.U32(m.viewId);
                out.Text8(m.method);
                WriteArgument(out, m.argument);
            } else if constexpr (std::is_same_v<T, CreateObject>) {
                out.U8(kCreateObject);
                out.U32(m.objectId);
                out.Text8(m.templateName);
            } else if constexpr (std::is_same_v<T, SendStream>) {
                out.U8(kSendStream);
                out.U32(m.objectId);
                out.Bytes32(m.value);
            }
        },
        message);
    return out.Take();
}

// Works like the client overload, with the relay's codes. PlayerLeft with actor 3 and master 1
// becomes nine bytes: 47, 03 00 00 00, 01 00 00 00.
std::string Encode(const RelayMessage& message) {
    WireWriter out;
    std::visit(
        [&](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, Welcome>) {
                out.U8(kWelcome);
                out.U32(m.actor);
            } else if constexpr (std::is_same_v<T, Pong>) {
                out.U8(kPong);
                out.U64(m.stamp);
            } else if constexpr (std::is_same_v<T, RoomList>) {
                out.U8(kRoomList);
                // The count has one byte, and ParseRelayMessage refuses more than kMaxListedRooms,
                // so the caller must keep the list within that.
                out.U8(static_cast<std::uint8_t>(m.rooms.size()));
                for (const auto& room : m.rooms) {
                    out.Text8(room.name);
                    out.U8(room.players);
                    out.U8(room.maxPlayers);
                }
            } else if constexpr (std::is_same_v<T, Joined>) {
                out.U8(kJoined);
                out.Text8(m.roomName);
                out.U8(m.created ? 1 : 0);
                out.U8(m.maxPlayers);
                out.U32(m.master);
                // The same rule holds for players, with kMaxRoomPlayers as the receiver's limit.
                out.U8(static_cast<std::uint8_t>(m.players.size()));
                for (const auto& player : m.players) WritePlayer(out, player);
            } else if constexpr (std::is_same_v<T, JoinFailed>) {
                out.U8(kJoinFailed);
                out.U8(static_cast<std::uint8_t>(m.request));
                out.U8(static_cast<std::uint8_t>(m.failure));
            } else if constexpr (std::is_same_v<T, PlayerJoined>) {
                out.U8(kPlayerJoined);
                WritePlayer(out, m.player);
            } else if constexpr (std::is_same_v<T, PlayerLeft>) {
                out.U8(kPlayerLeft);
                out.U32(m.actor);
                out.U32(m.master);
            } else if constexpr (std::is_same_v<T, Left>) {
                out.U8(kLeft);
            } else if constexpr (std::is_same_v<T, CallDelivery>) {
                out.U8(kCallDelivery);
                out.U32(m.sender);
                out.U32(m.viewId);
                out.Text8(m.method);
                WriteArgument(out, m.argument);
            } else if constexpr (std::is_same_v<T, ObjectCreated>) {
                out.U8(kObjectCreated);
                out.U32(m.owner);
                out.U32(m.objectId);
                out.Text8(m.templateName);
            } else if constexpr (std::is_same_v<T, StreamDelivery>) {
                out.U8(kStreamDelivery);
                out.U32(m.owner);
                out.U32(m.objectId);
                out.Bytes32(m.value);
            }
        },
        message);
    return out.Take();
}

Parsed<ClientMessage> ParseClientMessage(std::string_view bytes) {
    WireReader in(bytes);
    switch (in.U8()) {
        case kHello: {
            Hello m;
            // Any revision is accepted at this point; it is passed on in the message without being
            // compared with kProtocolRevision.
            m.revision = in.U8();
            m.version = in.Name(kMaxVersionBytes, false, "version");
            m.playerName = in.Name(kMaxNameBytes, false, "player name");
            return Finish<ClientMessage>(in, std::move(m));
        }
        case kPing: {
            Ping m;
            m.stamp = in.U64();
            return Finish<ClientMessage>(in, m);
        }
        case kListRooms:
            return Finish<ClientMessage>(in, ListRooms{});
        case kCreateRoom: {
            CreateRoom m;
            // The only name in either parser that may be empty.
            m.name = in.Name(kMaxNameBytes, true, "room name");
            m.maxPlayers = in.U8();
            // Accepts 1 to 16 players. A message cut short leaves maxPlayers at 0, and the Ok test
            // keeps that from being taken for a range error.
            if (in.Ok() && (m.maxPlayers < 1 || m.maxPlayers > kMaxRoomPlayers))
                in.Fail("player limit out of range");
            return Finish<ClientMessage>(in, std::move(m));
        }
        case kJoinRoom: {
            JoinRoom m;
            m.name = in.Name(kMaxNameBytes, false, "room name");
            return Finish<ClientMessage>(in, std::move(m));
        }
        case kJoinRandom:
            return Finish<ClientMessage>(in, JoinRandom{});
        case kLeaveRoom:
            return Finish<ClientMessage>(in, LeaveRoom{});
        case kSetRoomOpen: {
            SetRoomOpen m;
            m.open = ReadEnum(in, 1, "open flag") == 1;
            return Finish<ClientMessage>(in, m);
        }
        case kSendCall: {
            SendCall m;
            // The bound 2 is CallTarget::all and has to grow with the enum.
            m.target = static_cast<CallTarget>(ReadEnum(in, 2, "call target"));
            m.viewId = in.U32();
            m.method = in.Name(kMaxMethodBytes, false, "method name");
            m.argument = ReadArgument(in);
            return Finish<ClientMessage>(in, std::move(m));
        }
        case kCreateObject: {
            CreateObject m;
            m.objectId = in.U32();
            m.templateName = in.Name(kMaxMethodBytes, false, "template name");
            return Finish<ClientMessage>(in, std::move(m));
        }
        case kSendStream: {
            SendStream m;
            m.objectId = in.U32();
            // Only the length is checked, against the bytes that are present; the content is
            // passed on unexamined.
            m.value = in.Bytes32("stream value");
            return Finish<ClientMessage>(in, std::move(m));
        }
        default:
            // An empty message ends up here too, because the failed U8 returned 0. Its reason,
            // "truncated field", is kept.
            if (in.Ok()) in.Fail("unknown message type");
            return {std::nullopt, in.Error()};
    }
}

// Client codes have no case here, so a client message such as 0x02 falls to the default and is
// refused.
Parsed<RelayMessage> ParseRelayMessage(std::string_view bytes) {
    WireReader in(bytes);
    switch (in.U8()) {
        case kWelcome: {
            Welcome m;
            m.actor = in.U32();
            return Finish<RelayMessage>(in, m);
        }
        case kPong: {
            Pong m;
            m.stamp = in.U64();
            return Finish<RelayMessage>(in, m);
        }
        case kRoomList: {
            RoomList m;
            const std::size_t count = in.U8();
            // Failing also makes Ok false, so the loop below does not start.
            if (count > kMaxListedRooms) in.Fail("room list too long");
            // The count is the sender's claim. Testing Ok on each round ends the loop at the first
            // broken entry: a message claiming 100 rooms but carrying two stops on the third
            // instead of adding 98 blank ones.
            for (std::size_t i = 0; i < count && in.Ok(); ++i) {
                RoomSummary room;
                room.name = in.Name(kMaxNameBytes, false, "room name");
                room.players = in.U8();
                room.maxPlayers = in.U8();
                m.rooms.push_back(std::move(room));
            }
            return Finish<RelayMessage>(in, std::move(m));
        }
        case kJoined: {
            Joined m;
            m.roomName = in.Name(kMaxNameBytes, false, "room name");
            m.created = ReadEnum(in, 1, "created flag") == 1;
            m.maxPlayers = in.U8();
            m.master = in.U32();
            const std::size_t count = in.U8();
            if (count > kMaxRoomPlayers) in.Fail("too many players");
            // Stops at the first broken player in the same way; the list gathered so far is
            // dropped by Finish.
            for (std::size_t i = 0; i < count && in.Ok(); ++i) m.players.push_back(ReadPlayer(in));
            return Finish<RelayMessage>(in, std::move(m));
        }
        case kJoinFailed: {
            JoinFailed m;
            // The bounds 2 and 7 are JoinRequest::random and JoinFailure::tooManyEntries. A new
            // failure reason needs a higher bound here, or messages carrying it are refused.
            m.request = static_cast<JoinRequest>(ReadEnum(in, 2, "join request"));
            m.failure = static_cast<JoinFailure>(ReadEnum(in, 7, "join failure"));
            return Finish<RelayMessage>(in, m);
        }
        case kPlayerJoined: {
            PlayerJoined m;
            m.player = ReadPlayer(in);
            return Finish<RelayMessage>(in, std::move(m));
        }
        case kPlayerLeft: {
            PlayerLeft m;
            m.actor = in.U32();
            m.master = in.U32();
            return Finish<RelayMessage>(in, m);
        }
        case kLeft:
            return Finish<RelayMessage>(in, Left{});
        // Has the fields of SendCall, with the sender's actor number in place of the target byte.
        case kCallDelivery: {
            CallDelivery m;
            m.sender = in.U32();
            m.viewId = in.U32();
            m.method = in.Name(kMaxMethodBytes, false, "method name");
            m.argument = ReadArgument(in);
            return Finish<RelayMessage>(in, std::move(m));
        }
        // Has the fields of CreateObject with the owner in front; object ids are unique per owner,
        // so a receiver needs both numbers to tell objects apart.
        case kObjectCreated: {
            ObjectCreated m;
            m.owner = in.U32();
            m.objectId = in.U32();
            m.templateName = in.Name(kMaxMethodBytes, false, "template name");
            return Finish<RelayMessage>(in, std::move(m));
        }
        case kStreamDelivery: {
            StreamDelivery m;
            m.owner = in.U32();
            m.objectId = in.U32();
            m.value = in.Bytes32("stream value");
            return Finish<RelayMessage>(in, std::move(m));
        }
        default:
            if (in.Ok()) in.Fail("unknown message type");
            return {std::nullopt, in.Error()};
    }
}

}  // namespace velmora::protocol::rooms
