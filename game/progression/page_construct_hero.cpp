/*
 * Runs a menu page with two panels, characters and hoverboards, built on one scheme: opening a
 * panel clears its list, starts refilling it one entry per physics step, and loads the item in
 * focus as a large preview. A click on an entry moves the focus and reloads the preview, which
 * also yields the price that the panel's button hands to CataloguePurchase. Both panels share a
 * single preview object, so a character must be loaded before a board can be shown. The price
 * button's state lives in the page's fields, and both panels reach theirs through the same
 * PriceButton code.
 */
#include "game/progression/page_construct_hero.h"

#include <cmath>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/effect_up_score.h"
#include "game/gameplay/hero_controller.h"
#include "game/localization/all_languages.h"
#include "game/progression/change_image_click.h"
#include "game/progression/language_text.h"
#include "game/progression/model_thumbnail.h"
#include "game/progression/page_navigation.h"
#include "game/progression/rotate_z_models.h"
#include "game/progression/skis_controller.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

// NaN rather than 0, so that a missing price can't be taken for a free item.
constexpr float kNoPrice = std::numeric_limits<float>::quiet_NaN();
constexpr glm::vec3 kFacingCamera{0, 180, 0};
constexpr glm::vec3 kBoardThumbAngle{50, -215, -10};
// Turned from facing the camera, so the board reads as a board.
constexpr glm::vec3 kRidingAngle{20, 150, 0};
constexpr const char* kPreviewLayer = "KVT-Hero";

// Finds a template by name, so code "001" needs a template called "Hero001". The first match wins,
// and -1 means there is none.
int IndexOfHero(const std::string& code) {
    const TemplateList& list = Modules::listHeroUse;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name() == "Hero" + code) return static_cast<int>(i);
    return -1;
}

int IndexOfSkis(const std::string& code) {
    const TemplateList& list = Modules::listSkisUse;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name() == "Skis" + code) return static_cast<int>(i);
    return -1;
}

// A sale badge shows its picture in opaque white; without one it stays in
// place, fully transparent.
void ShowBadge(engine::Image* badge, const Picture& sale) {
    if (!badge) return;
    badge->sprite = sale;
    badge->color = sale ? glm::vec4(1) : glm::vec4(1, 1, 1, 0);
}

const std::string& Text(const LanguageTexts& texts) { return LanguageText::Of(texts); }

const std::string& Description(const std::vector<LanguageTexts>& list, int index) {
    // Static because the function returns a reference, which must outlive the call even when there
    // is no text. Callers pass -1 for an item that lacks its component.
    static const std::string none;
    return index >= 0 && static_cast<size_t>(index) < list.size() ? Text(list[index]) : none;
}

std::string PriceText(float cost) {
    // A negative result marks a price that can't be used, and the button then reads "-".
    const int price = CataloguePurchase::ValidPrice(cost);
    return price < 0 ? std::string("-") : std::to_string(price);
}

void DestroyChildren(engine::SceneObject* parent) {
    if (!parent) return;
    // Counting upwards works because destroyed children stay in the parent until the frame ends.
    // If they left at once, each removal would shift the rest down and the loop would skip every
    // second one.
    for (size_t i = 0; i < parent->childCount(); ++i) {
        engine::SceneObject* child = parent->GetChild(i);
        // Hidden at once: the destruction itself waits for the frame's end.
        child->SetActive(false);
        engine::World::Destroy(child);
    }
}

void Highlight(engine::SceneObject* entry, bool front) {
    if (auto* click = entry ? entry->GetComponent<ChangeImageClick>() : nullptr)
        front ? click->OpenImageFront() : click->CloseImageFront();
}

// Only switches the other entries off. The entry whose code matches is left as it is, not switched
// on here.
void HighlightOnly(engine::SceneObject* content, const std::string& code) {
    if (!content) return;
    for (size_t i = 0; i < content->childCount(); ++i) {
        engine::SceneObject* entry = content->GetChild(i);
        auto* click = entry->GetComponent<ChangeImageClick>();
        if (click && click->codeObject != code) click->CloseImageFront();
    }
}

}  // namespace

