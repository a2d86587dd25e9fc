/*
 * Adapts the shared goal box to challenges: GoalKind hands over the challenge's data, its save and
 * reset functions and its texts, and SetValueContent shows one field of the record.
 */
#include "game/progression/challenge_controller.h"

#include "game/localization/all_languages.h"
#include "game/progression/goal_offer.h"
#include "game/progression/goal_progress.h"
#include "game/state/modules.h"
#include "game/state/text_split.h"

namespace velmora::game {

GoalBoxController::Kind ChallengeController::GoalKind() const {
    // The values are matched by position, so their order must follow the one Kind expects.
    return Kind{Modules::dataChallengeUse,
                Modules::dataChallengeNew,
                Modules::autoGetChallenge,
                Modules::linkGetChallenge,
                "ChallengekDash",
                &GoalOffer::TakesChallenge,
                &Modules::SaveDataChallenge,
                &Modules::ResetChallenge,
                &AllLanguages::menuChallenge,
                &AllLanguages::menuTitleChallenge,
                &AllLanguages::menuNoteChallenge,
                &AllLanguages::menuNoChallenge};
}

void ChallengeController::SetValueContent(const std::string& record) {
    // The third field between semicolons is the one shown: "a;b;c" puts "c" on the label. A record
    // with fewer than three fields leaves the label as it was.
    const std::vector<std::string> fields = SplitText(record, ';');
    if (engine::Label* label = textValueText.Get(); label && fields.size() > 2)
        label->text = fields[2];
}

bool ChallengeController::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "UpdateValueChallenge") return GoalProgress::UpdateValueChallenge(), true;
    return GoalBoxController::CallMethod(method, arg);
}

}  // namespace velmora::game
