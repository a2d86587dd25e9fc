#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace velmora::server {

// Counts open HTTP connections per client address and in total, and keeps
// a way to ask each to close on shutdown.
class ConnectionRegistry {
  public:
    ConnectionRegistry(std::size_t maxTotal, std::size_t maxPerAddress)
        : maxTotal_(maxTotal), maxPerAddress_(maxPerAddress) {}

    // A ticket when the address may open one more connection, else 0.
    std::uint64_t Acquire(const std::string& address, std::function<void()> close);
    void Release(std::uint64_t ticket);
    // Asks every connection to close once its current reply is written.
    void CloseAll();
    std::size_t Count() const;

  private:
    struct Entry {
        std::string address;
        std::function<void()> close;
    };
    const std::size_t maxTotal_;
    const std::size_t maxPerAddress_;
    mutable std::mutex mutex_;
    std::uint64_t nextTicket_ = 1;
    std::map<std::uint64_t, Entry> open_;
    std::map<std::string, std::size_t> perAddress_;
};

}  // namespace velmora::server
