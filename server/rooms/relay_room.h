#pragma once
// One room as the relay keeps it; guarded by the relay core's mutex.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmora::server::rooms {

class RoomConnection;

struct RelayRoom {
    std::string name;
    std::size_t maxPlayers = 2;
    bool open = true;  // the master may close it to joiners
    std::uint32_t master = 0;
    std::vector<std::shared_ptr<RoomConnection>> members;  // joining order
};

}  // namespace velmora::server::rooms
