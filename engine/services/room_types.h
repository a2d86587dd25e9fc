#pragma once
// Plain values the room client hands to the game.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace velmora::engine {

// A remote call's argument: none, a string, or a byte array.
using RoomCallArgument = std::variant<std::monostate, std::string, std::vector<std::uint8_t>>;

enum class RoomCallTarget { others, masterClient, all };
enum class RoomJoinKind { create, join, random };

struct RoomPlayer {
    int actor = 0;  // the player's identity on the service, stable while connected
    std::string name;
    bool isMaster = false;
    bool isLocal = false;
};

struct RoomListing {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
};

struct RoomRegion {
    std::string name;
    std::string host;
    std::uint16_t port = 0;
    std::string path = "/rooms";
    int roundTripMs = -1;  // -1: not measured or unreachable
};

struct RoomRemoteCall {
    std::string method;
    int viewId = 0;
    RoomCallArgument argument;
    RoomPlayer sender;  // who sent it, and whether it is the room's master client
};

// Announces a networked creation by another player. The replica is the
// game's to make ("<templateName>(Clone)"); objectId with the owner names its stream.
struct RoomNetworkObject {
    int ownerActor = 0;
    int objectId = 0;
    std::string templateName;
};

}  // namespace velmora::engine
