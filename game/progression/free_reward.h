#pragma once
// The two free rewards on a cooldown (keys and hoverboards), each paid by a
// watched rewarded video and available again one cooldown after the last
// video was started. The cooldown runs against a date stamp in the save
// data, so it also runs while the game is closed.
#include <string>

namespace velmora::game {

struct CooldownTick {
    float fill = 0;             // the bar, 0..1
    bool ready = false;         // the video button works
    bool clockSetBack = false;  // the stamp was ahead of the clock and was renewed
};

class FreeReward {
  public:
    static constexpr const char* kKeyPrefix = "GetKey";
    static constexpr const char* kSkisPrefix = "GetSkis";
    // What a completed video pays (Modules::itemBonusViewAds).
    static constexpr const char* kPayKey = "Key";
    static constexpr const char* kPaySkis = "Skis";

    // A device clock set back before the stamp (time zone, daylight saving,
    // a sync) renews the stamp and restarts the cooldown; what the player
    // owns is never touched.
    static CooldownTick Tick(const std::string& prefix, int secondsCooldown);
    // The video button while ready: the cooldown restarts now, whether or
    // not the video is then watched to the end, and the payment is named.
    static void StartVideo(const std::string& prefix, const std::string& payment);
    // Pays what Modules::itemBonusViewAds names: 1-2 keys or hoverboards by
    // default, hoverboards capped at maxHoverboard. Returns the count paid
    // (0 for any other name).
    static int RewardKeysSkis();
};

}  // namespace velmora::game
