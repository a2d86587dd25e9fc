#pragma once
// An accepted mission or challenge during a run: counting its pickups,
// completing and paying it, and the HUD panels that show the progress.
// Progress counts within one run (ResetMissions and ResetChallenge run at
// every game reset). A completed goal is stored as the last completed one,
// so the same record is not offered again on the same day.
#include <string>

namespace velmora::game {

class GoalProgress {
  public:
    // One mission item picked up; true when that completed the mission.
    static bool CountMissionItem();
    // A challenge letter picked up with the position it was laid for; a
    // letter laid for a position already passed or not reached is ignored.
    // True when it completed the word.
    static bool CollectChallengeLetter(const std::string& letter, int position);

    // Shows the reward popup (Modules::panelBonus) and pays the reward.
    // Returns the amount shown, or -1 when the kind pays nothing.
    static int BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus);

    // The HUD panels: "IconMissions" and "TextMissions" of panelMissions
    // (for example 3/10); the letter labels under panelChallenge's
    // "Content", collected letters in yellow. The letter labels are
    // authored, one per letter a word may have, so refreshing during a run
    // creates nothing.
    static void UpdateValueMissions();
    static void UpdateValueChallenge();
};

}  // namespace velmora::game
