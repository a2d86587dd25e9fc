#pragma once
// A listener that serves only /rooms: reads each connection's upgrade
// request and hands WebSocket upgrades to the relay. The score server does
// this inside its own HTTP sessions; tests and the load tool use this one.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <cstdint>
#include <utility>  // before Asio under C++20 (Boost 1.74)

#include "server/rooms/room_relay.h"

namespace velmora::server::rooms {

class RelayListener {
  public:
    // Binds at once (port 0 picks a free one); accepting starts immediately.
    RelayListener(boost::asio::io_context& io, RoomRelay& relay,
                  const boost::asio::ip::tcp::endpoint& endpoint);
    std::uint16_t Port() const { return port_; }
    // Thread-safe; pending accepts end.
    void Stop();

  private:
    void AcceptNext();

    boost::asio::io_context& io_;
    RoomRelay& relay_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::uint16_t port_ = 0;
};

}  // namespace velmora::server::rooms
