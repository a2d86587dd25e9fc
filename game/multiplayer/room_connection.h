#pragma once
// The game's one room client. The app configures it with the server the game
// talks to; the client itself is made on first use, once the save store is
// open, so the best-region entry lives with the player's other saved values.
// Tests install a client of their own instead. Offline: no client, and every
// caller treats the room service as unavailable.
#include <memory>
#include <string>

#include "engine/services/room_client.h"

namespace velmora::game {

class RoomConnection {
  public:
    static constexpr const char* kGameVersion = "v1.0";
    static constexpr const char* kRegionCacheKey = "RoomBestRegion";

    // serverBase: "http://HOST:PORT/" as the score client gets it; "" offline.
    static void Configure(const std::string& serverBase);
    // A client the caller owns (tests); null removes it.
    static void Install(engine::RoomClient* client);
    // Drops the client (its connection closes without reporting anything).
    static void Shutdown();
    static engine::RoomClient* Client();
};

}  // namespace velmora::game
