/*
 * Runs a relay and its listener on one io_context shared by several threads, on a free port the
 * system picks.
 */
#include "tests/rooms/relay_harness.h"

#include <chrono>

namespace velmora::tests {

RelayHarness::RelayHarness(server::rooms::RelayLimits limits, int threads)
    : relay_(std::make_unique<server::rooms::RoomRelay>(io_, std::move(limits))),
      listener_(std::make_unique<server::rooms::RelayListener>(
          io_, *relay_,
          boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0))) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { io_.run(); });
}

RelayHarness::~RelayHarness() {
    listener_->Stop();
    relay_->Shutdown();
    // Let the close frames go out, then stop whatever is still waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    io_.stop();
    // The threads are joined before the listener and relay are destroyed, so no handler runs on a
    // dead object.
    for (auto& thread : threads_) thread.join();
    listener_.reset();
    relay_.reset();
}

}  // namespace velmora::tests
