/*
 * Decides whether a server reply may become an offer. Each Takes method first validates the
 * record, then turns away the goal completed last unless the kind's new flag is set.
 */
#include "game/progression/goal_offer.h"

#include <algorithm>

#include "game/state/modules.h"
#include "protocol/goal_record.h"

namespace velmora::game {

bool GoalOffer::IsValidMission(const std::string& record) {
    // With no entries the highest index would be -1, so no mission can be valid.
    if (Modules::listMissions.empty()) return false;
    protocol::GoalLimits limits;
    limits.maxItemIndex = static_cast<int>(Modules::listMissions.size()) - 1;
    return static_cast<bool>(protocol::ParseMissionRecord(record, limits));
}

bool GoalOffer::IsValidChallenge(const std::string& record) {
    const auto challenge = protocol::ParseChallengeRecord(record);
    if (!challenge) return false;
    const auto& catalogue = Modules::listChallenge;
    // Each letter needs a one-character catalogue entry, and repeated letters share one: "ABBA"
    // needs just "A" and "B".
    return std::all_of(challenge->word.begin(), challenge->word.end(), [&](char letter) {
        return std::any_of(catalogue.begin(), catalogue.end(), [&](const ListChallengeClass& e) {
            return e.value.size() == 1 && e.value[0] == letter;
        });
    });
}

bool GoalOffer::TakesMission(const std::string& reply) {
    return IsValidMission(reply) && (Modules::newMissions || reply != Modules::dataMissionsOld);
}

bool GoalOffer::TakesChallenge(const std::string& reply) {
    return IsValidChallenge(reply) && (Modules::newChallenge || reply != Modules::dataChallengeOld);
}

}  // namespace velmora::game
