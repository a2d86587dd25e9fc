#pragma once
// Which server replies become a goal offer. A record is checked on receipt
// against the game's own catalogues, so nothing the server sends is ever
// used as an index that does not exist: an invalid record offers nothing.
// A valid record is offered unless it is the goal completed last, on the
// same day.
#include <string>

namespace velmora::game {

class GoalOffer {
  public:
    // Six fields; the item index names an entry of Modules::listMissions.
    static bool IsValidMission(const std::string& record);
    // Five fields; every letter of the word has a model in
    // Modules::listChallenge, so each one can be laid on the track.
    static bool IsValidChallenge(const std::string& record);

    static bool TakesMission(const std::string& reply);
    static bool TakesChallenge(const std::string& reply);
};

}  // namespace velmora::game
