#pragma once

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <utility>  // before Asio under C++20 (Boost 1.74)

#include "server/connection_budget.h"
#include "server/connection_registry.h"
#include "server/http_types.h"
#include "server/request_router.h"
#include "server/server_config.h"

namespace velmora::server {

// A concrete executor type: the type-erased default costs measurably on
// every operation of a busy connection.
using SessionExecutor = boost::asio::strand<boost::asio::io_context::executor_type>;
using SessionSocket = boost::asio::basic_stream_socket<boost::asio::ip::tcp, SessionExecutor>;
using SessionStream = boost::beast::basic_stream<boost::asio::ip::tcp, SessionExecutor,
                                                 boost::beast::unlimited_rate_policy>;

// Hands a WebSocket upgrade on /rooms over to the room relay, with what was
// read past the request (frames the client sent along with it) and the
// connection's share of the connection budget.
using UpgradeHandler = std::function<void(boost::asio::ip::tcp::socket, HttpRequest,
                                          std::string received, ConnectionSlot)>;

// One HTTP/1.1 connection: bounded headers, trailers and body, an idle
// timeout, keep-alive, one request at a time. A request the stream cannot
// carry on after (malformed, too large, a transfer coding other than
// chunked) is answered and the connection closed.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    HttpSession(SessionSocket socket, const ServerLimits& limits, RequestRouter& router,
                ConnectionRegistry& registry, UpgradeHandler upgrade);
    ~HttpSession();

    void Start();

  private:
    void Read();
    void ReadSome();
    void OnReadSome(boost::beast::error_code error);
    void OnRequest();
    // Answers and closes: the rest of the stream cannot be trusted.
    void Refuse(http::status status, std::string body);
    void Write(HttpResponse response);
    void OnWrite(boost::beast::error_code error, bool keepAlive);
    void WatchIdle(std::chrono::steady_clock::duration wait);
    void RequestClose();
    // After an error reply: stop sending, read and drop what the client
    // still sends for a moment, so that the reply is not lost to a reset.
    void Linger();
    void Drain();
    void Shut();
    void MarkIdle(bool idle);

    SessionStream stream_;
    boost::asio::basic_waitable_timer<std::chrono::steady_clock,
                                      boost::asio::wait_traits<std::chrono::steady_clock>,
                                      SessionExecutor>
        idle_;
    boost::beast::flat_buffer buffer_;
    HttpResponse reply_;  // the reply being written, and its head
    std::string head_;
    std::optional<http::request_parser<http::string_body>> parser_;
    const ServerLimits& limits_;
    RequestRouter& router_;
    ConnectionRegistry& registry_;
    UpgradeHandler upgrade_;
    std::string client_;  // the peer's address
    std::uint64_t ticket_ = 0;
    ConnectionSlot slot_;
    // When the connection started waiting for its next request (0 while a
    // request is read or answered); the registry reads it to find idle ones.
    std::atomic<std::int64_t> idleSince_{0};
    bool busy_ = false;       // a request is being answered
    bool preparing_ = false;  // ... and its reply is not written yet
    bool closing_ = false;
    bool lingerAfterWrite_ = false;
    bool lingering_ = false;
    bool continued_ = false;  // "100 Continue" sent for this request
    unsigned requestVersion_ = 11;
    bool requestKeepAlive_ = true;
    std::chrono::steady_clock::time_point lastActivity_;
    std::chrono::steady_clock::time_point lingerUntil_;
};

}  // namespace velmora::server
