#pragma once
// A real relay on 127.0.0.1 with its own listener and threads, as the
// server runs it.
#include <boost/asio/io_context.hpp>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>  // before Asio under C++20 (Boost 1.74)
#include <vector>

#include "server/rooms/relay_listener.h"
#include "server/rooms/room_relay.h"

namespace velmora::tests {

class RelayHarness {
  public:
    explicit RelayHarness(server::rooms::RelayLimits limits = {}, int threads = 2);
    ~RelayHarness();

    std::uint16_t Port() const { return listener_->Port(); }
    server::rooms::RoomRelay& Relay() { return *relay_; }

  private:
    boost::asio::io_context io_;
    std::unique_ptr<server::rooms::RoomRelay> relay_;
    std::unique_ptr<server::rooms::RelayListener> listener_;
    std::vector<std::thread> threads_;
};

}  // namespace velmora::tests
