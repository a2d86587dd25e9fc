#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace velmora::server {

// Drawn pictures kept by key (a user id), least recently used dropped first
// once they take more than maxBytes. Drawing a picture costs far more than
// serving it, and boards ask for the same few again and again. Thread-safe.
class PictureCache {
  public:
    using Png = std::shared_ptr<const std::string>;

    explicit PictureCache(std::size_t maxBytes) : maxBytes_(maxBytes) {}

    // The kept picture, or nullptr.
    Png Find(const std::string& key);
    void Put(const std::string& key, Png picture);

  private:
    struct Entry {
        std::string key;
        Png picture;
    };
    const std::size_t maxBytes_;
    std::mutex mutex_;
    std::list<Entry> recent_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> entries_;
    std::size_t bytes_ = 0;
};

}  // namespace velmora::server
