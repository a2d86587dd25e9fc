/*
 * Supplies the mission side of the shared goal box. GoalKind gives the base controller references
 * to the mission state in Modules, with its check, save and reset functions, and SetValueContent
 * draws a record. The base class decides when to fetch, show and accept.
 */
#include "game/progression/missions_controller.h"

#include "game/localization/all_languages.h"
#include "game/progression/goal_offer.h"
#include "game/progression/goal_progress.h"
#include "game/state/modules.h"
#include "game/state/text_split.h"

namespace velmora::game {

GoalBoxController::Kind MissionsController::GoalKind() const {
    // The values must follow the member order of Kind. The first two are both strings, so swapping
    // them would still compile but would mix up the accepted and the offered goal.
    return Kind{Modules::dataMissionsUse,
                Modules::dataMissionsNew,
                Modules::autoGetMissions,
                Modules::linkGetMissions,
                "MissionskDash",
                &GoalOffer::TakesMission,
                &Modules::SaveDataMissions,
                &Modules::ResetMissions,
                &AllLanguages::menuMissions,
                &AllLanguages::menuTitleMissions,
                &AllLanguages::menuNoteMissions,
                &AllLanguages::menuNoMissions};
}

void MissionsController::SetValueContent(const std::string& record) {
    // Only records checked on receipt (or restored and checked) get here.
    const std::vector<std::string> fields = SplitText(record, ';');
    if (fields.size() != 6) return;
    // Counting from 0, fields 2 and 3 are the item and its amount, 4 and 5 the bonus and its
    // amount: "a;b;1;10;0;2" shows item icon 1 with x10 and bonus icon 0 with x2.
    const size_t item = static_cast<size_t>(Modules::IntParseFast(fields[2]));
    const size_t kind = static_cast<size_t>(Modules::IntParseFast(fields[4]));
    if (engine::Image* icon = iconRequire.Get(); icon && item < Modules::listMissions.size())
        icon->sprite = Modules::listMissions[item].icon;
    if (engine::Image* icon = iconResult.Get(); icon && kind < Modules::listIconBonus.size())
        icon->sprite = Modules::listIconBonus[kind];
    if (engine::Label* label = numRequire.Get()) label->text = "x" + fields[3];
    if (engine::Label* label = numResult.Get()) label->text = "x" + fields[5];
}

bool MissionsController::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "UpdateValueMissions") return GoalProgress::UpdateValueMissions(), true;
    return GoalBoxController::CallMethod(method, arg);
}

}  // namespace velmora::game
