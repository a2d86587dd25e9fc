/*
 * Runs a box opening as a cycle of two taps. CallStart lays out a fresh box; the first tap bursts
 * it and schedules CreateItemBonus, which draws, pays and shows the prize and then sets openDone.
 * The next tap starts over while boxes remain, or else leaves the page. allowTap shuts taps out
 * during the burst, and openDone tells the two taps apart. CallMethod answers the names that
 * TapScene schedules.
 */
#include "game/progression/page_open_mystery_box.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/localization/all_languages.h"
#include "game/progression/item_bonus_information.h"
#include "game/progression/language_text.h"
#include "game/progression/mystery_box_prize.h"
#include "game/progression/reward_kind_text.h"
#include "game/state/modules.h"
#include "game/state/scene_messages.h"

namespace velmora::game {
namespace {

void SetNumber(const engine::Ref<engine::Label>& label, int value) {
    if (engine::Label* l = label.Get()) l->text = std::to_string(value);
}

// The reference is emptied along with the object, so a page without the matching template keeps no
// stale handle.
void DestroyIfAny(engine::Ref<engine::SceneObject>& object) {
    if (engine::SceneObject* o = object.Get()) engine::World::Destroy(o);
    object = nullptr;
}

// Switches the label's whole scene object on or off, not its text.
void Show(const engine::Ref<engine::Label>& label, bool shown) {
    if (engine::Label* l = label.Get()) l->gameObject().SetActive(shown);
}

}  // namespace

void PageOpenMysteryBox::CallStart() {
    openDone = false;
    allowTap = true;
    // Drops timers left from an earlier opening. A late CreateItemBonus would otherwise pay and
    // show a prize over the new, unopened box.
    CancelInvoke();
    SetNumber(textKey, Modules::totalKey);
    SetNumber(textCoin, Modules::totalCoin);
    SetNumber(textBox, Modules::totalMysteryBox);
    engine::SceneObject* root = BoxParent();
    DestroyIfAny(mysteryBoxUse);
    if (mysteryBox.valid()) mysteryBoxUse = mysteryBox.Instantiate(root);
    DestroyIfAny(effectAuraUse);
    if (effectAura.valid()) effectAuraUse = effectAura.Instantiate(root);
    DestroyIfAny(itemBonus);
    Show(textTitleItem, false);
    Show(textNoteItem, false);
    LanguageText::Set(textStatus.Get(), LanguageText::Of(AllLanguages::otherTapOpen()), true);
}

void PageOpenMysteryBox::TapScene() {
    if (!allowTap) return;
    if (!openDone) {
        // Stays shut until AllowClickTap runs. A second tap during the burst would schedule
        // CreateItemBonus again and pay twice.
        allowTap = false;
        Modules::PlayAudioClipFree(Modules::audioOpenBox, false);
        if (engine::SceneObject* box = mysteryBoxUse.Get()) {
            scene_messages::SetTrigger(box, "TriOpen");
            // The delay leaves the triggered opening 0.4 s to play before the box goes.
            engine::World::Destroy(box, 0.4f);
        }
        if (effectExplosion.valid())
            effectExplosion.Instantiate(glm::vec3(0.0f), glm::vec3(0.0f),
                                        Modules::containOpenBox.Get());
        // With the default 0.5 s the prize is paid and openDone set half a second before taps
        // count again at 1 s, so the next tap is taken as the one to continue.
        Invoke("CreateItemBonus", timeCreateItem);
        Invoke("AllowClickTap", 1.0f);
        return;
    }
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (Modules::totalMysteryBox >= 1) {
        CallStart();
        return;
    }
    LeavePage();
}

// The prize copy is made before the payment because its ItemBonusInformation holds the range that
// PayPrize needs.
void PageOpenMysteryBox::CreateItemBonus() {
    if (engine::SceneObject* aura = effectAuraUse.Get()) {
        scene_messages::ResetTrigger(aura, "TriOpen");
        scene_messages::SetTrigger(aura, "TriOpen");
    }
    const int position = MysteryBoxPrize::DrawPosition();
    const ItemBonusInformation* info = nullptr;
    // The cast turns a negative position into a huge one, so this single test refuses both ends.
    if (static_cast<size_t>(position) < listItemBonus.size()) {
        DestroyIfAny(itemBonus);
        engine::SceneObject* prize =
            listItemBonus[static_cast<size_t>(position)].Instantiate(containItemBonus.Get());
        prize->transform().SetLocalPosition(glm::vec3(0.0f));
        prize->transform().SetLocalEulerAngles(glm::vec3(0.0f));
        itemBonus = prize;
        info = prize->GetComponent<ItemBonusInformation>();
        scene_messages::SetTrigger(containItemBonus.Get(), "TriOpen");
    }
    // A prize list authored short still pays, from an empty range.
    const glm::vec2 range = info ? info->valueItem : glm::vec2(0.0f);
    const int amount = MysteryBoxPrize::PayPrize(position, range);
    // Read again after PayPrize, so the labels show the totals with the prize in them.
    SetNumber(textCoin, Modules::totalCoin);
    SetNumber(textKey, Modules::totalKey);
    SetNumber(textBox, Modules::totalMysteryBox);
    // Without a prize copy the drawn position serves as the text index.
    const int indexInfo = info ? info->indexInfo : position;
    LanguageText::Set(textTitleItem.Get(), RewardKindText::Title(position, amount, indexInfo),
                      true);
    LanguageText::Set(textNoteItem.Get(), RewardKindText::Note(indexInfo), false);
    Show(textTitleItem, true);
    Show(textNoteItem, true);
    LanguageText::Set(textStatus.Get(), LanguageText::Of(AllLanguages::otherTapContinue()), true);
    // Set last: until then a tap would be handled as the opening one.
    openDone = true;
}

void PageOpenMysteryBox::LeavePage() {
    const std::string& next = Modules::nextPageOpenBox;
    engine::SceneObject* target = next == "ShowAchievement" ? Modules::containAchievement.Get()
                                  : next == "ShopItems"     ? Modules::containShopItem.Get()
                                                            : nullptr;
    // A page name other than the two above gives no target, and this page is then just hidden.
    // Otherwise the target is activated before its camera is told to start.
    if (target) {
        target->SetActive(true);
        if (engine::SceneObject* camera = target->FindChild("MainCamera"))
            camera->SendMessage("CallStart");
    }
    if (engine::SceneObject* root = Modules::containOpenBox.Get()) root->SetActive(false);
}

engine::SceneObject* PageOpenMysteryBox::BoxParent() const {
    return containBox ? containBox.Get() : Modules::containOpenBox.Get();
}

void PageOpenMysteryBox::Update() {
    if (engine::Input::backPressed()) TapScene();
}

bool PageOpenMysteryBox::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "CallStart") return CallStart(), true;
    if (method == "TapScene") return TapScene(), true;
    if (method == "CreateItemBonus") return CreateItemBonus(), true;
    if (method == "AllowClickTap") return AllowClickTap(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
