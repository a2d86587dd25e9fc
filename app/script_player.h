#pragma once
// Plays a script into the running game: input verbs go into the engine's
// input queue, `click` presses a button by object name, `await` holds the
// script until a game-state field has a value.
#include <string>
#include <vector>

#include "app/game_hooks.h"
#include "app/script.h"
#include "engine/core/engine_system.h"

namespace velmora::app {

class ScriptPlayer : public engine::EngineSystem {
  public:
    ScriptPlayer(std::vector<ScriptEvent> events, const GameHooks& hooks)
        : events_(std::move(events)), hooks_(hooks) {}
    void BeginFrame() override;
    bool finished() const { return next_ >= events_.size(); }
    bool quitRequested() const { return quit_; }
    // Set when the script failed (a failed await, a click on nothing).
    const std::string& failure() const { return failure_; }

  private:
    bool Fire(const ScriptEvent& e, double now);
    bool AwaitHolds(const ScriptEvent& e, std::string& error) const;

    std::vector<ScriptEvent> events_;
    const GameHooks& hooks_;
    size_t next_ = 0;
    double awaitStarted_ = -1;  // when the held line (await, click) became due
    double lastRan_ = 0;        // when the previous line ran
    bool quit_ = false;
    std::string failure_;
};

// True when a game-state value reads as the script's text (strings and enum
// names exactly, numbers numerically, booleans as true/false).
bool ValueMatches(const nlohmann::json& value, const std::string& expected);

}  // namespace velmora::app
