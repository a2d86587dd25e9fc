#include "server/http_session.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

namespace velmora::server {

namespace asio = boost::asio;
namespace beast = boost::beast;

HttpSession::HttpSession(SessionSocket socket, const ServerLimits& limits, RequestRouter& router,
                         ConnectionRegistry& registry, UpgradeHandler upgrade)
    : stream_(std::move(socket)),
      idle_(stream_.get_executor()),
      limits_(limits),
      router_(router),
      registry_(registry),
      upgrade_(std::move(upgrade)) {}

HttpSession::~HttpSession() {
    if (ticket_) registry_.Release(ticket_);
}

void HttpSession::Start() {
    beast::error_code ec;
    const auto remote = stream_.socket().remote_endpoint(ec);
    if (ec) return;
    std::weak_ptr<HttpSession> weak = weak_from_this();
    client_ = remote.address().to_string();
    ticket_ = registry_.Acquire(client_, [weak] {
        if (auto self = weak.lock()) {
            asio::post(self->stream_.get_executor(), [self] { self->RequestClose(); });
        }
    });
    if (!ticket_) {
        // Over the connection limits: a short refusal, then the door.
        busy_ = true;
        closing_ = true;
        asio::dispatch(stream_.get_executor(), [self = shared_from_this()] {
            self->Write(
                TextResponse(http::status::service_unavailable, "Error: too many connections"));
        });
        return;
    }
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] {
        // One idle timer for the life of the connection, not one per
        // operation: arming and cancelling timers on every request is what a
        // busy server would otherwise spend its time on.
        self->lastActivity_ = std::chrono::steady_clock::now();
        self->WatchIdle(std::chrono::seconds(self->limits_.idleSeconds));
        self->Read();
    });
}

void HttpSession::Read() {
    if (closing_) return Shut();
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(limits_.maxHeaderBytes));
    parser_->body_limit(limits_.maxBodyBytes);
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
}

void HttpSession::OnRead(beast::error_code ec) {
    if (ec == http::error::body_limit || ec == http::error::header_limit) {
        closing_ = true;
        busy_ = true;
        return Write(TextResponse(http::status::payload_too_large, "Error: request too large"));
    }
    if (ec) return Shut();
    lastActivity_ = std::chrono::steady_clock::now();
    HttpRequest request = parser_->release();
    if (beast::websocket::is_upgrade(request)) {
        if (request.target() == "/rooms" && upgrade_) {
            idle_.cancel();
            // The relay owns the connection from here; this session ends.
            upgrade_(asio::ip::tcp::socket(stream_.release_socket()), std::move(request),
                     beast::buffers_to_string(buffer_.data()));
            return;
        }
        closing_ = true;
        busy_ = true;
        return Write(TextResponse(http::status::not_found, "Error: no such socket"));
    }
    requestVersion_ = request.version();
    requestKeepAlive_ = request.keep_alive();
    busy_ = true;
    preparing_ = true;
    const bool head = request.method() == http::verb::head;
    router_.Handle(request, client_, [self = shared_from_this(), head](HttpResponse response) {
        if (head) response.body().clear();
        asio::dispatch(
            self->stream_.get_executor(),
            [self, response = std::move(response)]() mutable { self->Write(std::move(response)); });
    });
}

void HttpSession::Write(HttpResponse response) {
    preparing_ = false;
    response.version(requestVersion_);
    const bool keepAlive = requestKeepAlive_ && !closing_;
    response.keep_alive(keepAlive);
    auto shared = std::make_shared<HttpResponse>(std::move(response));
    lastActivity_ = std::chrono::steady_clock::now();
    http::async_write(stream_, *shared,
                      [self = shared_from_this(), shared, keepAlive](
                          beast::error_code ec, std::size_t) { self->OnWrite(ec, keepAlive); });
}

void HttpSession::OnWrite(beast::error_code ec, bool keepAlive) {
    busy_ = false;
    if (ec || !keepAlive) return Shut();
    Read();
}

void HttpSession::WatchIdle(std::chrono::steady_clock::duration wait) {
    idle_.expires_after(wait);
    idle_.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (ec || !self->stream_.socket().is_open()) return;
        const auto limit = std::chrono::seconds(self->limits_.idleSeconds);
        const auto idle = std::chrono::steady_clock::now() - self->lastActivity_;
        // A reply still being made (an upload waiting for its commit) keeps
        // the connection; a reply the client does not read does not.
        if (idle >= limit && !self->preparing_) return self->Shut();
        self->WatchIdle(idle >= limit ? limit : limit - idle);
    });
}

void HttpSession::RequestClose() {
    closing_ = true;
    // An idle connection closes now; a busy one after its reply is written.
    if (!busy_) Shut();
}

void HttpSession::Shut() {
    beast::error_code ec;
    idle_.cancel();
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ec);
    stream_.socket().close(ec);
}

}  // namespace velmora::server
