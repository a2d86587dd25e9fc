/*
 * Accepts TCP connections and reads one HTTP request from each, then either moves the socket into
 * the relay or answers 404 and shuts it down. AcceptNext keeps a single accept pending and arms
 * the next from its handler until Stop closes the acceptor. Each socket gets a strand of its own,
 * on which its timer, read and reply handlers run. An UpgradeReader has no owner but the shared
 * pointers in its pending handlers, so it goes away when the last of them has run.
 */
#include "server/rooms/relay_listener.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <memory>

namespace velmora::server::rooms {

namespace http = boost::beast::http;
using boost::asio::ip::tcp;

namespace {

// One connection until its upgrade request is read: bounded in size and time.
struct UpgradeReader : std::enable_shared_from_this<UpgradeReader> {
    UpgradeReader(tcp::socket s, RoomRelay& r)
        : socket(std::move(s)), timer(socket.get_executor()), relay(r) {}
    void Start() {
        // A request that carries a body fails the read, and the connection is then dropped without
        // a reply.
        parser.body_limit(0);
        parser.header_limit(8 * 1024);
        timer.expires_after(std::chrono::seconds(10));
        // Expiry closes the socket, which ends the pending read with an error, so Route is not
        // reached. A cancelled wait comes back with an error and must leave the socket alone,
        // since Route may have moved it away.
        timer.async_wait([self = shared_from_this()](boost::system::error_code error) {
            if (!error) self->socket.close(error);
        });
        http::async_read(socket, buffer, parser,
                         [self = shared_from_this()](boost::system::error_code error, std::size_t) {
                             self->timer.cancel();
                             if (!error) self->Route();
                         });
    }
    void Route() {
        auto request = parser.release();
        // The target must match exactly, so "/rooms?x=1" gets the 404. Bytes read past the request
        // go along, or frames the client sent early would be lost.
        if (request.target() == "/rooms" && boost::beast::websocket::is_upgrade(request))
            return relay.Accept(std::move(socket), std::move(request),
                                boost::beast::buffers_to_string(buffer.data()));
        auto reply = std::make_shared<http::response<http::string_body>>(http::status::not_found,
                                                                         request.version());
        reply->set(http::field::content_type, "text/plain");
        reply->body() = "only WebSocket upgrades on /rooms are served here\n";
        reply->keep_alive(false);
        reply->prepare_payload();
        // async_write only refers to the reply; the handler's shared copy keeps it alive until the
        // write ends.
        http::async_write(
            socket, *reply,
            [self = shared_from_this(), reply](boost::system::error_code, std::size_t) {
                boost::system::error_code ignored;
                self->socket.shutdown(tcp::socket::shutdown_both, ignored);
            });
    }
    tcp::socket socket;
    boost::asio::steady_timer timer;
    RoomRelay& relay;
    boost::beast::flat_buffer buffer;
    http::request_parser<http::string_body> parser;
};

}  // namespace

RelayListener::RelayListener(boost::asio::io_context& io, RoomRelay& relay,
                             const tcp::endpoint& endpoint)
    : io_(io), relay_(relay), acceptor_(io, endpoint) {
    port_ = acceptor_.local_endpoint().port();
    AcceptNext();
}

void RelayListener::Stop() {
    // This handler and the pending accept hold a plain this, so the listener must outlive both.
    boost::asio::post(acceptor_.get_executor(), [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
    });
}

void RelayListener::AcceptNext() {
    acceptor_.async_accept(
        boost::asio::make_strand(io_), [this](boost::system::error_code error, tcp::socket socket) {
            // The is_open test catches an accept that succeeded just before the close. Other
            // errors cost only that one connection, and accepting goes on.
            if (error == boost::asio::error::operation_aborted || !acceptor_.is_open()) return;
            if (!error) std::make_shared<UpgradeReader>(std::move(socket), relay_)->Start();
            AcceptNext();
        });
}

}  // namespace velmora::server::rooms
