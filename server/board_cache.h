#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace velmora::server {

// Board replies kept until the next score commit. Boards are read far more
// often than they change, and a reply is the same text for every reader.
class BoardCache {
  public:
    explicit BoardCache(std::size_t maxEntries) : maxEntries_(maxEntries) {}

    // The reply for key at this generation; produce is called on a miss and
    // its reply kept unless it failed (returns nothing).
    std::shared_ptr<const std::string> Get(
        const std::string& key, std::uint64_t generation,
        const std::function<std::shared_ptr<const std::string>()>& produce);

  private:
    struct Entry {
        std::uint64_t generation;
        std::shared_ptr<const std::string> reply;
    };
    const std::size_t maxEntries_;
    std::shared_mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace velmora::server
