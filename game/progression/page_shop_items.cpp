/*
 * Fills the shop page and switches its panels. CallStart writes the texts in the current language,
 * then the totals, and ends on the buy panel. The button methods either swap the panels or hand
 * over to PageNavigation. Coin and key totals are read from Modules at each refresh and not kept
 * here, so a change made elsewhere shows only after an update call.
 */
#include "game/progression/page_shop_items.h"

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "game/localization/all_languages.h"
#include "game/progression/buy_item_controller.h"
#include "game/progression/language_text.h"
#include "game/progression/page_navigation.h"
#include "game/state/modules.h"
#include "game/state/row_direction.h"

namespace velmora::game {
namespace {

using TextList = const LanguageTexts& (*)();

// Names and notes in the order of textItemNames / textItemNotes.
constexpr TextList kItemNames[] = {&AllLanguages::shopHoverboard, &AllLanguages::shopChestBox,
                                   &AllLanguages::shopHeadStart,  &AllLanguages::shopScoreBooster,
                                   &AllLanguages::shopJetpack,    &AllLanguages::shopSneaker,
                                   &AllLanguages::shopCoinMagnet, &AllLanguages::shop2xMultiplier,
                                   &AllLanguages::shopHoverbike,  &AllLanguages::shopHoverboard};
// Pairs with the first four entries of kItemNames. Later items have no note of their own here and
// get a composed one in ChangeAllLanguage.
constexpr TextList kSingleNotes[] = {
    &AllLanguages::shopDetailHoverboard, &AllLanguages::shopDetailChestbox,
    &AllLanguages::shopDetailHeadstart, &AllLanguages::shopDetailScoreBooster};
constexpr size_t kSingleCount = std::size(kSingleNotes);

// Takes the lookup function and not its text, so each call reads the entry afresh and follows a
// language change.
void SetA(const engine::Ref<engine::Label>& label, TextList texts) {
    LanguageText::Set(label.Get(), LanguageText::Of(texts()), true);
}

}  // namespace

void PageShopItems::CallStart() {
    ChangeAllLanguage();
    UpdateCoins();
    UpdateKeys();
    // The cast prints a whole number; std::to_string of a floating value would add six decimals.
    if (engine::Label* score = textHighScore.Get())
        score->text = std::to_string(static_cast<long long>(Modules::totalScore));
    // Reuses the button's method to open on the buy panel, so the button sound plays here too.
    ButtonBuyItemClick();
}

void PageShopItems::UpdateCoins() {
    if (engine::Label* label = textCoin.Get()) label->text = std::to_string(Modules::totalCoin);
}

void PageShopItems::UpdateKeys() {
    if (engine::Label* label = textKey.Get()) label->text = std::to_string(Modules::totalKey);
}

void PageShopItems::RefreshTotals() {
    UpdateCoins();
    UpdateKeys();
    // Walks the panel's children and not listSingleItems, so rows missing from that list are
    // reloaded as well.
    if (engine::SceneObject* panel = panelBuyItem.Get())
        for (BuyItemController* row : panel->GetComponentsInChildren<BuyItemController>())
            row->LoadDataNow();
}

// Can be called again at any time: texts are simply overwritten, and the mirroring is guarded by
// its own flag.
void PageShopItems::ChangeAllLanguage() {
    SetA(textBuyItemA, &AllLanguages::shopBuyItem);
    SetA(textBuyItemB, &AllLanguages::shopBuyItem);
    SetA(textUpgradeA, &AllLanguages::shopUpgrades);
    SetA(textUpgradeB, &AllLanguages::shopUpgrades);
    SetA(textBuyCoins, &AllLanguages::shopBuyCoin);
    SetA(textBuyKeys, &AllLanguages::shopBuyKey);
    SetA(textSingleUse, &AllLanguages::shopSingleUse);
    SetA(textPlay, &AllLanguages::menuPlay);
    for (const auto& label : textBuy) SetA(label, &AllLanguages::shopButtonBuy);
    // Stops at the shorter of the two lists, so a page with fewer labels, or with more than there
    // are names, stays in range.
    for (size_t i = 0; i < textItemNames.size() && i < std::size(kItemNames); ++i)
        SetA(textItemNames[i], kItemNames[i]);
    // Index 2 takes the head start's own note; index 4 is past the four single notes and becomes
    // the general upgrade text, a space and the jetpack's name.
    for (size_t i = 0; i < textItemNotes.size() && i < std::size(kItemNames); ++i) {
        const std::string note = i < kSingleCount
                                     ? LanguageText::Of(kSingleNotes[i]())
                                     : LanguageText::Of(AllLanguages::shopDetailUpgrades()) + " " +
                                           LanguageText::Of(kItemNames[i]());
        LanguageText::Set(textItemNotes[i].Get(), note, false);
    }
    for (const auto& row : listSingleItems)
        if (BuyItemController* controller = row.Get()) controller->LoadDataNow();
    const bool rightToLeft = row_direction::RightToLeft(Modules::indexLanguage);
    // The same Mirror call serves both directions, so it may run only when the direction changes.
    // Going from a left-to-right to a right-to-left language flips the layout once; moving between
    // two right-to-left languages leaves it alone, where another flip would turn it back.
    if (rightToLeft != mirrored) {
        for (const auto& object : listMirrored)
            if (engine::SceneObject* o = object.Get()) row_direction::Mirror(*o);
        mirrored = rightToLeft;
    }
}

void PageShopItems::ButtonBuyItemClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // The upgrades panel needs no hiding, since this one covers it.
    if (panelBuyItem) panelBuyItem->SetActive(true);
}

void PageShopItems::ButtonUpgradesClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // The upgrades panel lies under the buy panel.
    if (panelUpgrades) panelUpgrades->SetActive(true);
    // Activating the upgrades alone would leave them covered; hiding this panel brings them into
    // view.
    if (panelBuyItem) panelBuyItem->SetActive(false);
}

void PageShopItems::ButtonPlayClick() {
    Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
    // Set before the page change, so the flag is already in place when the main page takes over.
    Modules::autoTapPlay = true;
    PageNavigation::BackToMain(Modules::containShopItem, true);
}

void PageShopItems::ButtonGoHomeClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    PageNavigation::BackToMain(Modules::containShopItem, false);
}

void PageShopItems::ButtonRankClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    PageNavigation::OnToBoards(Modules::containShopItem);
}

void PageShopItems::Update() {
    if (engine::Input::backPressed()) ButtonGoHomeClick();
}

// The comma form runs the void method and then reports the name as handled. Names not listed here
// go on to the base class.
bool PageShopItems::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "CallStart") return CallStart(), true;
    if (method == "ButtonBuyItemClick") return ButtonBuyItemClick(), true;
    if (method == "ButtonUpgradesClick") return ButtonUpgradesClick(), true;
    if (method == "ButtonPlayClick") return ButtonPlayClick(), true;
    if (method == "ButtonGoHomeClick") return ButtonGoHomeClick(), true;
    if (method == "ButtonRankClick") return ButtonRankClick(), true;
    // A pack's grant: the totals and the rows' counts.
    if (method == "UpdateCoins" || method == "UpdateKeys") return RefreshTotals(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
