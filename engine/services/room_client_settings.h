#pragma once
// How a room client reaches the service.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/services/room_types.h"

namespace velmora::engine {

class KeyValueStore;

struct RoomClientSettings {
    std::vector<RoomRegion> regions{{"local", "127.0.0.1", 8642, "/rooms", -1}};
    // The best region's name is kept in this entry; deleting it makes the
    // next Connect measure every region again. No store: measure every time.
    KeyValueStore* regionCache = nullptr;
    std::string regionCacheKey = "RoomBestRegion";
    int sendRatePerSecond = 10;  // stream writers are polled this often
    std::chrono::milliseconds pingInterval{1000};
    std::chrono::milliseconds replyTimeout{6000};  // no reply this long: connection lost
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds roomListInterval{2000};
    std::size_t maxMessageBytes = 64 * 1024;
};

}  // namespace velmora::engine
