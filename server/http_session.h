#pragma once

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
// read past the request (frames the client sent along with it).
using UpgradeHandler =
    std::function<void(boost::asio::ip::tcp::socket, HttpRequest, std::string received)>;

// One HTTP/1.1 connection: bounded headers and body, an idle timeout,
// keep-alive, one request at a time.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    HttpSession(SessionSocket socket, const ServerLimits& limits, RequestRouter& router,
                ConnectionRegistry& registry, UpgradeHandler upgrade);
    ~HttpSession();

    void Start();

  private:
    void Read();
    void OnRead(boost::beast::error_code error);
    void Write(HttpResponse response);
    void OnWrite(boost::beast::error_code error, bool keepAlive);
    void WatchIdle(std::chrono::steady_clock::duration wait);
    void RequestClose();
    void Shut();

    SessionStream stream_;
    boost::asio::basic_waitable_timer<std::chrono::steady_clock,
                                      boost::asio::wait_traits<std::chrono::steady_clock>,
                                      SessionExecutor>
        idle_;
    boost::beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    const ServerLimits& limits_;
    RequestRouter& router_;
    ConnectionRegistry& registry_;
    UpgradeHandler upgrade_;
    std::string client_;  // the peer's address
    std::uint64_t ticket_ = 0;
    bool busy_ = false;       // a request is being answered
    bool preparing_ = false;  // ... and its reply is not written yet
    bool closing_ = false;
    unsigned requestVersion_ = 11;
    bool requestKeepAlive_ = true;
    std::chrono::steady_clock::time_point lastActivity_;
};

}  // namespace velmora::server
