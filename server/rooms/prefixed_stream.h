#pragma once
// A TCP stream that first hands out bytes read before the relay took the
// connection over: a client may send its first WebSocket frames in the same
// packet as the upgrade request, and the HTTP reader has them by then.
#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/teardown.hpp>
#include <string>
#include <utility>  // before Asio under C++20 (Boost 1.74)

namespace velmora::server::rooms {

class PrefixedStream {
  public:
    using executor_type = boost::beast::tcp_stream::executor_type;

    PrefixedStream(boost::beast::tcp_stream next, std::string prefix)
        : next_(std::move(next)), prefix_(std::move(prefix)) {}

    executor_type get_executor() noexcept { return next_.get_executor(); }
    boost::beast::tcp_stream& next_layer() noexcept { return next_; }

    template <class MutableBuffers, class ReadHandler>
    void async_read_some(const MutableBuffers& buffers, ReadHandler&& handler) {
        if (read_ == prefix_.size()) {
            return next_.async_read_some(buffers, std::forward<ReadHandler>(handler));
        }
        const std::size_t n = boost::asio::buffer_copy(
            buffers, boost::asio::buffer(prefix_.data() + read_, prefix_.size() - read_));
        read_ += n;
        // Never complete inside the call, as a socket would not.
        boost::asio::post(get_executor(),
                          boost::beast::bind_front_handler(std::forward<ReadHandler>(handler),
                                                           boost::beast::error_code{}, n));
    }

    template <class ConstBuffers, class WriteHandler>
    void async_write_some(const ConstBuffers& buffers, WriteHandler&& handler) {
        next_.async_write_some(buffers, std::forward<WriteHandler>(handler));
    }

  private:
    boost::beast::tcp_stream next_;
    std::string prefix_;
    std::size_t read_ = 0;
};

// Closing the WebSocket closes the TCP stream beneath.
inline void teardown(boost::beast::role_type role, PrefixedStream& stream,
                     boost::beast::error_code& error) {
    using boost::beast::websocket::teardown;
    teardown(role, stream.next_layer(), error);
}

template <class TeardownHandler>
void async_teardown(boost::beast::role_type role, PrefixedStream& stream,
                    TeardownHandler&& handler) {
    using boost::beast::websocket::async_teardown;
    async_teardown(role, stream.next_layer(), std::forward<TeardownHandler>(handler));
}

}  // namespace velmora::server::rooms
