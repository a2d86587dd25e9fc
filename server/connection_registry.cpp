#include "server/connection_registry.h"

#include <vector>

namespace velmora::server {

std::uint64_t ConnectionRegistry::Acquire(const std::string& address, std::function<void()> close) {
    std::lock_guard lock(mutex_);
    std::size_t& count = perAddress_[address];
    if (open_.size() >= maxTotal_ || count >= maxPerAddress_) {
        if (count == 0) perAddress_.erase(address);
        return 0;
    }
    ++count;
    const std::uint64_t ticket = nextTicket_++;
    open_.emplace(ticket, Entry{address, std::move(close)});
    return ticket;
}

void ConnectionRegistry::Release(std::uint64_t ticket) {
    std::lock_guard lock(mutex_);
    const auto found = open_.find(ticket);
    if (found == open_.end()) return;
    const auto count = perAddress_.find(found->second.address);
    if (count != perAddress_.end() && --count->second == 0) perAddress_.erase(count);
    open_.erase(found);
}

void ConnectionRegistry::CloseAll() {
    std::vector<std::function<void()>> closers;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [ticket, entry] : open_) closers.push_back(entry.close);
    }
    for (const auto& close : closers) close();
}

std::size_t ConnectionRegistry::Count() const {
    std::lock_guard lock(mutex_);
    return open_.size();
}

}  // namespace velmora::server
