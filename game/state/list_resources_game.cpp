/*
 * Copies the assigned assets into the static Modules store, sets the frame rate and puts the
 * waiting label into the current language. The label step reads Modules::indexLanguage, so the
 * language must be restored before Start runs. Both font chain methods share one helper and differ
 * only in the assigned list and the language table they pass.
 */
#include "game/state/list_resources_game.h"

#include "engine/platform/application.h"
#include "engine/ui/label.h"
#include "game/localization/all_languages.h"
#include "game/localization/language_fonts.h"
#include "game/state/modules.h"
#include "game/state/scene_messages.h"

namespace velmora::game {
namespace {

// Takes the table by value so the assigned font can be put in front of it. With two assigned
// fonts, index 1 puts the second one first, while index 2 returns the table unchanged.
LanguageFonts::Chain Chain(const std::vector<std::shared_ptr<engine::Font>>& assigned,
                           LanguageFonts::Chain table, int languageIndex) {
    const auto index = static_cast<size_t>(languageIndex);
    // The sign is tested on the original int, and an empty slot is skipped so that no null font
    // enters the chain.
    if (languageIndex >= 0 && index < assigned.size() && assigned[index])
        table.insert(table.begin(), assigned[index]);
    return table;
}

}  // namespace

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
// Expands to one assignment per clip in the shared list, so a clip added to that list is copied
// without a change here.
#define VELMORA_COPY_CLIP(type, name, value) Modules::name = name;
    VELMORA_MODULES_CLIPS(VELMORA_COPY_CLIP)
#undef VELMORA_COPY_CLIP

    // The label was authored before the saved language was known: the
    // language's own font first, or its letters show as empty boxes.
    if (engine::Label* label = textWaitAMoment.Get())
        label->fonts = FontChainB(Modules::indexLanguage);
    const auto& wait = AllLanguages::menuWaitMoment();
    const auto index = static_cast<size_t>(Modules::indexLanguage);
    // A language without a translation, or a negative index turned huge by the cast, leaves the
    // label's authored text in place.
    if (index < wait.size()) scene_messages::SetText(textWaitAMoment.object(), wait[index]);
}

std::vector<std::shared_ptr<engine::Font>> ListResourcesGame::FontChainA(int languageIndex) const {
    return Chain(listFontLangA, LanguageFonts::LoadA(languageIndex), languageIndex);
}

std::vector<std::shared_ptr<engine::Font>> ListResourcesGame::FontChainB(int languageIndex) const {
    return Chain(listFontLangB, LanguageFonts::LoadB(languageIndex), languageIndex);
}

}  // namespace velmora::game
