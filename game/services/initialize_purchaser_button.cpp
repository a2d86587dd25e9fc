/*
 * Copies the item template under this object for each catalogue entry of the chosen kind and fills
 * the copies. Purchaser::Instance must be set by then, as Purchaser::Awake does, or no button is
 * made; a second CreateButton call would add another set.
 */
#include "game/services/initialize_purchaser_button.h"

#include "engine/core/scene_object.h"
#include "game/services/product_button.h"
#include "game/services/purchaser.h"

namespace velmora::game {

void InitializePurchaserButton::Start() { CreateButton(); }

void InitializePurchaserButton::CreateButton() {
    if (!Purchaser::Instance || !itemButton.valid()) return;
    for (const ProductIAP& entry : Purchaser::Instance->productIAP) {
        // A kind without a grant is not offered (see HasGrant).
        if (entry.Type != Type || !HasGrant(entry.Type)) continue;
        engine::SceneObject* copy = itemButton.Instantiate(&gameObject());
        if (!copy) continue;
        copy->SetName(entry.ID);
        if (auto* button = copy->GetComponent<ProductButton>()) button->UpdateData(entry);
    }
}

}  // namespace velmora::game
