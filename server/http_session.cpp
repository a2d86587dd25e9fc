#include "server/http_session.h"

#include <array>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "server/response_head.h"

namespace velmora::server {

namespace asio = boost::asio;
namespace beast = boost::beast;

namespace {

// Room in the read buffer beyond one header. The parser needs a whole
// header, a whole chunk-size line or a whole trailer in the buffer at once,
// so bounding the buffer bounds each of them: Beast 1.74 applies its header
// limit to the header only, and would otherwise buffer a trailer of any size.
constexpr std::size_t kBufferSlack = 1024;
// What a lingering close reads at a time (and drops).
constexpr std::size_t kDrainBytes = 4096;

bool IsHttpError(const beast::error_code& ec) {
    return ec.category() == http::make_error_code(http::error::bad_method).category();
}

}  // namespace

HttpSession::HttpSession(SessionSocket socket, const ServerLimits& limits, RequestRouter& router,
                         ConnectionRegistry& registry, UpgradeHandler upgrade)
    : stream_(std::move(socket)),
      idle_(stream_.get_executor()),
      buffer_(limits.maxHeaderBytes + kBufferSlack),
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
    auto admission = registry_.Acquire(client_, &idleSince_, [weak] {
        if (auto self = weak.lock()) {
            asio::post(self->stream_.get_executor(), [self] { self->RequestClose(); });
        }
    });
    ticket_ = admission.ticket;
    slot_ = std::move(admission.slot);
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] {
        // One idle timer for the life of the connection, not one per
        // operation: arming and cancelling timers on every request is what a
        // busy server would otherwise spend its time on.
        self->lastActivity_ = std::chrono::steady_clock::now();
        self->WatchIdle(std::chrono::seconds(self->limits_.idleSeconds));
        // Over the connection limits (or stopping): a short refusal, then the door.
        if (!self->ticket_)
            return self->Refuse(http::status::service_unavailable, "Error: too many connections");
        self->Read();
    });
}

void HttpSession::MarkIdle(bool idle) {
    idleSince_.store(idle ? ConnectionRegistry::NowMillis() : 0, std::memory_order_relaxed);
}

void HttpSession::Read() {
    if (closing_) return Shut();
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(limits_.maxHeaderBytes));
    parser_->body_limit(limits_.maxBodyBytes);
    parser_->eager(true);
    continued_ = false;
    MarkIdle(true);
    ReadSome();
}

void HttpSession::ReadSome() {
    http::async_read_some(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnReadSome(ec); });
}

void HttpSession::OnReadSome(beast::error_code ec) {
    // Closed while the read completed (shed, or the server stopping): a
    // request that can no longer be answered must not be acted on either.
    if (!stream_.socket().is_open()) return;
    if (ec == http::error::body_limit || ec == http::error::header_limit ||
        ec == http::error::buffer_overflow) {
        return Refuse(http::status::payload_too_large, "Error: request too large");
    }
    if (ec == http::error::end_of_stream || ec == http::error::partial_message) return Shut();
    if (ec) {
        if (IsHttpError(ec)) return Refuse(http::status::bad_request, "Error: bad request");
        return Shut();
    }
    if (parser_->is_done()) return OnRequest();
    if (parser_->is_header_done() && !continued_) {
        continued_ = true;
        const auto& header = parser_->get();
        if (header.version() >= 11 && beast::iequals(header[http::field::expect], "100-continue")) {
            // The client holds its body back until told to send it.
            static constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
            asio::async_write(stream_, asio::buffer(kContinue, sizeof kContinue - 1),
                              [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                  if (ec) return self->Shut();
                                  self->ReadSome();
                              });
            return;
        }
    }
    ReadSome();
}

void HttpSession::OnRequest() {
    lastActivity_ = std::chrono::steady_clock::now();
    MarkIdle(false);
    HttpRequest request = parser_->release();
    requestVersion_ = request.version();
    // A coding other than chunked is read as no body at all, and what
    // follows would pass for the next request (smuggling behind a proxy
    // that reads it otherwise): refuse it and close.
    if (request.find(http::field::transfer_encoding) != request.end()) {
        const auto codings = request.equal_range(http::field::transfer_encoding);
        const bool one = std::next(codings.first) == codings.second;
        if (!one || !beast::iequals(codings.first->value(), "chunked")) {
            return Refuse(http::status::not_implemented, "Error: transfer coding not supported");
        }
    }
    if (beast::websocket::is_upgrade(request)) {
        if (request.target() == "/rooms" && upgrade_) {
            idle_.cancel();
            // The relay owns the connection, and its share of the budget, from here.
            registry_.Release(ticket_);
            ticket_ = 0;
            upgrade_(asio::ip::tcp::socket(stream_.release_socket()), std::move(request),
                     beast::buffers_to_string(buffer_.data()), std::move(slot_));
            return;
        }
        closing_ = true;
        busy_ = true;
        return Write(TextResponse(http::status::not_found, "Error: no such socket"));
    }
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

void HttpSession::Refuse(http::status status, std::string body) {
    MarkIdle(false);
    closing_ = true;
    busy_ = true;
    lingerAfterWrite_ = true;
    Write(TextResponse(status, std::move(body)));
}

void HttpSession::Write(HttpResponse response) {
    preparing_ = false;
    response.version(requestVersion_);
    const bool keepAlive = requestKeepAlive_ && !closing_;
    response.keep_alive(keepAlive);
    // One request at a time: the reply and its head live in the session
    // until written, and the head's buffer keeps its capacity. The body is
    // gathered from where it is rather than copied once more (the web
    // build's files are megabytes).
    reply_ = std::move(response);
    SerializeHead(reply_, head_);
    const std::array<asio::const_buffer, 2> bytes{asio::buffer(head_), asio::buffer(reply_.body())};
    lastActivity_ = std::chrono::steady_clock::now();
    asio::async_write(stream_, bytes,
                      [self = shared_from_this(), keepAlive](beast::error_code ec, std::size_t) {
                          self->OnWrite(ec, keepAlive);
                      });
}

void HttpSession::OnWrite(beast::error_code ec, bool keepAlive) {
    busy_ = false;
    reply_ = {};  // an idle connection holds no body
    if (ec) return Shut();
    if (!keepAlive) return lingerAfterWrite_ ? Linger() : Shut();
    Read();
}

void HttpSession::WatchIdle(std::chrono::steady_clock::duration wait) {
    idle_.expires_after(wait);
    idle_.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (ec || !self->stream_.socket().is_open()) return;
        const auto now = std::chrono::steady_clock::now();
        if (self->lingering_) {
            if (now >= self->lingerUntil_) return self->Shut();
            return self->WatchIdle(self->lingerUntil_ - now);
        }
        const auto limit = std::chrono::seconds(self->limits_.idleSeconds);
        const auto idle = now - self->lastActivity_;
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

void HttpSession::Linger() {
    beast::error_code ec;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ec);
    if (ec) return Shut();
    lingering_ = true;
    lingerUntil_ =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(limits_.lingerMillis);
    WatchIdle(lingerUntil_ - std::chrono::steady_clock::now());
    buffer_.clear();
    Drain();
}

void HttpSession::Drain() {
    stream_.socket().async_read_some(
        buffer_.prepare(kDrainBytes),
        [self = shared_from_this()](beast::error_code ec, std::size_t) {
            // The end of the stream: the client has its reply and has closed.
            if (ec) return self->Shut();
            self->Drain();
        });
}

void HttpSession::Shut() {
    beast::error_code ec;
    MarkIdle(false);
    idle_.cancel();
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ec);
    stream_.socket().close(ec);
}

}  // namespace velmora::server
