#include "game/state/list_resources_game.h"

#include "engine/platform/application.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"
#include "game/state/scene_messages.h"

namespace velmora::game {

void ListResourcesGame::Start() {
    engine::Application::targetFrameRate = kTargetFrameRate;
    Modules::listIconItem = listIconItem;
    Modules::listIconBonus = listIconBonus;
    Modules::listMissions = listMissions;
    Modules::listChallenge = listChallenge;
    Modules::iconHeadStart = iconHeadStart;
    Modules::iconScoreBooster = iconScoreBooster;
    Modules::iconAvatarNull = iconAvatarNull;
    Modules::audioSource = audioSource;
#define VELMORA_COPY_CLIP(type, name, value) Modules::name = name;
    VELMORA_MODULES_CLIPS(VELMORA_COPY_CLIP)
#undef VELMORA_COPY_CLIP

    const auto& wait = AllLanguages::menuWaitMoment();
    const auto index = static_cast<size_t>(Modules::indexLanguage);
    if (index < wait.size()) scene_messages::SetText(textWaitAMoment.object(), wait[index]);
}

}  // namespace velmora::game
