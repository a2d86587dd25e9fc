#pragma once
// The room relay: realtime rooms of a few players over WebSocket on /rooms.
// The relay never interprets the game's calls or streams; it checks who may
// send what, stamps the sender, and forwards within the sender's room only.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>  // before Asio under C++20 (Boost 1.74)

#include "server/rooms/relay_limits.h"

namespace velmora::server::rooms {

class RelayCore;

class RoomRelay {
  public:
    RoomRelay(boost::asio::io_context& io, RelayLimits limits);
    ~RoomRelay();
    RoomRelay(const RoomRelay&) = delete;
    RoomRelay& operator=(const RoomRelay&) = delete;

    // Takes over a connection whose HTTP request is a WebSocket upgrade on
    // /rooms; received is what the HTTP reader read past that request (the
    // client's first frames, when it sent them along), slot the connection's
    // share of the connection budget when it has one.
    void Accept(boost::asio::ip::tcp::socket socket,
                boost::beast::http::request<boost::beast::http::string_body> upgrade,
                std::string received = {}, ConnectionSlot slot = {});
    // Closes every room connection; called on graceful stop. Later Accepts are refused.
    void Shutdown();

    std::size_t ConnectionCount() const;
    std::size_t RoomCount() const;

  private:
    std::shared_ptr<RelayCore> core_;
};

}  // namespace velmora::server::rooms
