/*
 * Picks the FreeReward constants and menu texts for keys; the dialog's behaviour comes from
 * CooldownReward.
 */
#include "game/progression/cooldown_key.h"

#include "game/localization/all_languages.h"
#include "game/progression/free_reward.h"

namespace velmora::game {

CooldownReward::Variant CooldownKey::Kind() const {
    return {FreeReward::kKeyPrefix, FreeReward::kPayKey, &AllLanguages::menuGetKeys,
            &AllLanguages::menuNoteKeys};
}

}  // namespace velmora::game