void PageConstructHero::CallStart() {
    ChangeAllLanguage();
    // Keeps the normal colours for ResetOrigin, which puts them back after a refusal has painted
    // the label in colorError.
    if (engine::Label* label = textValueHero.Get()) colorOriginButBuyHero = label->color;
    if (engine::Label* label = textValueSkis.Get()) colorOriginButBuySkis = label->color;
    if (engine::Label* label = textKey.Get()) label->text = std::to_string(Modules::totalKey);
    if (engine::Label* label = textCoin.Get()) label->text = std::to_string(Modules::totalCoin);
    // The focus starts on the items in use. This has to come before the panel opens, because both
    // the list and the preview read these codes.
    codeHeroChoose = Modules::codeHeroUse;
    codeSkisChoose = Modules::codeSkisUse;
    if (engine::Label* score = textHighScore.Get()) {
        if (auto* effect = score->gameObject().GetComponent<EffectUpScore>())
            effect->StartEffect(Modules::totalScore);
        else
            score->text = std::to_string(static_cast<long long>(Modules::totalScore));
    }
    // Opens on the characters without the click sound. It also creates the preview that
    // LoadSkisChoose needs later.
    ButtonBuyHeroClick(false);
}

void PageConstructHero::ButtonBuyHeroClick(bool playAudio) {
    if (playAudio) Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (panelBuyHero) panelBuyHero->SetActive(true);
    if (panelBuySkis) panelBuySkis->SetActive(false);
    // This only clears the list and arms the filling that FixedUpdate does, so the preview loaded
    // next stands before the first entry appears.
    LoadListHero();
    LoadHeroChoose();
}

void PageConstructHero::ButtonBuySkisClick(bool playAudio) {
    if (playAudio) Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (panelBuyHero) panelBuyHero->SetActive(false);
    if (panelBuySkis) panelBuySkis->SetActive(true);
    LoadListSkis();
    LoadSkisChoose();
}

// May be called while a list is still filling: the entries made so far are dropped and the count
// starts again from the first template.
void PageConstructHero::LoadListHero() {
    DestroyChildren(contentHero.Get());
    mesLoadListHero = true;
    runLoadListHero = 0;
}

void PageConstructHero::LoadListSkis() {
    DestroyChildren(contentSkis.Get());
    mesLoadListSkis = true;
    runLoadListSkis = 0;
}

// One entry per list per physics step: the page opens at once and the list
// fills in behind it.
void PageConstructHero::FixedUpdate() {
    if (mesLoadListHero) {
        // The end is noticed one step after the last entry. With three templates, steps one to
        // three build entries 0, 1 and 2; the fourth finds 3 < 3 false, clears the flag and
        // scrolls.
        if (runLoadListHero < static_cast<int>(Modules::listHeroUse.size())) {
            BuildHeroEntry(runLoadListHero);
            ++runLoadListHero;
        } else {
            mesLoadListHero = false;
            FinishList(contentHero.Get(), valueScrollHero, indexChooseHero);
        }
    }
    if (mesLoadListSkis) {
        if (runLoadListSkis < static_cast<int>(Modules::listSkisUse.size())) {
            BuildSkisEntry(runLoadListSkis);
            ++runLoadListSkis;
        } else {
            mesLoadListSkis = false;
            FinishList(contentSkis.Get(), valueScrollSkis, indexChooseSkis);
        }
    }
}

// A list entry for the catalogue template `item`: the entry's copy named
// after the template, so scripts can pick an item; the model, made by the
// caller, on the entry's thumbnail stage; the badge; the focus.
void PageConstructHero::PlaceEntry(engine::SceneObject* entry, engine::SceneObject* model,
                                   const Template& item, const std::string& code,
                                   const Picture& sale, bool focused) {
    entry->SetName(item.name());
    // HighlightOnly compares this code later to decide which entries lose their highlight.
    if (auto* click = entry->GetComponent<ChangeImageClick>()) click->codeObject = code;
    if (engine::SceneObject* badge = entry->FindChild("Sale"))
        ShowBadge(badge->GetComponent<engine::Image>(), sale);
    // Without a thumbnail nothing would take the model over, so it is destroyed instead of being
    // left standing in the scene.
    if (auto* thumbnail = entry->GetComponentInChildren<ModelThumbnail>(true))
        thumbnail->Hold(model);
    else
        engine::World::Destroy(model);
    Highlight(entry, focused);
}

