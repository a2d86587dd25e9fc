/*
 * Carries whole binary messages over one WebSocket connection as a chain of asynchronous steps:
 * resolve, connect, handshake, then a read loop beside a write queue. Pending steps hold a shared
 * pointer to the socket, so it lives until the last of them ends. done_ is the end state, set by
 * Close or Lost, and the step handlers check it because they can still arrive afterwards. Lost
 * reports a reason, while Close is silent. Nothing here locks, so calls belong on the thread that
 * runs the io_context.
 */
#include "engine/services/room_socket.h"

#include <boost/asio/connect.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/websocket/error.hpp>

namespace velmora::engine {

namespace websocket = boost::beast::websocket;

RoomSocket::RoomSocket(boost::asio::io_context& io, std::size_t maxMessageBytes, Handlers handlers)
    : resolver_(io), ws_(io), handlers_(std::move(handlers)), maxMessageBytes_(maxMessageBytes) {}

void RoomSocket::Open(const std::string& host, std::uint16_t port, const std::string& path,
                      std::chrono::milliseconds timeout) {
    host_ = host + ":" + std::to_string(port);
    path_ = path;
    timeout_ = timeout;
    resolver_.async_resolve(
        host, std::to_string(port),
        boost::beast::bind_front_handler(&RoomSocket::OnResolved, shared_from_this()));
}

void RoomSocket::OnResolved(boost::beast::error_code error,
                            boost::asio::ip::tcp::resolver::results_type results) {
    if (done_) return;
    if (error) return Lost("cannot resolve " + host_ + ": " + error.message());
    auto& tcp = boost::beast::get_lowest_layer(ws_);
    tcp.expires_after(timeout_);
    if (local_) {
        // A bound socket tries one endpoint: a range would reopen it unbound.
        const auto endpoint = results.begin()->endpoint();
        boost::beast::error_code bound;
        tcp.socket().open(endpoint.protocol(), bound);
        // Port 0 lets the system pick the local port. The socket is opened first because a closed
        // one cannot be bound.
        if (!bound) tcp.socket().bind({*local_, 0}, bound);
        if (bound) return Lost("cannot bind " + local_->to_string() + ": " + bound.message());
        tcp.async_connect(endpoint, [self = shared_from_this()](boost::beast::error_code ec) {
            self->OnConnected(ec);
        });
        return;
    }
    tcp.async_connect(results, [self = shared_from_this()](boost::beast::error_code ec,
                                                           const auto&) { self->OnConnected(ec); });
}

void RoomSocket::OnConnected(boost::beast::error_code error) {
    if (done_) return;
    if (error) return Lost("cannot reach " + host_ + ": " + error.message());
    // The connect deadline would otherwise stay armed and cut the open connection; Beast's
    // WebSocket stream runs its own timers from here on.
    boost::beast::get_lowest_layer(ws_).expires_never();
    // Calls and stream values are small and latency-bound: no Nagle delay.
    boost::system::error_code ignored;
    boost::beast::get_lowest_layer(ws_).socket().set_option(boost::asio::ip::tcp::no_delay(true),
                                                            ignored);
    // The handshake timer also bounds the closing handshake; liveness while
    // open is the client's own ping, which says why it gave up.
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = timeout_;
    timeout.idle_timeout = websocket::stream_base::none();
    timeout.keep_alive_pings = false;
    ws_.set_option(timeout);
    // A longer incoming message fails the read and ends in Lost.
    ws_.read_message_max(maxMessageBytes_);
    ws_.binary(true);
    ws_.async_handshake(
        host_, path_,
        boost::beast::bind_front_handler(&RoomSocket::OnHandshake, shared_from_this()));
}

void RoomSocket::OnHandshake(boost::beast::error_code error) {
    if (done_) return;
    if (error) return Lost("handshake with " + host_ + " failed: " + error.message());
    open_ = true;
    if (handlers_.opened) handlers_.opened();
    // The opened handler may already have called Send and so started a write; a second one must
    // not overlap it.
    if (!queue_.empty() && !writing_) WriteNext();
    ReadNext();
}

void RoomSocket::ReadNext() {
    ws_.async_read(buffer_,
                   boost::beast::bind_front_handler(&RoomSocket::OnRead, shared_from_this()));
}

void RoomSocket::OnRead(boost::beast::error_code error, std::size_t) {
    if (done_) return;
    if (error == websocket::error::closed) {
        const auto& reason = ws_.reason();
        return Lost(reason.reason.empty()
                        ? "closed by the server (code " + std::to_string(reason.code) + ")"
                        : std::string(reason.reason.c_str()));
    }
    if (error) return Lost("connection lost: " + error.message());
    const auto data = buffer_.cdata();
    const std::string_view message(static_cast<const char*>(data.data()), data.size());
    if (handlers_.message) handlers_.message(message);
    // The message view points into buffer_, so it is valid only up to here. Without this step the
    // next read would append to the old bytes.
    buffer_.consume(buffer_.size());
    if (!done_) ReadNext();
}

void RoomSocket::Send(std::string message) {
    if (done_) return;
    queue_.push_back(std::move(message));
    if (open_ && !writing_) WriteNext();
}

void RoomSocket::WriteNext() {
    // Beast allows one write at a time. The front string stays in the queue while it is sent,
    // because the buffer only points at it.
    writing_ = true;
    ws_.async_write(boost::asio::buffer(queue_.front()),
                    boost::beast::bind_front_handler(&RoomSocket::OnWrite, shared_from_this()));
}

void RoomSocket::OnWrite(boost::beast::error_code error, std::size_t) {
    writing_ = false;
    // Popped before done_ is checked, since Close leaves this entry in the queue for the write in
    // flight.
    queue_.pop_front();
    if (done_) return;
    if (error) return Lost("connection lost: " + error.message());
    if (!queue_.empty()) WriteNext();
}

void RoomSocket::Close() {
    if (done_) return;
    done_ = true;
    resolver_.cancel();
    // Before the handshake there is no WebSocket to close; closing the TCP socket ends a pending
    // step, whose handler then returns on done_.
    if (!open_) {
        boost::beast::get_lowest_layer(ws_).close();
        return;
    }
    // Keep the buffer in flight alive; drop what was never sent.
    while (queue_.size() > (writing_ ? 1u : 0u)) queue_.pop_back();
    // The TCP socket is closed whether or not the closing handshake succeeds, and the handshake
    // timeout set in OnConnected limits the wait.
    ws_.async_close(websocket::close_code::normal,
                    [self = shared_from_this()](boost::beast::error_code) {
                        boost::beast::get_lowest_layer(self->ws_).close();
                    });
}

void RoomSocket::Lost(const std::string& reason) {
    if (done_) return;
    // Set before the handler runs, so the loss is reported once even if the handler calls Close.
    done_ = true;
    boost::beast::get_lowest_layer(ws_).close();
    if (handlers_.closed) handlers_.closed(reason);
}

}  // namespace velmora::engine
