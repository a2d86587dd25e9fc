#pragma once
// A stand-in page for later work (the character page): its title, and the
// way back to the menu (home) or into the next run (play). After a run it
// also shows the run's score and coins.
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
