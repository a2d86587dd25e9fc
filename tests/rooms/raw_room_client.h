#pragma once
// A protocol-level client for tests: sends whatever bytes it is given
// (well-formed or hostile) and collects every message and the close reason.
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>  // before Asio under C++20 (Boost 1.74)

#include "protocol/rooms/room_codec.h"

namespace velmora::tests {

class RawRoomClient {
  public:
    using Duration = std::chrono::milliseconds;
    struct Closed {
        int code = 0;
        std::string reason;
    };

    // A client that is not reading leaves everything in its socket buffers.
    explicit RawRoomClient(std::uint16_t port, bool reading = true);
    ~RawRoomClient();

    void SendBytes(std::string bytes, bool binary = true);
    void Send(const protocol::rooms::ClientMessage& message) {
        SendBytes(protocol::rooms::Encode(message));
    }
    // Hello with the default version; waits for Welcome and returns the actor.
    std::uint32_t Hello(const std::string& name, const std::string& version = "v1.0");

    // The next message from the relay, skipping Pongs.
    std::optional<protocol::rooms::RelayMessage> Next(Duration timeout = Duration(3000));
    template <class T>
    std::optional<T> NextOf(Duration timeout = Duration(3000)) {
        auto message = Next(timeout);
        if (!message || !std::holds_alternative<T>(*message)) return std::nullopt;
        return std::get<T>(*message);
    }
    // Returns once the relay has handled everything sent so far.
    bool Sync(Duration timeout = Duration(3000));
    // Waits until the relay closed the connection; nullopt when it did not.
    std::optional<Closed> WaitClosed(Duration timeout = Duration(3000));
    bool IsClosed();

  private:
    void ReadNext();
    void WriteNext();

    boost::asio::io_context io_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_{
        io_.get_executor()};
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer buffer_;
    std::deque<std::pair<std::string, bool>> outgoing_;
    bool writing_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> incoming_;
    std::optional<Closed> closed_;
    std::thread thread_;
};

}  // namespace velmora::tests
