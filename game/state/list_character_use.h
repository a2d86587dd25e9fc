#pragma once
// The templates of every character and hoverboard. Survives scene changes
// and hands both lists to the game state store on its first frame.
#include "engine/core/component.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class ListCharacterUse : public engine::Component {
  public:
    TemplateList listHeroUse;
    TemplateList listSkisUse;

    void Awake() override;
    void Start() override;
};

}  // namespace velmora::game
