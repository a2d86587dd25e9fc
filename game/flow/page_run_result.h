#pragma once
// The page after a run until the leaderboard page exists: this run's score
// and coins, and the way back to the menu (home) or into the next run (play).
// It also stands in for the pages of later work (characters, shop, mystery
// box), which show their title and the same two buttons.
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/localization/text_table.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class PageRunResult : public engine::Component {
  public:
    ObjectRef pageRoot;  // the page root this camera belongs to
    LabelRef textTitle, textScore, textCoins, textHome, textPlay;
    const LanguageTexts* title = nullptr;

    void CallStart();
    void ButtonHomeClick();
    void ButtonPlayClick();
    void Update() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void BackToMenu(bool playNext);
};

}  // namespace velmora::game
