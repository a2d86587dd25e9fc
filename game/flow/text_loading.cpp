/*
 * Animates a loading label: CallStart picks the word and font, then UpdateText redraws the label
 * and schedules itself again.
 */
#include "game/flow/text_loading.h"

#include "engine/ui/label.h"
#include "game/localization/all_languages.h"
#include "game/localization/language_fonts.h"
#include "game/state/modules.h"
#include "game/state/scene_messages.h"

namespace velmora::game {

void TextLoading::CallStart() {
    const auto& loading = AllLanguages::topLoading();
    const auto index = static_cast<size_t>(Modules::indexLanguage);
    // An index outside the table keeps the word already held; a negative one turns into a huge
    // size_t and fails the same test.
    if (index < loading.size()) originText = loading[index];
    // A short label: font A of the language shown.
    if (engine::Label* label = textLoading.Get())
        label->fonts = LanguageFonts::LoadA(Modules::indexLanguage);
    // Drops the step still pending from an earlier start, or two chains would run and the dots
    // would advance too fast.
    CancelInvoke("UpdateText");
    numDots = 0;
    Invoke("UpdateText", 0.25f);
}

void TextLoading::UpdateText() {
    numDots = numDots + 1 == 4 ? 0 : numDots + 1;
    shownText = originText + std::string(static_cast<size_t>(numDots), '.');
    scene_messages::SetText(textLoading.object(), shownText);
    Invoke("UpdateText", 1.0f);
}

bool TextLoading::CallMethod(std::string_view method, const engine::MethodArg&) {
    if (method == "CallStart") return CallStart(), true;
    if (method == "UpdateText") return UpdateText(), true;
    return false;
}

}  // namespace velmora::game