void PageConstructHero::BuildHeroEntry(int index) {
    engine::SceneObject* content = contentHero.Get();
    // A missing content object or entry template skips this entry, but FixedUpdate counts on
    // regardless, so the filling still comes to an end.
    if (!content || !itemTempHero.valid()) return;
    const Template& hero = Modules::listHeroUse[index];
    engine::SceneObject* entry = itemTempHero.Instantiate(content);
    // Made without a parent. ModelThumbnail::Hold keeps the local position, rotation and scale, so
    // the point, scale and angles given here decide how the model stands in its small picture.
    engine::SceneObject* model = hero.Instantiate(pointShowThumHero, glm::vec3(0));
    model->transform().SetLocalScale(scaleShowThumHero);
    model->transform().SetLocalEulerAngles(kFacingCamera);
    auto* character = model->GetComponent<HeroController>();
    if (character) {
        character->SetupShowMenu(2);
        character->CallAniMenu(character->aniIdleMenu, 1, true);
    }
    // The focus is matched by the component's idHero, while LoadHeroChoose looks the template up
    // by name. The two must agree: a template named "Hero001" has to carry the id "001", or the
    // entry and the preview show different items.
    const std::string code = character ? character->idHero : std::string();
    // Noted while the list fills, for FinishList to scroll to. If no entry matches, the earlier
    // index stays.
    if (code == codeHeroChoose) indexChooseHero = index;
    PlaceEntry(entry, model, hero, code, character ? character->iconSale : Picture(),
               code == codeHeroChoose);
}

void PageConstructHero::BuildSkisEntry(int index) {
    engine::SceneObject* content = contentSkis.Get();
    if (!content || !itemTempSkis.valid()) return;
    const Template& board = Modules::listSkisUse[index];
    engine::SceneObject* entry = itemTempSkis.Instantiate(content);
    engine::SceneObject* model = board.Instantiate(pointShowThumSkis, glm::vec3(0));
    model->transform().SetLocalScale(scaleShowThumSkis);
    model->transform().SetLocalEulerAngles(kBoardThumbAngle);
    // Receives the same angles the model was just given; change both together.
    model->AddComponent<RotateZModels>()->originAngle = kBoardThumbAngle;
    auto* skis = model->GetComponent<SkisController>();
    const std::string code = skis ? skis->idSkis : std::string();
    if (code == codeSkisChoose) indexChooseSkis = index;
    PlaceEntry(entry, model, board, code, skis ? skis->iconSale : Picture(),
               code == codeSkisChoose);
}

// Once the last entry stands, the list scrolls to the one in focus.
void PageConstructHero::FinishList(engine::SceneObject* content, const std::vector<float>& scroll,
                                   int index) {
    auto* rect = content ? content->GetComponent<engine::RectTransform>() : nullptr;
    // `scroll` holds one x position per catalogue index. With {0, -120, -240}, index 1 moves the
    // list to x = -120, while index 3 has no value and leaves the list where it is.
    if (!rect || index < 0 || static_cast<size_t>(index) >= scroll.size()) return;
    rect->SetAnchoredPosition({scroll[index], rect->anchoredPosition().y});
}

// The cost matters only in the price state; the other two states replace the number with a word
// and hide the coin.
void PageConstructHero::UpdatePriceLabel(engine::Label* label, engine::SceneObject* coinIcon,
                                         float cost, PriceButtonState state) {
    if (coinIcon) coinIcon->SetActive(state == PriceButtonState::price);
    if (!label) return;
    switch (state) {
        case PriceButtonState::price:
            LanguageText::Set(label, PriceText(cost), true);
            break;
        case PriceButtonState::unlocked:
            LanguageText::Set(label, Text(AllLanguages::heroUnlocked()), true);
            break;
        case PriceButtonState::selected:
            LanguageText::Set(label, Text(AllLanguages::heroSelected()), true);
            break;
    }
}

