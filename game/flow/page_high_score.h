#pragma once
// The new-best page: the best score counts up while the player's character
// runs in; a tap (or the back key) goes on to the mystery box or the result
// page.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class PageHighScore : public engine::Component {
  public:
    LabelRef textHighScore, textTitleHighScore, textTapToContinue;
    glm::vec3 pointBeginHero{0}, pointShowHero{0}, angleBeginHero{0};
    float speedMove = 3;
    ObjectRef myHero;

    void CallStart();
    void TapToContinue();
    void MovePageOver();
    void ChangeAllLanguage();
    void Update() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
};

}  // namespace velmora::game
