#pragma once
// Every bound a hostile or broken client could otherwise push on the relay.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "server/connection_budget.h"

namespace velmora::server::rooms {

// A connection is in at most one room at a time (a protocol rule: calls and
// streams go to the sender's current room, so no message can name another).
struct RelayLimits {
    std::size_t maxMessageBytes = 64 * 1024;  // an avatar JPEG fits comfortably
    double messagesPerSecond = 60;            // sustained rate per connection
    double messageBurst = 120;                // short bursts above the rate
    double roomEntriesPerMinute = 30;         // creates + joins per connection
    std::size_t objectsPerMember = 32;        // networked creations while in one room
    std::size_t connectionsPerAddress = 64;
    std::size_t maxConnections = 20000;
    // Inside velmora-server, the descriptors the relay shares with the HTTP
    // connections: a connection takes a slot (or brings the one its upgrade
    // request held) and keeps it until its socket is closed.
    std::optional<ConnectionBudget> budget;
    std::size_t maxRooms = 10000;
    std::size_t maxPlayersPerRoom = 2;                      // larger requests are capped
    std::size_t maxQueuedBytesPerConnection = 1024 * 1024;  // a reader that stalls is dropped
    std::chrono::milliseconds idleTimeout{30000};           // no message at all for this long
    std::chrono::milliseconds helloTimeout{10000};          // the version handshake comes first
    std::chrono::milliseconds closeTimeout{5000};           // a peer that never answers our close
    std::string version = "v1.0";  // clients of another version are refused
};

}  // namespace velmora::server::rooms
