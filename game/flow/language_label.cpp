/*
 * Set gives a label its font chain and then its text, both chosen by Modules::indexLanguage. The
 * chain starts with the font assigned in ListResourcesGame, when there is one, and goes on with
 * the installed faces that load.
 */
#include "game/flow/language_label.h"

#include "engine/text/font.h"
#include "engine/ui/label.h"
#include "game/localization/language_fonts.h"
#include "game/state/list_resources_game.h"
#include "game/state/modules.h"

namespace velmora::game::language_label {

const std::string& Pick(const LanguageTexts& texts) {
    // Static because Pick returns a reference, which must outlive the call; a negative index ends
    // up here too.
    static const std::string empty;
    const int i = Modules::indexLanguage;
    return i >= 0 && i < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(i)] : empty;
}

void SetFont(engine::Label* label, bool fontB) {
    if (!label) return;
    const int language = Modules::indexLanguage;
    LanguageFonts::UseFallbacksFor(language);
    // Kept between calls (and emptied after) so setting a label's font
    // during a run allocates nothing once warm.
    static std::vector<engine::FontPtr> chain;
    chain.clear();
    if (engine::SceneObject* holder = Modules::listResources.Get())
        if (const auto* resources = holder->GetComponent<ListResourcesGame>()) {
            const auto& list = fontB ? resources->listFontLangB : resources->listFontLangA;
            const auto index = static_cast<size_t>(language);
            // A language without an assigned font is skipped, so its chain begins with the
            // installed faces.
            if (language >= 0 && index < list.size() && list[index]) chain.push_back(list[index]);
        }
    for (const FontFace& face :
         fontB ? LanguageFonts::FontB(language) : LanguageFonts::FontA(language))
        if (auto font = engine::Font::Load(face.file, face.faceIndex)) chain.push_back(font);
    // An empty chain leaves the label's present fonts in place, and an equal one is not assigned
    // again.
    if (!chain.empty() && chain != label->fonts) label->fonts = chain;  // assigning keeps capacity
    chain.clear();
}

void Set(engine::Label* label, const LanguageTexts& texts, bool fontB) {
    if (!label) return;
    SetFont(label, fontB);
    label->text = Pick(texts);
}

}  // namespace velmora::game::language_label
