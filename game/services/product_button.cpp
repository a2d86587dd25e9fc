/*
 * Fills one shop button from a catalogue entry and buys that entry's product on a click. OnEnable
 * and Update both go through the lookup by Name to the overload that writes the labels and
 * pictures, which also stores the entry's Name and ID for the next refresh and for OnClick. Update
 * repeats this until a fill has happened with the store ready, which sets pricedInitialized_.
 * Unset labels and pictures are skipped.
 */
#include "game/services/product_button.h"

#include "engine/core/scene_object.h"
#include "game/localization/all_languages.h"
#include "game/services/localized_text.h"
#include "game/services/purchaser.h"
#include "game/state/list_resources_game.h"
#include "game/state/modules.h"

namespace velmora::game {

namespace {

void Show(engine::Ref<engine::Label>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void ProductButton::OnEnable() { UpdateData(Name); }

void ProductButton::Update() {
    // The store reports its prices a moment after launch: fill them in once.
    if (pricedInitialized_ || !Purchaser::Instance || !Purchaser::Instance->IsInitialized()) return;
    UpdateData(Name);
}

void ProductButton::SetFonts() {
    engine::SceneObject* holder = Modules::listResources.Get();
    const ListResourcesGame* resources =
        holder ? holder->GetComponent<ListResourcesGame>() : nullptr;
    if (!resources) return;
    const auto index = static_cast<std::size_t>(Modules::indexLanguage);
    auto set = [](engine::Ref<engine::Label>& label,
                  const std::vector<std::shared_ptr<engine::Font>>& list, std::size_t at) {
        // An index past the end of the list, or an empty slot in it, leaves the label's font as it
        // was.
        if (label && at < list.size() && list[at]) label->fonts = {list[at]};
    };
    set(title, resources->listFontLangA, index);
    set(textButton, resources->listFontLangA, index);
    set(description, resources->listFontLangB, index);
}

void ProductButton::UpdateData(const std::string& productName) {
    SetFonts();
    if (productName.empty() || !Purchaser::Instance) return;
    // The first entry with the name is shown; a name that is not found leaves the texts as they
    // were.
    for (const ProductIAP& entry : Purchaser::Instance->productIAP) {
        if (entry.Name == productName) {
            UpdateData(entry);
            return;
        }
    }
}

void ProductButton::UpdateData(const ProductIAP& data) {
    Show(textButton, LocalizedText(AllLanguages::shopButtonBuy()));
    const auto& packages = AllLanguages::shopPackage();
    if (data.indexTitle >= 0 && static_cast<std::size_t>(data.indexTitle) < packages.size())
        Show(title, LocalizedText(packages[static_cast<std::size_t>(data.indexTitle)]));
    const std::string count = std::to_string(data.Count);
    Show(description, LocalizedText(AllLanguages::shopStartPurchase()) + " " + count + " " +
                          LocalizedText(data.Type == ModificationType::Coin
                                            ? AllLanguages::shopEndCoinPurchase()
                                            : AllLanguages::shopEndKeysPurchase()));
    // Plural from 2 up: a count of 1 gives "1 Coin", 5 gives "5 Coins".
    Show(modification, count + " " + game::Name(data.Type) + (data.Count < 2 ? "" : "s"));
    if (Purchaser::Instance && Purchaser::Instance->IsInitialized()) {
        const std::string localized = Purchaser::Instance->LocalizedPrice(data.ID);
        // A product without a price shows question marks and still counts as priced, so Update
        // stops asking each frame; the next OnEnable looks again.
        Show(price, localized.empty() ? "????" : localized);
        pricedInitialized_ = true;
    }
    if (image && data.Image) image->sprite = data.Image;
    if (iconSale) {
        if (data.iconSale) {
            iconSale->sprite = data.iconSale;
            iconSale->color = glm::vec4(1.0f);
        } else {
            iconSale->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);  // no stale badge
        }
    }
    productID = data.ID;
    Name = data.Name;
}

void ProductButton::OnClick() {
    if (!productID.empty() && Purchaser::Instance) Purchaser::Instance->BuyProductID(productID);
}

bool ProductButton::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    // The comma runs the void OnClick and then yields true; other names go to the base class.
    if (method == "OnClick") return OnClick(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
