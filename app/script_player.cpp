/*
 * Feeds due script events into the engine at the start of a frame, strictly in file order.
 * BeginFrame takes the next event and works out when it is due; Fire carries it out and says
 * whether it is done. A click or an await that is not yet fulfilled stays next in line and is
 * tried again in the next frame, while awaitStarted_ holds the start of its wait. A failure or a
 * quit stops play for good.
 */
#include "app/script_player.h"

#include <charconv>
#include <cmath>

#include "app/screen_lookup.h"
#include "engine/core/time.h"
#include "engine/input/clickable.h"
#include "engine/input/input.h"

namespace velmora::app {

using engine::InputEvent;
using engine::InputEventType;

bool ValueMatches(const nlohmann::json& value, const std::string& expected) {
    if (value.is_string()) return value.get<std::string>() == expected;
    if (value.is_boolean()) return (value.get<bool>() ? "true" : "false") == expected;
    if (value.is_null()) return expected == "null";
    if (value.is_number()) {
        double want;
        auto r = std::from_chars(expected.data(), expected.data() + expected.size(), want);
        if (r.ec != std::errc() || r.ptr != expected.data() + expected.size()) return false;
        // The tolerance is 1e-6 up to a magnitude of 1 and grows with the number above that: 5000
        // matches within 0.005.
        return std::abs(value.get<double>() - want) <= 1e-6 * std::max(1.0, std::abs(want));
    }
    // Arrays and objects must equal their compact dump, such as [1,2].
    return value.dump() == expected;
}

// False has two meanings: with error empty the value has not been reached yet, with error set Fire
// gives up at once.
bool ScriptPlayer::AwaitHolds(const ScriptEvent& e, std::string& error) const {
    if (!hooks_.modulesField) {
        error = "await: no game state is available";
        return false;
    }
    auto value = hooks_.modulesField(e.word);
    if (!value) {
        error = "await: unknown field '" + e.word + "'";
        return false;
    }
    return ValueMatches(*value, e.value);
}

// Returns true when the event is over, even by failing, and false to be called with it again in
// the next frame.
bool ScriptPlayer::Fire(const ScriptEvent& e, double now) {
    auto push = [](InputEventType t, float x = 0, float y = 0) {
        engine::Input::Push(InputEvent{t, {x, y}, {}});
    };
    switch (e.verb) {
        case ScriptVerb::Swipe:
            // ParseScript lets only four words through, so what is left at the end is down.
            push(e.word == "left"    ? InputEventType::SwipeLeft
                 : e.word == "right" ? InputEventType::SwipeRight
                 : e.word == "up"    ? InputEventType::SwipeUp
                                     : InputEventType::SwipeDown);
            return true;
        case ScriptVerb::Tap:
            push(InputEventType::PointerDown, e.x, e.y);
            push(InputEventType::PointerUp, e.x, e.y);
            return true;
        case ScriptVerb::DoubleTap:
            for (int i = 0; i < 2; ++i) {
                push(InputEventType::PointerDown, e.x, e.y);
                push(InputEventType::PointerUp, e.x, e.y);
            }
            return true;
        case ScriptVerb::Press:
            push(InputEventType::PointerDown, e.x, e.y);
            return true;
        case ScriptVerb::Move:
            push(InputEventType::PointerMove, e.x, e.y);
            return true;
        case ScriptVerb::Release:
            push(InputEventType::PointerUp, e.x, e.y);
            return true;
        case ScriptVerb::Back:
            push(InputEventType::Back);
            return true;
        case ScriptVerb::Click:
            // Pages come up some frames after the phase says so: wait for the button.
            if (awaitStarted_ < 0) awaitStarted_ = now;
            if (const FoundButton found = FindButton(e.word)) {
                // Cleared so that the next line that waits starts its own clock.
                awaitStarted_ = -1;
                found.button->Click();
                return true;
            }
            // The search comes first, so even a timeout of 0 gets one try.
            if (now - awaitStarted_ < e.timeout) return false;
            failure_ = "script line " + std::to_string(e.line) +
                       ": click: no active button named '" + e.word + "' after " +
                       std::to_string(static_cast<int>(e.timeout)) + " s";
            return true;
        case ScriptVerb::Await: {
            std::string error;
            if (awaitStarted_ < 0) awaitStarted_ = now;
            if (AwaitHolds(e, error)) {
                awaitStarted_ = -1;
                return true;
            }
            if (!error.empty()) {
                failure_ = "script line " + std::to_string(e.line) + ": " + error;
                return true;
            }
            if (now - awaitStarted_ >= e.timeout) {
                // Read again so the message can show the value found in place of the awaited one.
                auto value = hooks_.modulesField(e.word);
                failure_ = "script line " + std::to_string(e.line) + ": await " + e.word + " " +
                           e.value + " timed out after " +
                           std::to_string(static_cast<int>(e.timeout)) + " s (it is " +
                           (value ? value->dump() : "absent") + ")";
                return true;
            }
            return false;  // hold the script
        }
        case ScriptVerb::Type:
            engine::Input::Push(InputEvent{InputEventType::Text, {}, e.word});
            return true;
        case ScriptVerb::Quit:
            quit_ = true;
            return true;
    }
    return true;
}

void ScriptPlayer::BeginFrame() {
    const double now = engine::Time::unscaledTime;
    // Several events may run in one frame, but one that is held or not yet due keeps back all that
    // follow it.
    while (next_ < events_.size() && failure_.empty() && !quit_) {
        const ScriptEvent& e = events_[next_];
        // An await that ends at 7.2 makes a following "+0.5" due at 7.7, whatever its written
        // time.
        const double due = e.relative ? lastRan_ + e.delay : e.time;
        // The small slack keeps rounding in the sum from delaying an event by a frame.
        if (due > now + 1e-9) break;
        if (!Fire(e, now)) break;
        lastRan_ = now;
        ++next_;
    }
}

}  // namespace velmora::app
