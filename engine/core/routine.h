#pragma once
// Resumable routines on C++20 coroutines.
//
//   Routine Poll() {
//       co_await WaitForSeconds(0.1f);          // scaled game time
//       co_await NextFrame();
//       co_await WaitUntil([&] { return ready; });
//       co_await WaitDone(request);              // anything with IsDone()
//   }
//   StartRoutine(Poll());
//
// A routine runs synchronously up to its first wait when started, then is
// resumed by the scheduler in the timer pass of each frame once its wait is
// over. Stopping a routine (its component deactivated or destroyed,
// StopRoutine) destroys its frame without resuming it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace velmora::engine {

class Component;

struct RoutineState {
    // Null when the routine is not waiting on a condition.
    std::function<bool()> condition;
    double resumeAtScaled = -1;     // game time at which a timed wait ends
    double resumeAtUnscaled = -1;   // unscaled time at which a real-time wait ends
    uint64_t resumeAfterFrame = 0;  // frame counter after which a frame wait ends
    bool done = false;
};

class Routine {
  public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            state->done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { state->done = true; }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    RoutineState& State() { return *handle_.promise().state; }
    std::shared_ptr<RoutineState> SharedState() const { return handle_.promise().state; }
    void Resume() {
        if (handle_ && !handle_.done()) handle_.resume();
    }

  private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

// What StartRoutine returns: tells whether the routine has finished and
// lets its owner stop it.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsDone() const { return !state_ || state_->done; }
    const RoutineState* state() const { return state_.get(); }

  private:
    std::shared_ptr<RoutineState> state_;
};

namespace detail {
double ScaledNow();
double UnscaledNow();
uint64_t FrameNow();

template <class Setup>
struct WaitAwaiter {
    Setup setup;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        setup(*h.promise().state);
    }
    void await_resume() const noexcept {}
};
template <class Setup>
WaitAwaiter<Setup> MakeWait(Setup s) {
    return WaitAwaiter<Setup>{std::move(s)};
}
}  // namespace detail

// Waits the given scaled seconds (frozen while the time scale is 0).
inline auto WaitForSeconds(float seconds) {
    return detail::MakeWait(
        [seconds](RoutineState& s) { s.resumeAtScaled = detail::ScaledNow() + seconds; });
}
// Waits real seconds, whatever the time scale.
inline auto WaitForSecondsRealtime(float seconds) {
    return detail::MakeWait(
        [seconds](RoutineState& s) { s.resumeAtUnscaled = detail::UnscaledNow() + seconds; });
}
// Resumes in the next frame's timer pass.
inline auto NextFrame() {
    return detail::MakeWait([](RoutineState& s) { s.resumeAfterFrame = detail::FrameNow(); });
}
// Resumes in the first timer pass in which the predicate holds.
inline auto WaitUntil(std::function<bool()> predicate) {
    return detail::MakeWait(
        [p = std::move(predicate)](RoutineState& s) mutable { s.condition = std::move(p); });
}
// Resumes once the object (a web request, a routine handle, ...) reports done.
template <class T>
auto WaitDone(std::shared_ptr<T> pending) {
    return WaitUntil([pending] { return !pending || pending->IsDone(); });
}
inline auto WaitDone(RoutineHandle handle) {
    return WaitUntil([handle] { return handle.IsDone(); });
}

}  // namespace velmora::engine