void PageConstructHero::LoadHeroChoose() {
    if (engine::SceneObject* old = heroChooseShow.Get()) {
        old->SendMessage("RemoveShadowFixed");
        engine::World::Destroy(old);
    }
    // Reference and price are cleared before the lookup, so an unknown code leaves neither the old
    // character nor its price behind. LoadSkisChoose takes the empty reference as a sign that
    // there is nothing to put a board under.
    heroChooseShow = {};
    costHeroChoose_ = kNoPrice;
    const int index = IndexOfHero(codeHeroChoose);
    if (index < 0) return;
    engine::SceneObject* root = Modules::containHeroConstruct.Get();
    engine::SceneObject* preview =
        Modules::listHeroUse[index].Instantiate(pointShowHero, glm::vec3(0));
    Modules::SetLayer(preview, kPreviewLayer, true);
    preview->SetParent(root, true);
    // Local scale and angles are relative to the parent, so they are set after it.
    preview->transform().SetLocalScale(scaleShowHero);
    preview->transform().SetLocalEulerAngles(kFacingCamera);
    heroChooseShow = preview;
    auto* character = preview->GetComponent<HeroController>();
    if (character) {
        character->SetupShowMenu(2);
        character->CallAniMenu(character->aniIdleMenu, 1, true);
        costHeroChoose_ = character->costHero;
    }
    ShowBadge(iconHeroSale.Get(), character ? character->iconSale : Picture());
    LanguageText::Set(
        textNoteHero.Get(),
        Description(AllLanguages::heroInfoHero(), character ? character->noteHero : -1), false);
    UpdatePriceLabel(textValueHero.Get(), iconCoinHero.Get(), costHeroChoose_,
                     CataloguePurchase::HeroState(codeHeroChoose));
    // Saved after the label is updated, as this is the text ResetOrigin restores. If the player
    // picks another item while a refusal is showing, the reset brings back the new item's text,
    // not the old one's.
    if (engine::Label* label = textValueHero.Get()) valueOriginButBuyHero = label->text;
    // Clips are matched to characters by catalogue index; a character beyond the end of the list
    // stays silent.
    if (static_cast<size_t>(index) < audioHero.size()) PlayAudioHero(audioHero[index]);
}

// The board is shown under the character previewed last, riding it.
void PageConstructHero::LoadSkisChoose() {
    const int index = IndexOfSkis(codeSkisChoose);
    // Reuses the object LoadHeroChoose made, moving and posing it anew. Nothing done to it here
    // has to be undone, since returning to the characters panel destroys it and builds a fresh
    // one.
    engine::SceneObject* preview = heroChooseShow.Get();
    if (index < 0 || !preview) return;
    engine::SceneObject* root = Modules::containHeroConstruct.Get();
    preview->SetParent(root, true);
    preview->transform().SetPosition(pointShowSkis);
    preview->transform().SetLocalScale(scaleShowSkis);
    preview->transform().SetLocalEulerAngles(kRidingAngle);
    const Template& board = Modules::listSkisUse[index];
    auto* character = preview->GetComponent<HeroController>();
    if (character) {
        character->mySkis = board;
        character->SetupShowMenu(2);
        character->CallAniMenu(character->aniRunSkis, 1, true);
    }
    // The old board goes at once: destruction waits for the frame's end, and
    // the new one is found by the same name.
    if (engine::SceneObject* old = Modules::GetChildObject(preview, "Skis")) {
        old->SetName("SkisRemoved");
        old->SetActive(false);
        engine::World::Destroy(old);
    }
    engine::SceneObject* mounted = nullptr;
    if (character) {
        ItemAddHero item;
        item.model = board;
        item.setupItem.push_back(
            {character->codeBody, "BoardMount", glm::vec3(0), glm::vec3(0), glm::vec3(1)});
        // The board's price, badge and note are read from this mounted copy. Without a
        // HeroController there is no body to mount it on, so they fall back to no price, no badge
        // and an empty note.
        mounted = Modules::SetModelUseItem(preview, character->codeBody, item, "Skis", true);
    }
    auto* skis = mounted ? mounted->GetComponent<SkisController>() : nullptr;
    ShowBadge(iconSkisSale.Get(), skis ? skis->iconSale : Picture());
    // Set again because the new board joined the preview after LoadHeroChoose had assigned the
    // layer.
    Modules::SetLayer(preview, kPreviewLayer, true);
    if (character)
        for (const ObjectRef& hide : character->listObjectHide)
            if (engine::SceneObject* object = hide.Get()) object->SetActive(false);
    costSkisChoose_ = skis ? skis->costSkis : kNoPrice;
    LanguageText::Set(textNoteSkis.Get(),
                      Description(AllLanguages::heroInfoHoverboard(), skis ? skis->noteSkis : -1),
                      false);
    UpdatePriceLabel(textValueSkis.Get(), iconCoinSkis.Get(), costSkisChoose_,
                     CataloguePurchase::SkisState(codeSkisChoose));
    if (engine::Label* label = textValueSkis.Get()) valueOriginButBuySkis = label->text;
}

