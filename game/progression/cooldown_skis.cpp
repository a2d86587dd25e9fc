/*
 * Binds the shared cooldown dialog to hoverboards by supplying their save prefix, payment name,
 * title and note text.
 */
#include "game/progression/cooldown_skis.h"

#include "game/localization/all_languages.h"
#include "game/progression/free_reward.h"

namespace velmora::game {

CooldownReward::Variant CooldownSkis::Kind() const {
    return {FreeReward::kSkisPrefix, FreeReward::kPaySkis, &AllLanguages::menuGetHoverboard,
            &AllLanguages::menuNoteHoverboard};
}

}  // namespace velmora::game
