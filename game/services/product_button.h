#pragma once
// One product's buy button: title, description, amount and store price of a
// catalogue entry, filled when the button is enabled and again once the
// store has reported its prices. A click buys the product.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/services/product_iap.h"

namespace velmora::game {

class ProductButton : public engine::Component {
  public:
    std::string Name;  // catalogue entry to show; may be empty
    std::string productID;
    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> description;
    engine::Ref<engine::Label> price;
    engine::Ref<engine::Label> modification;
    engine::Ref<engine::Label> textButton;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> iconSale;

    void OnEnable() override;
    void Update() override;
    void UpdateData(const ProductIAP& data);
    void UpdateData(const std::string& productName);
    void OnClick();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void SetFonts();
    bool pricedInitialized_ = false;  // the price shown came from the store
};

}  // namespace velmora::game
