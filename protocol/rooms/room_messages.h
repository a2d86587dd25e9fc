#pragma once
// Messages of the room protocol (docs/rooms.md). Clients and the relay each
// speak one set; type codes never overlap so a message sent the wrong way is
// refused instead of misread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace velmora::protocol::rooms {

inline constexpr std::uint8_t kProtocolRevision = 1;
inline constexpr std::size_t kMaxNameBytes = 32;     // player and room names
inline constexpr std::size_t kMaxVersionBytes = 16;  // the game's version string
inline constexpr std::size_t kMaxMethodBytes = 64;   // method and template names
inline constexpr std::size_t kMaxListedRooms = 100;  // one room list reply
inline constexpr std::size_t kMaxRoomPlayers = 16;

enum class CallTarget : std::uint8_t { others = 0, master = 1, all = 2 };
enum class ArgumentKind : std::uint8_t { none = 0, text = 1, bytes = 2 };

// A remote call's single argument; text is UTF-8, bytes are opaque.
struct Argument {
    ArgumentKind kind = ArgumentKind::none;
    std::string data;
    bool operator==(const Argument&) const = default;
};

enum class JoinRequest : std::uint8_t { create = 0, join = 1, random = 2 };
enum class JoinFailure : std::uint8_t {
    nameTaken = 0,      // create: a room of that name exists
    notFound = 1,       // join: no room of that name
    full = 2,           // join: the room has its players
    closed = 3,         // join: the room is closed to joiners
    noneOpen = 4,       // random: no open room with a free place
    alreadyInRoom = 5,  // leave the current room first
    serverFull = 6,     // the relay holds its maximum of rooms
    tooManyEntries = 7  // creates and joins are rate limited
};

// ---- client to relay ----
struct Hello {
    std::uint8_t revision = kProtocolRevision;
    std::string version;
    std::string playerName;
};
struct Ping {
    std::uint64_t stamp = 0;  // echoed unchanged, so the client measures the round trip
};
struct ListRooms {};
struct CreateRoom {
    std::string name;  // empty: the relay names the room
    std::uint8_t maxPlayers = 2;
};
struct JoinRoom {
    std::string name;
};
struct JoinRandom {};
struct LeaveRoom {};
struct SetRoomOpen {
    bool open = true;  // master client only
};
struct SendCall {
    CallTarget target = CallTarget::others;
    std::uint32_t viewId = 0;
    std::string method;
    Argument argument;
};
struct CreateObject {
    std::uint32_t objectId = 0;  // chosen by the owner, unique per owner
    std::string templateName;
};
struct SendStream {
    std::uint32_t objectId = 0;
    std::string value;
};

using ClientMessage = std::variant<Hello, Ping, ListRooms, CreateRoom, JoinRoom, JoinRandom,
                                   LeaveRoom, SetRoomOpen, SendCall, CreateObject, SendStream>;

// ---- relay to client ----
struct Welcome {
    std::uint32_t actor = 0;  // this connection's identity, stamped on all it sends
};
struct Pong {
    std::uint64_t stamp = 0;
};
struct RoomSummary {
    std::string name;
    std::uint8_t players = 0;
    std::uint8_t maxPlayers = 0;
    bool operator==(const RoomSummary&) const = default;
};
struct RoomList {
    std::vector<RoomSummary> rooms;
};
struct Player {
    std::uint32_t actor = 0;
    std::string name;
    bool operator==(const Player&) const = default;
};
struct Joined {
    std::string roomName;
    bool created = false;
    std::uint8_t maxPlayers = 0;
    std::uint32_t master = 0;
    std::vector<Player> players;  // in joining order, this client last
};
struct JoinFailed {
    JoinRequest request = JoinRequest::join;
    JoinFailure failure = JoinFailure::notFound;
};
struct PlayerJoined {
    Player player;
};
struct PlayerLeft {
    std::uint32_t actor = 0;
    std::uint32_t master = 0;  // the master after the departure (handed over if it left)
};
struct Left {};
struct CallDelivery {
    std::uint32_t sender = 0;
    std::uint32_t viewId = 0;
    std::string method;
    Argument argument;
};
struct ObjectCreated {
    std::uint32_t owner = 0;
    std::uint32_t objectId = 0;
    std::string templateName;
};
struct StreamDelivery {
    std::uint32_t owner = 0;
    std::uint32_t objectId = 0;
    std::string value;
};

using RelayMessage = std::variant<Welcome, Pong, RoomList, Joined, JoinFailed, PlayerJoined,
                                  PlayerLeft, Left, CallDelivery, ObjectCreated, StreamDelivery>;

}  // namespace velmora::protocol::rooms
