#pragma once
// The score upload: the player's best score and the races since the last
// upload that the server confirmed. Every owner (leaderboard page, rival
// loader, lobby) starts its own upload routine with its own success flag,
// but they share the race counters, so one upload runs at a time and a
// confirmed upload subtracts what it sent: races finished while it was on
// its way stay counted for the next one.
//
// A lost reply must not count a race twice either: the races of an upload
// keep one upload id until the server confirms them, and a retry sends the
// same races under the same id ("uploadId", after the nine fields; a server
// that does not know it ignores it, one that does counts those races once).
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "engine/platform/web_client.h"

namespace velmora::game {

struct RaceCounts {
    int win = 0;
    int lose = 0;
    int fail = 0;
    bool any() const { return win > 0 || lose > 0 || fail > 0; }
};

class ScoreUpload {
  public:
    // Sets statusPost when the routine ends: true on "Done" (or when the
    // device has no identifier, so there is nothing to send), false otherwise.
    static engine::Routine PostScore(bool& statusPost);

    // The fields of an upload, in the order the server script reads them.
    static engine::FormFields Form(const std::string& deviceId, const RaceCounts& races,
                                   const std::string& uploadId);
    // The code saved by country detection, "Null" when there is none.
    static std::string CountryCode();

    static bool InFlight() { return inFlight_; }
    // The races waiting for a confirmation and their id (none when every
    // race sent was confirmed).
    static const std::optional<RaceCounts>& PendingRaces() { return pendingRaces_; }
    static const std::string& PendingId() { return pendingId_; }
    // Forgets the pending races (a new launch, tests).
    static void Reset();

  private:
    static inline bool inFlight_ = false;
    static inline std::optional<RaceCounts> pendingRaces_;
    static inline std::string pendingId_;
};

}  // namespace velmora::game
