/*
 * Fills a result page's labels in the current language and leads back to the main page. CallStart
 * arrives by message and writes the texts. Both buttons and the back key end in BackToMenu, which
 * swaps the page roots and has the main page reset itself.
 */
#include "game/flow/page_run_result.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/label.h"
#include "game/flow/dialog_box.h"
#include "game/flow/language_label.h"
#include "game/flow/page_main_game.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"

namespace velmora::game {

void PageRunResult::CallStart() {
    if (title) language_label::Set(textTitle.Get(), *title);
    language_label::Set(textHome.Get(), AllLanguages::playGoHome());
    language_label::Set(textPlay.Get(), AllLanguages::menuPlay());
    // Without a run to report, the score and coin labels are emptied instead of keeping the text
    // of an earlier visit.
    const bool run = Modules::showScorePlay;
    if (textScore) {
        language_label::SetFont(textScore.Get());
        // The fraction is dropped, not rounded: a score of 1234.9 shows as 1234.
        textScore->text =
            run ? language_label::Pick(AllLanguages::topScore()) + " " +
                      std::to_string(static_cast<long long>(std::floor(Modules::scorePlayer)))
                : "";
    }
    if (textCoins) {
        language_label::SetFont(textCoins.Get());
        textCoins->text = run ? language_label::Pick(AllLanguages::playCoins()) + " " +
                                    std::to_string(Modules::coinPlayer)
                              : "";
    }
}

void PageRunResult::BackToMenu(bool playNext) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    dialog_box::Show(Modules::containMainGame.Get(), true);
    dialog_box::Show(pageRoot.Get(), false);
    // This flag is all that separates home (false) from play (true). It is set before ResetGame,
    // so the reset already runs with the new value.
    Modules::autoTapPlay = playNext;
    if (PageMainGame* page = PageMainGame::Current()) page->ResetGame();
}

void PageRunResult::ButtonHomeClick() { BackToMenu(false); }
void PageRunResult::ButtonPlayClick() { BackToMenu(true); }

void PageRunResult::Update() {
    if (engine::Input::backPressed()) ButtonHomeClick();
}

bool PageRunResult::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "CallStart") return CallStart(), true;
    if (method == "ButtonHomeClick") return ButtonHomeClick(), true;
    if (method == "ButtonPlayClick") return ButtonPlayClick(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
