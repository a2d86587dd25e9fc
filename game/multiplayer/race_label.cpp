/*
 * Each time the object is enabled, looks its key up in the game's text table first, then in the
 * race texts, and writes the result to its Label.
 */
#include "game/multiplayer/race_label.h"

#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "game/flow/language_label.h"
#include "game/localization/all_languages.h"
#include "game/multiplayer/race_texts.h"

namespace velmora::game {

void RaceLabel::OnEnable() { Refresh(); }

void RaceLabel::Refresh() {
    auto* label = gameObject().GetComponent<engine::Label>();
    if (!label) return;
    const LanguageTexts* texts = AllLanguages::Find(key);
    language_label::Set(label, texts ? *texts : RaceTexts::Get(key), fontB);
}

}  // namespace velmora::game
