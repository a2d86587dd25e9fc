/*
 * Drives one WebSocket connection on an io thread of its own while the test's thread sends, waits
 * and inspects. Outgoing bytes are posted to the io thread, which alone touches the outgoing
 * queue, so that queue needs no lock. Reads chain themselves and move each message into a second
 * queue, which mutex_ guards together with the close reason; changed_ wakes whoever waits for
 * either. Messages that came in before a close can still be taken after it.
 */
#include "tests/rooms/raw_room_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/websocket/error.hpp>
#include <stdexcept>

namespace velmora::tests {

namespace proto = protocol::rooms;
namespace websocket = boost::beast::websocket;
using boost::asio::ip::tcp;

RawRoomClient::RawRoomClient(std::uint16_t port, bool reading) : ws_(io_) {
    boost::beast::get_lowest_layer(ws_).connect(
        tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
    ws_.read_message_max(16 * 1024 * 1024);
    ws_.handshake("127.0.0.1:" + std::to_string(port), "/rooms");
    ws_.binary(true);
    if (reading) {
        // Started before the thread exists, so nothing else can be using the stream yet. Without
        // this read a close by the relay goes unnoticed, and WaitClosed runs into its timeout.
        ReadNext();
    } else {
        boost::asio::socket_base::receive_buffer_size small(4096);
        boost::beast::get_lowest_layer(ws_).socket().set_option(small);
    }
    // The work guard keeps run() from returning while no read or write is pending, as with a
    // client that is not reading.
    thread_ = std::thread([this] { io_.run(); });
}

// Closing the socket makes a pending read or write finish with an error; only then, with the guard
// gone, can run() return and the join succeed. No close frame is sent, so the relay sees a dropped
// connection.
RawRoomClient::~RawRoomClient() {
    boost::asio::post(io_, [this] {
        boost::system::error_code ignored;
        boost::beast::get_lowest_layer(ws_).socket().close(ignored);
    });
    work_.reset();
    thread_.join();
}

void RawRoomClient::ReadNext() {
    ws_.async_read(buffer_, [this](boost::system::error_code error, std::size_t) {
        std::lock_guard lock(mutex_);
        if (error) {
            Closed closed;
            if (error == websocket::error::closed) {
                closed.code = ws_.reason().code;
                closed.reason = ws_.reason().reason.c_str();
            } else {
                // Without a close frame the code stays 0 and the reason is the error's own text.
                closed.reason = error.message();
            }
            closed_ = closed;
            changed_.notify_all();
            return;
        }
        const auto data = buffer_.cdata();
        incoming_.emplace_back(static_cast<const char*>(data.data()), data.size());
        // async_read appends to the buffer, so a message left in it would be glued to the front of
        // the next.
        buffer_.consume(buffer_.size());
        changed_.notify_all();
        ReadNext();
    });
}

void RawRoomClient::SendBytes(std::string bytes, bool binary) {
    boost::asio::post(io_, [this, bytes = std::move(bytes), binary]() mutable {
        outgoing_.emplace_back(std::move(bytes), binary);
        // A stream allows one write at a time. If one is running, its handler picks this message
        // up.
        if (!writing_) WriteNext();
    });
}

void RawRoomClient::WriteNext() {
    writing_ = true;
    ws_.binary(outgoing_.front().second);
    // The buffer points into the queue's front element, which therefore stays there until the
    // write is done. Adding at the back of a deque does not move it.
    ws_.async_write(boost::asio::buffer(outgoing_.front().first),
                    [this](boost::system::error_code error, std::size_t) {
                        outgoing_.pop_front();
                        writing_ = false;
                        if (!error && !outgoing_.empty()) WriteNext();
                    });
}

std::uint32_t RawRoomClient::Hello(const std::string& name, const std::string& version) {
    Send(proto::Hello{proto::kProtocolRevision, version, name});
    auto welcome = NextOf<proto::Welcome>();
    if (!welcome) throw std::runtime_error("no welcome for " + name);
    return welcome->actor;
}

std::optional<proto::RelayMessage> RawRoomClient::Next(Duration timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex_);
    while (true) {
        while (!incoming_.empty()) {
            std::string bytes = std::move(incoming_.front());
            incoming_.pop_front();
            auto parsed = proto::ParseRelayMessage(bytes);
            if (!parsed.message) throw std::runtime_error("relay sent garbage: " + parsed.error);
            if (std::holds_alternative<proto::Pong>(*parsed.message)) continue;
            return parsed.message;
        }
        if (closed_ || changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
            // A message may slip in just as the wait times out, so a filled queue gets one more
            // pass.
            if (incoming_.empty()) return std::nullopt;
        }
    }
}

bool RawRoomClient::Sync(Duration timeout) {
    // The relay answers a connection's messages in order, so our Pong comes
    // after the effects of everything sent before it.
    constexpr std::uint64_t kMarker = 0x5359'4E43'5359'4E43ull;
    Send(proto::Ping{kMarker});
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex_);
    // Everything but the marker's Pong goes back to the front in its old order. With A, Pong, B
    // queued, the next reader finds A, B.
    std::deque<std::string> kept;
    bool found = false;
    while (!found) {
        while (!incoming_.empty() && !found) {
            std::string bytes = std::move(incoming_.front());
            incoming_.pop_front();
            auto parsed = proto::ParseRelayMessage(bytes);
            const auto* pong =
                parsed.message ? std::get_if<proto::Pong>(&*parsed.message) : nullptr;
            if (pong && pong->stamp == kMarker)
                found = true;
            else
                kept.push_back(std::move(bytes));
        }
        if (found || closed_ || changed_.wait_until(lock, deadline) == std::cv_status::timeout)
            break;
    }
    incoming_.insert(incoming_.begin(), kept.begin(), kept.end());
    return found;
}

std::optional<RawRoomClient::Closed> RawRoomClient::WaitClosed(Duration timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [this] { return closed_.has_value(); });
    return closed_;
}

bool RawRoomClient::IsClosed() {
    std::lock_guard lock(mutex_);
    return closed_.has_value();
}

}  // namespace velmora::tests
