#pragma once
// The room client's network thread: owns the io_context, picks the region,
// keeps one WebSocket session alive with pings, and reports every parsed
// message. Its callbacks run on the network thread; the provider moves
// them to the main thread.
#include <functional>
#include <memory>
#include <string>
#include <utility>  // before Asio under C++20 (Boost 1.74)
#include <vector>
#ifndef __EMSCRIPTEN__
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <thread>
#endif

#include "engine/services/room_client_settings.h"
#include "engine/services/room_session.h"
#include "protocol/rooms/room_messages.h"

namespace velmora::engine {

class RoomSocket;
class RoomRegionProbe;

class RoomNetwork {
  public:
    struct Events {
        std::function<void(int session, std::vector<RoomRegion> regions, std::string chosen)>
            regions;
        std::function<void(int session, protocol::rooms::RelayMessage message)> message;
        // wasWelcomed: the session had been accepted (a loss, not a failed connect).
        std::function<void(int session, std::string reason, bool wasWelcomed)> closed;
        std::function<void(int session)> streamTick;  // at the send rate while in a room
    };

    RoomNetwork(RoomClientSettings settings, Events events);
    ~RoomNetwork();
    RoomNetwork(const RoomNetwork&) = delete;
    RoomNetwork& operator=(const RoomNetwork&) = delete;

    // All thread-safe; a session number tells stale reports from current ones.
    void Connect(int session, std::string gameVersion, std::string playerName,
                 std::string cachedRegion);
    void Send(int session, std::string message);
    void Disconnect(int session);
    int RoundTripMs() const { return session_.RoundTripMs(); }

  private:
    void StartSession(int session, const RoomRegion& region);
    void OnMessage(int session, std::string_view bytes);
    void OnClosed(int session, const std::string& reason);
    void Stop();
    void Tick(int session);
    void ScheduleStream(int session);

    const RoomClientSettings settings_;
    Events events_;
#ifdef __EMSCRIPTEN__
    // The browser's WebSocket and timers, on the page's one thread
    // (room_network_web.cpp): the only difference of the web build.
    struct Browser;
    std::unique_ptr<Browser> browser_;
#else
    boost::asio::io_context io_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    boost::asio::steady_timer pingTimer_;
    boost::asio::steady_timer streamTimer_;
    std::shared_ptr<RoomSocket> socket_;
    std::shared_ptr<RoomRegionProbe> probe_;
#endif
    RoomSession session_{settings_};
#ifndef __EMSCRIPTEN__
    std::thread thread_;
#endif
};

}  // namespace velmora::engine
