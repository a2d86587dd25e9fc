#pragma once

#include <chrono>
#include <string>

#include "protocol/result.h"
#include "server/store/score_store.h"

namespace velmora::server {

// Today's mission and challenge: what was published for the day, else a
// built-in daily rotation, so that even a fresh embedded server always
// offers a goal.
class GoalService {
  public:
    explicit GoalService(ScoreStore& store) : store_(store) {}

    // Validates the record before storing it; day is "YYYY-MM-DD".
    Status Publish(GoalKind kind, const std::string& record, const std::string& day);
    protocol::Result<std::string> Current(GoalKind kind, std::chrono::system_clock::time_point now);

    static std::string DayOf(std::chrono::system_clock::time_point now);  // UTC
    static bool IsValidDay(const std::string& day);
    static std::string Rotation(GoalKind kind, const std::string& day);

  private:
    ScoreStore& store_;
};

}  // namespace velmora::server
