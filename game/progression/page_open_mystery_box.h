#pragma once
// The mystery-box page: tap the box, it bursts, a prize is drawn, shown and
// paid at once; tap again for the next box, or leave for the page named by
// Modules::nextPageOpenBox. The back key acts as a tap.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/object_template.h"
#include "engine/ui/label.h"

namespace velmora::game {

class PageOpenMysteryBox : public engine::Component {
  public:
    // Exactly five, in prize order: coins, keys, hoverboards, head starts,
    // score boosters; each carries an ItemBonusInformation.
    std::vector<engine::ObjectTemplate> listItemBonus;
    engine::Ref<engine::SceneObject> containItemBonus;
    // Where the box, glow and burst copies go (an interface page puts them
    // on its canvas); none: the page root Modules::containOpenBox.
    engine::Ref<engine::SceneObject> containBox;
    engine::ObjectTemplate mysteryBox, effectExplosion, effectAura;
    engine::Ref<engine::Label> textKey, textCoin, textBox, textStatus, textTitleItem, textNoteItem;
    float timeCreateItem = 0.5f;

    bool openDone = false;
    bool allowTap = true;
    engine::Ref<engine::SceneObject> mysteryBoxUse, effectAuraUse, itemBonus;

    void CallStart();
    void TapScene();
    void CreateItemBonus();
    void AllowClickTap() { allowTap = true; }
    void Update() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void LeavePage();
    engine::SceneObject* BoxParent() const;
};

}  // namespace velmora::game