// A click on an entry only moves the focus and the preview; buying and selecting are left to the
// price button. The code is stored first because LoadHeroChoose reads it from the field.
void PageConstructHero::ButtonHeroClick(const std::string& codeHero) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    codeHeroChoose = codeHero;
    LoadHeroChoose();
    ResetButtonListHero(codeHero);
}

void PageConstructHero::ButtonSkisClick(const std::string& codeSkis) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    codeSkisChoose = codeSkis;
    LoadSkisChoose();
    ResetButtonListSkis(codeSkis);
}

void PageConstructHero::ResetButtonListHero(const std::string& codeActive) {
    HighlightOnly(contentHero.Get(), codeActive);
}

void PageConstructHero::ResetButtonListSkis(const std::string& codeActive) {
    HighlightOnly(contentSkis.Get(), codeActive);
}

// The two panels' price buttons work alike; each panel names its own parts.
PageConstructHero::PriceButton PageConstructHero::HeroButton() {
    // Values follow the field order of PriceButton. The flag, saved text, colour and code are
    // references to the page's fields, but the cost is a copy, so build the struct anew for each
    // use rather than keeping one.
    return {textValueHero.Get(),
            iconCoinHero.Get(),
            showErrorHero,
            valueOriginButBuyHero,
            colorOriginButBuyHero,
            codeHeroChoose,
            costHeroChoose_,
            &CataloguePurchase::ChooseHero,
            &CataloguePurchase::HeroState,
            "ResetValueOriginHero"};
}

PageConstructHero::PriceButton PageConstructHero::SkisButton() {
    return {textValueSkis.Get(),
            iconCoinSkis.Get(),
            showErrorSkis,
            valueOriginButBuySkis,
            colorOriginButBuySkis,
            codeSkisChoose,
            costSkisChoose_,
            &CataloguePurchase::ChooseSkis,
            &CataloguePurchase::SkisState,
            "ResetValueOriginSkis"};
}

void PageConstructHero::PressPrice(const PriceButton& button) {
    // Checked before the sound, so a press during a refusal is silent as well as without effect.
    if (button.showError) return;
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    switch (button.choose(button.code, button.cost)) {
        case ChoiceOutcome::bought:
            if (engine::Label* label = textCoin.Get())
                label->text = std::to_string(Modules::totalCoin);
            // A purchase also leaves the item selected, so after refreshing the coin total it
            // shares the label update below.
            [[fallthrough]];
        case ChoiceOutcome::selected:
            UpdatePriceLabel(button.label, button.coin, button.cost, PriceButtonState::selected);
            // Replaces the saved price, so that a later reset restores "selected" instead of a
            // number.
            if (button.label) button.valueOrigin = button.label->text;
            return;
        case ChoiceOutcome::notEnoughCoins:
            ShowError(button, Text(AllLanguages::heroNotEnough()));
            return;
        case ChoiceOutcome::invalidPrice:
            return;
    }
}

void PageConstructHero::ShowError(const PriceButton& button, const std::string& textError) {
    // The button is passed as const, yet showError is a reference, so this write lands in the
    // page's own field and is seen by the next PriceButton built.
    button.showError = true;
    if (button.label) {
        LanguageText::Set(button.label, textError, true);
        button.label->color = colorError;
    }
    if (button.coin) button.coin->SetActive(false);
    // Ends the refusal after one second by method name. Until that call arrives, showError keeps
    // the button locked.
    Invoke(button.resetMethod, 1.0f);
}

