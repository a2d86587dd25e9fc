#pragma once
// One client's WebSocket on the relay: reads and checks its messages in
// order on the connection's strand, and writes what the relay sends it from
// a bounded queue.
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>  // before Asio under C++20 (Boost 1.74)

#include "server/rooms/prefixed_stream.h"
#include "server/rooms/rate_bucket.h"
#include "server/rooms/relay_limits.h"

namespace velmora::server::rooms {

class RelayCore;
struct RelayRoom;

class RoomConnection : public std::enable_shared_from_this<RoomConnection> {
  public:
    using Buffer = std::shared_ptr<const std::string>;
    using CloseCode = boost::beast::websocket::close_code;

    // The socket must already run on a strand of its own; received holds
    // what was read after the upgrade request (frames sent along with it).
    RoomConnection(boost::asio::ip::tcp::socket socket, std::string received,
                   std::shared_ptr<RelayCore> core, std::uint32_t actor, std::string address);

    // Completes the upgrade; a non-empty refusal is sent as the close reason at once.
    void Start(boost::beast::http::request<boost::beast::http::string_body> upgrade,
               std::string refusal);
    // Thread-safe: queue a message for this client.
    void Send(Buffer message);
    // Thread-safe: close with a reason the client is told.
    void Close(CloseCode code, std::string reason);
    // On the strand only: drop the client now; nothing more it sent is relayed.
    void Fail(CloseCode code, std::string reason);

    // Its share of the connection budget, given back with the socket.
    void HoldSlot(ConnectionSlot slot) { slot_ = std::move(slot); }

    std::uint32_t Actor() const { return actor_; }
    const std::string& Address() const { return address_; }
    bool Welcomed() const { return welcomed_; }
    void MarkWelcomed() { welcomed_ = true; }
    // Milliseconds since the last message and since the connection came.
    std::int64_t IdleMillis() const;
    std::int64_t AgeMillis() const;

    // Membership, guarded by the relay core's mutex.
    struct Membership {
        std::string name;
        RelayRoom* room = nullptr;
        std::unordered_set<std::uint32_t> objects;  // networked creations in this room
        RateBucket entries;
    };
    Membership membership;

  private:
    void OnAccept(boost::beast::error_code error, std::string refusal);
    void ReadNext();
    void OnRead(boost::beast::error_code error, std::size_t bytes);
    // Pings are answered by the WebSocket layer; they count as messages.
    void OnPing();
    void Enqueue(Buffer message);
    void WriteNext();
    void OnWrite(boost::beast::error_code error, std::size_t bytes);
    void Gone();

    ConnectionSlot slot_;  // declared before ws_: released after the socket closes
    boost::beast::websocket::stream<PrefixedStream> ws_;
    std::shared_ptr<RelayCore> core_;
    const RelayLimits& limits_;
    const std::uint32_t actor_;
    const std::string address_;
    boost::beast::http::request<boost::beast::http::string_body> upgrade_;
    boost::beast::flat_buffer buffer_;
    RateBucket messages_;
    std::deque<Buffer> queue_;
    std::size_t queuedBytes_ = 0;
    bool accepted_ = false;
    bool writing_ = false;
    bool closing_ = false;
    bool pingRefused_ = false;
    std::atomic<bool> welcomed_{false};
    std::atomic<std::int64_t> lastMessage_;
    const std::int64_t createdAt_;
};

}  // namespace velmora::server::rooms
