/*
 * Runs one WebSocket client: each message read is checked, parsed and given to RelayCore::Handle,
 * and the next read starts only after that returns. Outgoing messages come in through Send from
 * any thread, hop to the strand and wait in queue_, with one write under way at a time. The queue
 * and the plain flags have no lock and may be touched only on the strand. A connection ends
 * through Fail, when this side gives a reason, or through Gone, when the transport has ended; both
 * set closing_ and detach it from the core.
 */
#include "server/rooms/room_connection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/websocket/stream_base.hpp>
#include <chrono>

#include "protocol/rooms/room_codec.h"
#include "server/rooms/relay_core.h"

namespace velmora::server::rooms {
namespace {

namespace websocket = boost::beast::websocket;

// Steady time, so a change of the system clock neither expires connections nor keeps them alive.
std::int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// RFC 6455 leaves 123 bytes for the reason of a close frame.
std::string FitReason(std::string reason) {
    // A control frame's payload is at most 125 bytes, and the close code takes two of them.
    if (reason.size() > 123) reason.resize(123);
    return reason;
}

}  // namespace

// Members are set up in the order they are declared: membership comes before core_ and so reads
// the core parameter before it is moved from, while limits_ refers into the core that core_ keeps
// alive. With 30 room entries a minute the bucket refills at 0.5 a second and holds 30.
RoomConnection::RoomConnection(boost::asio::ip::tcp::socket socket, std::string received,
                               std::shared_ptr<RelayCore> core, std::uint32_t actor,
                               std::string address)
    : membership{{},
                 nullptr,
                 {},
                 RateBucket(core->Limits().roomEntriesPerMinute / 60.0,
                            core->Limits().roomEntriesPerMinute)},
      ws_(boost::beast::tcp_stream(std::move(socket)), std::move(received)),
      core_(std::move(core)),
      limits_(core_->Limits()),
      actor_(actor),
      address_(std::move(address)),
      messages_(limits_.messagesPerSecond, limits_.messageBurst),
      lastMessage_(NowMillis()),
      createdAt_(NowMillis()) {}

void RoomConnection::Start(boost::beast::http::request<boost::beast::http::string_body> upgrade,
                           std::string refusal) {
    upgrade_ = std::move(upgrade);
    // Our own sweep bounds idle time (and says why); Beast's timer bounds the
    // opening and closing handshakes against peers that never answer.
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = limits_.closeTimeout;
    timeout.idle_timeout = websocket::stream_base::none();
    timeout.keep_alive_pings = false;
    ws_.set_option(timeout);
    ws_.read_message_max(limits_.maxMessageBytes);
    ws_.binary(true);
    // The stream stores this callback and the connection owns the stream, so a shared pointer here
    // would form a cycle and the connection would never be freed.
    ws_.control_callback(
        [weak = weak_from_this()](websocket::frame_type kind, boost::beast::string_view) {
            if (kind != websocket::frame_type::ping) return;
            if (auto self = weak.lock()) self->OnPing();
        });
    boost::asio::dispatch(
        ws_.get_executor(), [self = shared_from_this(), refusal = std::move(refusal)]() mutable {
            self->ws_.async_accept(self->upgrade_, [self, refusal = std::move(refusal)](
                                                       boost::beast::error_code error) mutable {
                self->OnAccept(error, std::move(refusal));
            });
        });
}

void RoomConnection::OnAccept(boost::beast::error_code error, std::string refusal) {
    upgrade_ = {};
    // closing_ is already set when Close came during the handshake; Fail has then closed the
    // socket and detached, so Detach has to accept a second call.
    if (error || closing_) return Gone();
    accepted_ = true;
    // A refusal waits for the handshake to finish because a close reason can only travel over an
    // open WebSocket.
    if (!refusal.empty()) return Fail(CloseCode::try_again_later, std::move(refusal));
    // Enqueue holds messages back until accepted_ is set, so the first write for them has to start
    // here.
    if (!queue_.empty()) WriteNext();
    ReadNext();
}

void RoomConnection::ReadNext() {
    ws_.async_read(buffer_,
                   boost::beast::bind_front_handler(&RoomConnection::OnRead, shared_from_this()));
}

void RoomConnection::OnRead(boost::beast::error_code error, std::size_t) {
    if (error) return Gone();
    if (closing_) return;
    lastMessage_ = NowMillis();
    if (!ws_.got_binary()) return Fail(CloseCode::policy_error, "text frames are not accepted");
    // The allowance is taken before parsing, so a message above the rate costs no parse.
    if (!messages_.Take()) return Fail(CloseCode::policy_error, "too many messages");
    const auto data = buffer_.cdata();
    auto parsed = protocol::rooms::ParseClientMessage(
        std::string_view(static_cast<const char*>(data.data()), data.size()));
    // async_read appends to the buffer; without this the next message would be parsed with this
    // one still in front.
    buffer_.consume(buffer_.size());
    if (!parsed.message) return Fail(CloseCode::policy_error, "bad message: " + parsed.error);
    std::string violation = core_->Handle(shared_from_this(), *parsed.message);
    if (!violation.empty()) return Fail(CloseCode::policy_error, std::move(violation));
    if (!closing_) ReadNext();
}

void RoomConnection::OnPing() {
    // Pings draw on the same bucket as messages but leave lastMessage_ alone, so they do not put
    // off the idle timeout. pingRefused_ keeps further pings from posting a second Fail.
    if (closing_ || pingRefused_ || messages_.Take()) return;
    // Not from inside the read that is answering the ping.
    pingRefused_ = true;
    boost::asio::post(ws_.get_executor(), [self = shared_from_this()] {
        self->Fail(CloseCode::policy_error, "too many messages");
    });
}

void RoomConnection::Send(Buffer message) {
    boost::asio::post(ws_.get_executor(),
                      [self = shared_from_this(), message = std::move(message)]() mutable {
                          self->Enqueue(std::move(message));
                      });
}

void RoomConnection::Enqueue(Buffer message) {
    if (closing_) return;
    // The message being written still counts, as OnWrite subtracts it only when done. With the
    // default 1,048,576 bytes, 1,000,000 queued and a new message of 60,000 make 1,060,000, and
    // the client is dropped.
    if (queuedBytes_ + message->size() > limits_.maxQueuedBytesPerConnection)
        return Fail(CloseCode::policy_error, "not reading fast enough");
    queuedBytes_ += message->size();
    queue_.push_back(std::move(message));
    if (accepted_ && !writing_) WriteNext();
}

// The stream allows one write at a time, which writing_ ensures. The front entry stays in the
// queue until OnWrite because the write refers to its bytes.
void RoomConnection::WriteNext() {
    writing_ = true;
    ws_.async_write(boost::asio::buffer(*queue_.front()),
                    boost::beast::bind_front_handler(&RoomConnection::OnWrite, shared_from_this()));
}

void RoomConnection::OnWrite(boost::beast::error_code error, std::size_t) {
    writing_ = false;
    queuedBytes_ -= queue_.front()->size();
    queue_.pop_front();
    if (error) return Gone();
    if (!closing_ && !queue_.empty()) WriteNext();
}

// Messages still waiting when Fail runs are discarded, so one sent just before Close may not
// arrive.
void RoomConnection::Close(CloseCode code, std::string reason) {
    boost::asio::post(ws_.get_executor(),
                      [self = shared_from_this(), code, reason = std::move(reason)]() mutable {
                          self->Fail(code, std::move(reason));
                      });
}

// The first call decides the reason and later ones do nothing. closing_ is set before Detach, so
// nothing more is queued or handled from then on.
void RoomConnection::Fail(CloseCode code, std::string reason) {
    if (closing_) return;
    closing_ = true;
    // The buffer being written must outlive the write; the rest is never sent.
    while (queue_.size() > (writing_ ? 1u : 0u)) {
        queuedBytes_ -= queue_.back()->size();
        queue_.pop_back();
    }
    core_->Detach(shared_from_this());
    if (!accepted_) {
        // Still in the opening handshake: there is no WebSocket to close yet.
        boost::beast::error_code ignored;
        boost::beast::get_lowest_layer(ws_).socket().close(ignored);
        return;
    }
    // closeTimeout, set in Start, bounds the wait for the peer's answer; the TCP socket is closed
    // whether or not the closing handshake succeeded.
    ws_.async_close(websocket::close_reason(code, FitReason(std::move(reason))),
                    [self = shared_from_this()](boost::beast::error_code) {
                        boost::beast::error_code ignored;
                        boost::beast::get_lowest_layer(self->ws_).socket().shutdown(
                            boost::asio::ip::tcp::socket::shutdown_both, ignored);
                        boost::beast::get_lowest_layer(self->ws_).socket().close(ignored);
                    });
}

// Sends no close frame. The socket closes with the object, once the last shared pointer to it is
// dropped.
void RoomConnection::Gone() {
    closing_ = true;
    core_->Detach(shared_from_this());
}

std::int64_t RoomConnection::IdleMillis() const { return NowMillis() - lastMessage_; }
std::int64_t RoomConnection::AgeMillis() const { return NowMillis() - createdAt_; }

}  // namespace velmora::server::rooms
