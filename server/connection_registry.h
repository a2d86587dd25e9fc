#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "server/connection_budget.h"

namespace velmora::server {

// The open HTTP connections: their share of the connection budget (which
// the room relay draws on too), a cap per client address, whether each is
// idle, and a way to ask each to close (to make room, or on shutdown).
class ConnectionRegistry {
  public:
    // Milliseconds on the steady clock; what a connection's idle clock holds
    // while it waits for a request (0 while it is busy with one).
    static std::int64_t NowMillis() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // shedAfter: at the cap, a connection idle this long may be closed to
    // let a newcomer in (the newcomer is admitted at once: its slot is one of
    // `overshoot` beyond the budget until the idle one is gone).
    ConnectionRegistry(ConnectionBudget& budget, std::size_t maxPerAddress,
                       std::chrono::milliseconds shedAfter, std::size_t overshoot);

    struct Admission {
        std::uint64_t ticket = 0;  // 0: refused
        ConnectionSlot slot;
    };
    // Admits one more connection from `address`, unless the address is at its
    // cap, the budget is spent and nothing idle can make room, or the server
    // is stopping. `idleSince` must stay valid until Release.
    Admission Acquire(const std::string& address, const std::atomic<std::int64_t>* idleSince,
                      std::function<void()> close);
    void Release(std::uint64_t ticket);
    // Asks the connection idle longest (at least minIdle) to close; false
    // when none is.
    bool ShedIdle(std::chrono::milliseconds minIdle);
    // Asks every connection to close once its current reply is written and
    // refuses new ones from now on.
    void CloseAll();
    std::size_t Count() const;

  private:
    struct Entry {
        std::string address;
        const std::atomic<std::int64_t>* idleSince;
        std::function<void()> close;
        bool shed = false;
    };
    // Expect mutex_ held.
    std::function<void()> PickIdle(std::int64_t now, std::chrono::milliseconds minIdle);

    ConnectionBudget& budget_;
    const std::size_t maxPerAddress_;
    const std::chrono::milliseconds shedAfter_;
    const std::size_t overshoot_;
    mutable std::mutex mutex_;
    bool stopping_ = false;
    std::uint64_t nextTicket_ = 1;
    std::map<std::uint64_t, Entry> open_;
    std::map<std::string, std::size_t> perAddress_;
    // The longest idle connections of the last scan, oldest last, so that a
    // flood of newcomers at the cap does not scan every connection each time.
    std::vector<std::pair<std::int64_t, std::uint64_t>> candidates_;
    std::int64_t lastScan_ = 0;
};

}  // namespace velmora::server
