/*
 * Takes one online race from its start to the result box in three steps. ResetView arms the panel,
 * StartView shows the outcome and pays a win through PayWin, and a delayed HideEffect swaps the
 * panel for the result box. statusRun is the latch between the first two, so StartView does
 * nothing again until ResetView has run. mesWin, stringTitle and bonusCoins carry the outcome
 * across the delay. The same three steps can be called by name through CallMethod.
 */
#include "game/multiplayer/run_effect_view_enemy.h"

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/key_value_store.h"
#include "game/flow/dialog_box.h"
#include "game/flow/language_label.h"
#include "game/flow/page_main_game.h"
#include "game/gameplay/hero_controller.h"
#include "game/localization/all_languages.h"
#include "game/multiplayer/message_result_online.h"
#include "game/multiplayer/race_result_text.h"
#include "game/multiplayer/win_milestones.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace velmora::game {

void RunEffectViewEnemy::Update() {
    // The waiting indicator goes once the first live picture is in.
    if (engine::SceneObject* loading = imageLoading.Get(); loading && loading->activeSelf())
        if (engine::Image* live = imageCheck.Get(); live && live->sprite) loading->SetActive(false);
}

void RunEffectViewEnemy::ResetView() {
    if (engine::Image* avatar = avatarEnemy.Get()) {
        // Without an opponent avatar the placeholder icon is used; if that is missing too, the
        // colour below makes the image fully transparent.
        avatar->sprite = Modules::fbEnemyAvatar ? Modules::fbEnemyAvatar : Modules::iconAvatarNull;
        avatar->color = avatar->sprite ? glm::vec4(1) : glm::vec4(0);
    }
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
        // Both outcome triggers are cleared first, so one still pending from the last race cannot
        // play over the closed state.
        animator->ResetTrigger("TriWin");
        animator->ResetTrigger("TriLose");
        animator->SetTrigger("TriClose");
    }
    // Update hides the indicator as soon as this sprite is set, so the old picture has to go
    // before the indicator is shown again.
    if (engine::Image* check = imageCheck.Get()) check->sprite = nullptr;
    dialog_box::Show(imageLoading.Get(), true);
    if (engine::Label* text = textMessage.Get()) text->text.clear();
    // A HideEffect still pending from an earlier outcome would otherwise close the panel in the
    // middle of the new race.
    CancelInvoke("HideEffect");
    statusRun = false;
}

void RunEffectViewEnemy::StartView(bool gameWin) {
    // A second report of the same race ends here; without the latch it would count the win or loss
    // twice and could pay twice.
    if (statusRun) return;
    statusRun = true;
    auto* animator = gameObject().GetComponent<engine::Animator>();
    engine::Label* text = textMessage.Get();
    if (!gameWin) {
        if (animator) {
            animator->ResetTrigger("TriWin");
            animator->ResetTrigger("TriClose");
            animator->SetTrigger("TriLose");
        }
        if (text) text->text = "YOU\nLOSE", text->color = colorLose;
        Modules::loseNow += 1;
        mesWin = false;
    } else {
        if (animator) {
            animator->ResetTrigger("TriLose");
            animator->ResetTrigger("TriClose");
            animator->SetTrigger("TriWin");
        }
        if (text) text->text = "YOU\nWIN", text->color = colorWin;
        Modules::winNow += 1;
        mesWin = true;
        // PayWin fills these two only when a milestone is paid, so they are emptied here to keep
        // an earlier title and bonus out of this result box.
        stringTitle.clear();
        bonusCoins = 0;
        // Unlike winNow, the saved total stops growing at 100, and from then on a win saves
        // nothing here.
        if (Modules::totalWin < 100) PayWin();
    }
    Modules::PlayAudioClipFree(audioEffect, false);
    Invoke("HideEffect", outcomeSeconds);
}

void RunEffectViewEnemy::PayWin() {
    Modules::totalWin += 1;
    // The total must already include this win. Going from 9 to 10 wins with bonusWin at 1 yields
    // 5000 coins and a bonusWin of 2.
    const WinMilestone milestone = NextWinMilestone(Modules::totalWin, Modules::bonusWin);
    if (milestone.bonusCoins > 0) {
        std::string title = language_label::Pick(AllLanguages::playWinXTimes());
        // The title's first question mark is the slot for the win count; a text without one is
        // shown unchanged.
        if (const auto mark = title.find('?'); mark != std::string::npos)
            title.replace(mark, 1, milestone.number);
        stringTitle = title;
        bonusCoins = milestone.bonusCoins;
        Modules::bonusWin = milestone.bonusWinAfter;
        Modules::totalCoin += milestone.bonusCoins;
    }
    engine::KeyValueStore* store = SaveLoadData::store();
    if (!store) {
        Modules::SaveBonusWinFirst();
        if (bonusCoins > 0) Modules::SaveCoin();
        return;
    }
    // The save calls take no values, so the fields in Modules have to be updated before this
    // point. The coins are written only when some were paid.
    engine::KeyValueStore::Transaction both(*store);
    Modules::SaveBonusWinFirst();
    if (bonusCoins > 0) Modules::SaveCoin();
    both.Commit();
}

void RunEffectViewEnemy::HideEffect() {
    gameObject().SetActive(false);
    dialog_box::Show(Modules::panelHighScoreNow.Get(), true);
    if (PageMainGame* page = PageMainGame::Current())
        dialog_box::Show(page->containUIPlay.Get(), false);
    HeroController* hero = HeroController::Main();
    if (!mesWin) {
        race_result_text::Show(1, "", 0);
        if (hero) PlaceResultModel(hero->modelIdelLose);
    } else {
        // Only a win stops the hero here; the losing branch leaves its state alone.
        if (hero) hero->SetStopGame();
        race_result_text::Show(0, stringTitle, bonusCoins);
        if (hero) PlaceResultModel(hero->modelIdelWin);
    }
    dialog_box::Show(Modules::parentResultOnline.Get(), true);
    dialog_box::Show(Modules::resultOnlineBox.Get(), true);
    if (engine::SceneObject* box = Modules::resultOnlineBox.Get())
        if (auto* result = box->GetComponent<MessageResultOnline>()) result->ShowMessageBox();
    // With this flag down the picture stream neither captures, sends nor shows anything more.
    Modules::startViewOnline = false;
}

void RunEffectViewEnemy::PlaceResultModel(const Template& model) {
    // The old model goes before the checks below, so a missing template or parent leaves an empty
    // place and not the model of the last race.
    if (engine::SceneObject* old = modelResultOnline.Get()) engine::World::Destroy(old);
    modelResultOnline = nullptr;
    engine::SceneObject* parent = Modules::parentResultOnline.Get();
    if (!model.valid() || !parent) return;
    engine::SceneObject* copy = model.Instantiate(parent);
    // The copy is put at its parent's origin, unrotated and at scale 1, whatever transform the
    // template was authored with.
    copy->transform().SetLocalPosition(glm::vec3(0));
    copy->transform().SetLocalEulerAngles(glm::vec3(0));
    copy->transform().SetLocalScale(glm::vec3(1));
    modelResultOnline = copy;
}

bool RunEffectViewEnemy::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ResetView") return ResetView(), true;
    // The argument arrives as a number: 0 is a loss and anything else a win.
    if (method == "StartView") return StartView(engine::ArgInt(arg) != 0), true;
    if (method == "HideEffect") return HideEffect(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
