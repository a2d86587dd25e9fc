#pragma once
// Measures the round trip to every region at once: open, say hello, time a
// few pings, close. Runs on the room client's network thread.
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <functional>
#include <memory>
#include <string>
#include <utility>  // before Asio under C++20 (Boost 1.74)
#include <vector>

#include "engine/services/room_client_settings.h"
#include "engine/services/room_types.h"

namespace velmora::engine {

class RoomSocket;

class RoomRegionProbe : public std::enable_shared_from_this<RoomRegionProbe> {
  public:
    // regions get their roundTripMs; failure is the first reason a region gave.
    using Done = std::function<void(std::vector<RoomRegion> regions, std::string failure)>;

    RoomRegionProbe(boost::asio::io_context& io, const RoomClientSettings& settings,
                    std::string gameVersion, std::string playerName, Done done);
    void Start();
    void Cancel();

  private:
    static constexpr int kPings = 3;
    struct Probe {
        std::shared_ptr<RoomSocket> socket;
        int pingsLeft = kPings;
        bool finished = false;
    };
    void OnMessage(std::size_t index, std::string_view bytes);
    void SendPing(std::size_t index);
    void Finish(std::size_t index, std::string failure);

    boost::asio::io_context& io_;
    const RoomClientSettings& settings_;
    std::string gameVersion_;
    std::string playerName_;
    Done done_;
    boost::asio::steady_timer deadline_;
    std::vector<RoomRegion> regions_;
    std::vector<Probe> probes_;
    std::size_t pending_ = 0;
    std::string failure_;
};

}  // namespace velmora::engine
