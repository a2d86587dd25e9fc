#pragma once
// A buy row's button: a single-use item for coins, a mystery box, or a coin
// or key pack (sold by the purchase service). A refusal shows in place of
// the note, in red, for one second.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/label.h"

namespace velmora::game {

class ButtonBuyItem : public engine::Component {
  public:
    int codeItem = 0;
    // The coin price, authored with the page and written on textCost by
    // Start; the label is never read back.
    int price = 0;
    engine::Ref<engine::Label> textCost, textNote, textCoin;
    glm::vec4 colorNotCoin{1, 0, 0, 1};
    glm::vec4 originColorNote{1, 1, 1, 1};

    // Where coin and key packs are bought: the purchase service installs
    // itself here (product id of Modules::listProductID). Until it does, a
    // pack button does nothing.
    static inline std::function<void(const std::string& productId)> startPackPurchase;

    void Start() override;
    void ButtonClick();
    void ReturnValueTotal();
    bool ShowingError() const { return showingError_; }
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void ShowError(const std::string& text);
    void OpenBoxPage();
    bool showingError_ = false;
};

}  // namespace velmora::game
