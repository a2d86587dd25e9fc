#pragma once
// One WebSocket to a room service, driven on a single network thread (the
// io_context must run on one thread). Internal to the room client provider
// and the load tools; the game never includes it.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>  // before Asio under C++20 (Boost 1.74)

namespace velmora::engine {

class RoomSocket : public std::enable_shared_from_this<RoomSocket> {
  public:
    struct Handlers {
        std::function<void()> opened;
        std::function<void(std::string_view)> message;          // one binary message
        std::function<void(const std::string& reason)> closed;  // once, unless Close() was called
    };

    RoomSocket(boost::asio::io_context& io, std::size_t maxMessageBytes, Handlers handlers);

    // Before Open: connect from this local address (load tools spread their
    // clients over loopback addresses, as players come from many hosts).
    void SetLocalAddress(boost::asio::ip::address address) { local_ = address; }
    void Open(const std::string& host, std::uint16_t port, const std::string& path,
              std::chrono::milliseconds timeout);
    void Send(std::string message);
    // Closes politely; no closed handler follows.
    void Close();

  private:
    void OnResolved(boost::beast::error_code error,
                    boost::asio::ip::tcp::resolver::results_type results);
    void OnConnected(boost::beast::error_code error);
    void OnHandshake(boost::beast::error_code error);
    void ReadNext();
    void OnRead(boost::beast::error_code error, std::size_t bytes);
    void WriteNext();
    void OnWrite(boost::beast::error_code error, std::size_t bytes);
    void Lost(const std::string& reason);

    boost::asio::ip::tcp::resolver resolver_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer buffer_;
    Handlers handlers_;
    std::size_t maxMessageBytes_;
    std::optional<boost::asio::ip::address> local_;
    std::string host_;
    std::string path_;
    std::chrono::milliseconds timeout_{0};
    std::deque<std::string> queue_;
    bool open_ = false;
    bool writing_ = false;
    bool done_ = false;
};

}  // namespace velmora::engine
