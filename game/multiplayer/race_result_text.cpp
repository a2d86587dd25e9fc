/*
 * Fills the win or lose panel registered in Modules and plays its animation. Show sets the result
 * line, then the milestone lines, and starts the animation last, once the texts are in place.
 */
#include "game/multiplayer/race_result_text.h"

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "game/effects/gradient.h"
#include "game/flow/language_label.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"

namespace velmora::game::race_result_text {
namespace {

// The three lines are children of the panel's second child: 0 is the result, 1 the title, 2 the
// coins. Null when the holder is missing.
engine::SceneObject* Line(engine::SceneObject* panel, int index) {
    engine::SceneObject* holder = panel->GetChild(1);
    return holder ? holder->GetChild(index) : nullptr;
}

}  // namespace

void Show(int typeMessage, const std::string& textTitle, int valueBonus) {
    engine::SceneObject* panel = Modules::panelTextEffectWinLose.Get();
    if (!panel) return;
    panel->SetActive(true);
    const bool lose = typeMessage == 1;
    if (engine::SceneObject* line = Line(panel, 0)) {
        const glm::vec4 color = lose ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 1, 0, 1);
        // With a Gradient the colour goes into its end colour, scaled to bytes, so red becomes
        // 255, 0, 0, 255. Without one the label itself is coloured.
        if (auto* gradient = line->GetComponent<Gradient>())
            gradient->EndColor = glm::u8vec4(color * 255.0f);
        if (auto* label = line->GetComponent<engine::Label>()) {
            language_label::Set(label,
                                lose ? AllLanguages::playYouLose() : AllLanguages::playYouWin());
            if (!line->GetComponent<Gradient>()) label->color = color;
        }
    }
    // A title without coins, or coins without a title, hides both lines. Hiding matters because
    // the panel is reused and may still hold the last race's milestone.
    const bool bonus = !textTitle.empty() && valueBonus >= 1;
    engine::SceneObject* title = Line(panel, 1);
    engine::SceneObject* coins = Line(panel, 2);
    for (engine::SceneObject* line : {title, coins})
        if (line) line->SetActive(bonus);
    if (bonus) {
        if (auto* label = title ? title->GetComponent<engine::Label>() : nullptr) {
            language_label::SetFont(label);
            label->text = textTitle;
        }
        if (auto* label = coins ? coins->GetComponent<engine::Label>() : nullptr) {
            language_label::SetFont(label);
            label->text = "+" + std::to_string(valueBonus) + " " +
                          language_label::Pick(AllLanguages::playCoins());
        }
    }
    if (auto* animator = panel->GetComponent<engine::Animator>())
        animator->Play("TextEffectWinLoseRun");
}

}  // namespace velmora::game::race_result_text
