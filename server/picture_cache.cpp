/*
 * Pairs a list in order of use with a map of iterators into it, both changed under one mutex, so
 * that neither a lookup nor an eviction has to search the list.
 */
#include "server/picture_cache.h"

namespace velmora::server {

PictureCache::Png PictureCache::Find(const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    // Splicing moves the node and leaves the iterator in entries_ valid.
    recent_.splice(recent_.begin(), recent_, found->second);
    return found->second->picture;
}

void PictureCache::Put(const std::string& key, Png picture) {
    if (!picture || picture->size() > maxBytes_) return;
    std::lock_guard lock(mutex_);
    if (const auto found = entries_.find(key); found != entries_.end()) {
        bytes_ -= found->second->picture->size();
        recent_.erase(found->second);
        entries_.erase(found);
    }
    bytes_ += picture->size();
    recent_.push_front({key, std::move(picture)});
    entries_[key] = recent_.begin();
    // Stops before the new front entry, which fits by itself.
    while (bytes_ > maxBytes_) {
        bytes_ -= recent_.back().picture->size();
        entries_.erase(recent_.back().key);
        recent_.pop_back();
    }
}

}  // namespace velmora::server
