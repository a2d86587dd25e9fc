#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "protocol/score_upload.h"

namespace velmora::server {

// The upload ids of recent uploads, so that an upload sent again after its
// reply was lost is answered as the first one was, without being applied
// twice. Bounded: at most `capacity` ids (the oldest go first), each for at
// most `lifetime`; ids of uploads still waiting for their commit stay until
// it ends, which the upload queue bounds.
class RecentUploads {
  public:
    enum class Outcome { committed, failed, notQueued };
    using Waiter = std::function<void(Outcome)>;
    // Table, player and upload id, digested (SHA-256, first 128 bits).
    using Key = std::array<std::uint8_t, 16>;

    RecentUploads(std::size_t capacity, std::chrono::seconds lifetime);

    static Key KeyOf(const protocol::ScoreUpload& upload);

    enum class Claim {
        fresh,      // first seen: apply it, then Settle
        committed,  // applied already: answer "Done"
        waiting,    // the first copy is still being applied: `waiter` hears how it ends
        refused,    // too many copies waiting already
    };
    Claim Begin(const Key& key, Waiter& waiter);
    // How the fresh copy ended; a failed or refused one is forgotten, so a
    // retry applies it then. Calls the waiters.
    void Settle(const Key& key, Outcome outcome);

    std::size_t Size() const;

  private:
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept;
    };
    struct Entry {
        bool pending = true;
        bool expired = false;  // out of the order of arrivals while pending
        std::uint64_t serial = 0;
        std::vector<Waiter> waiters;
    };
    struct Arrival {
        Key key;
        std::uint64_t serial;
        std::chrono::steady_clock::time_point at;
    };
    // Expects mutex_ held.
    void Expire(std::chrono::steady_clock::time_point now);

    const std::size_t capacity_;
    const std::chrono::seconds lifetime_;
    mutable std::mutex mutex_;
    std::uint64_t nextSerial_ = 1;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::deque<Arrival> arrivals_;  // oldest first
};

}  // namespace velmora::server