void PageConstructHero::ResetOrigin(const PriceButton& button) {
    button.showError = false;
    if (button.label) {
        button.label->text = button.valueOrigin;
        button.label->color = button.colorOrigin;
    }
    // The coin is decided from the current state instead of being switched back on, because an
    // owned item shows a word and must have no coin.
    if (button.coin) button.coin->SetActive(button.state(button.code) == PriceButtonState::price);
}

void PageConstructHero::ButtonCoinHeroClick() { PressPrice(HeroButton()); }
void PageConstructHero::ButtonCoinSkisClick() { PressPrice(SkisButton()); }
void PageConstructHero::ShowMessageErrorHero(const std::string& textError) {
    ShowError(HeroButton(), textError);
}
void PageConstructHero::ShowMessageErrorSkis(const std::string& textError) {
    ShowError(SkisButton(), textError);
}
void PageConstructHero::ResetValueOriginHero() { ResetOrigin(HeroButton()); }
void PageConstructHero::ResetValueOriginSkis() { ResetOrigin(SkisButton()); }

void PageConstructHero::PlayAudioHero(const AudioClipRef& clip) {
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    if (!source || !clip) return;
    // All the characters share the page's one audio source, so a new clip takes the place of the
    // previous one.
    source->clip = clip;
    source->Play();
}

void PageConstructHero::ButtonPlayClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // Set before leaving, so the main page finds it when it is shown. When statusGame is over,
    // BackToMain sends only "ResetGame" and ignores its `play` argument, which leaves this flag as
    // the one record that the player asked to play.
    Modules::autoTapPlay = true;
    PageNavigation::BackToMain(Modules::containHeroConstruct, true);
}

void PageConstructHero::ButtonGoHomeClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    PageNavigation::BackToMain(Modules::containHeroConstruct, false);
}

void PageConstructHero::ButtonRankClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    PageNavigation::OnToBoards(Modules::containHeroConstruct);
}

// Covers only the page's fixed titles. Price words and descriptions are put in the current
// language when LoadHeroChoose or LoadSkisChoose runs.
void PageConstructHero::ChangeAllLanguage() {
    LanguageText::Set(textPlay.Get(), Text(AllLanguages::menuPlay()), true);
    LanguageText::Set(textCharactersA.Get(), Text(AllLanguages::heroCharacters()), true);
    LanguageText::Set(textCharactersB.Get(), Text(AllLanguages::heroCharacters()), true);
    LanguageText::Set(textHoverboardA.Get(), Text(AllLanguages::heroHoverboard()), true);
    LanguageText::Set(textHoverboardB.Get(), Text(AllLanguages::heroHoverboard()), true);
}

void PageConstructHero::Update() {
    if (engine::Input::backPressed()) ButtonGoHomeClick();
}

// Maps method names to calls; the comma runs the void method and then returns true. For the two
// panel methods the number becomes `playAudio`, so 0 opens the panel silently. Names not listed
// here go on to Component.
bool PageConstructHero::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "CallStart") return CallStart(), true;
    if (method == "ButtonBuyHeroClick") return ButtonBuyHeroClick(engine::ArgInt(arg, 1)), true;
    if (method == "ButtonBuySkisClick") return ButtonBuySkisClick(engine::ArgInt(arg, 1)), true;
    if (method == "ButtonHeroClick") return ButtonHeroClick(engine::ArgString(arg)), true;
    if (method == "ButtonSkisClick") return ButtonSkisClick(engine::ArgString(arg)), true;
    if (method == "ButtonCoinHeroClick") return ButtonCoinHeroClick(), true;
    if (method == "ButtonCoinSkisClick") return ButtonCoinSkisClick(), true;
    if (method == "ButtonPlayClick") return ButtonPlayClick(), true;
    if (method == "ButtonGoHomeClick") return ButtonGoHomeClick(), true;
    if (method == "ButtonRankClick") return ButtonRankClick(), true;
    if (method == "ChangeAllLanguage") return ChangeAllLanguage(), true;
    // These two names are the strings HeroButton and SkisButton hand to Invoke. Keep the spelling
    // the same in both places, or a refusal would never clear and its button would stay locked.
    if (method == "ResetValueOriginHero") return ResetValueOriginHero(), true;
    if (method == "ResetValueOriginSkis") return ResetValueOriginSkis(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
