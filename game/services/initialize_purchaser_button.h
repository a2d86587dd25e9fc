#pragma once
// Lays out one product button per catalogue entry of one kind, in catalogue
// order, on its first frame. Each copy is named for its product id, so a
// script can click the product it means.
#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "game/services/product_iap.h"

namespace velmora::game {

class InitializePurchaserButton : public engine::Component {
  public:
    ModificationType Type = ModificationType::Coin;
    engine::ObjectTemplate itemButton;  // carries a ProductButton

    void Start() override;
    void CreateButton();
};

}  // namespace velmora::game
