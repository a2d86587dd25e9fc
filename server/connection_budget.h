#pragma once
// The descriptors client connections may hold, shared by the HTTP server and
// the room relay: one count for both, so that together they can never take
// the descriptors the process needs for anything else.
#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>

namespace velmora::server {

class ConnectionBudget {
    struct State {
        explicit State(std::size_t c) : capacity(c) {}
        const std::size_t capacity;
        std::atomic<std::size_t> inUse{0};
    };

  public:
    // One connection's share of the budget, given back when destroyed (or
    // moved into whoever takes the connection over).
    class Slot {
      public:
        Slot() = default;
        Slot(Slot&& other) noexcept : state_(std::move(other.state_)) {}
        Slot& operator=(Slot&& other) noexcept {
            if (this != &other) {
                Reset();
                state_ = std::move(other.state_);
            }
            return *this;
        }
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot() { Reset(); }
        explicit operator bool() const { return state_ != nullptr; }
        void Reset() {
            if (state_) state_->inUse.fetch_sub(1, std::memory_order_acq_rel);
            state_.reset();
        }

      private:
        friend class ConnectionBudget;
        explicit Slot(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    explicit ConnectionBudget(std::size_t capacity) : state_(std::make_shared<State>(capacity)) {}

    // A slot, or an empty one when `extra` slots beyond the capacity are in
    // use too (extra > 0 only for a newcomer admitted while an idle
    // connection is being closed for it).
    Slot Take(std::size_t extra = 0) const {
        const std::size_t before = state_->inUse.fetch_add(1, std::memory_order_acq_rel);
        if (before >= state_->capacity + extra) {
            state_->inUse.fetch_sub(1, std::memory_order_acq_rel);
            return {};
        }
        return Slot(state_);
    }
    std::size_t InUse() const { return state_->inUse.load(std::memory_order_acquire); }
    std::size_t Capacity() const { return state_->capacity; }
    bool Full() const { return InUse() >= Capacity(); }

  private:
    std::shared_ptr<State> state_;
};

using ConnectionSlot = ConnectionBudget::Slot;

}  // namespace velmora::server
