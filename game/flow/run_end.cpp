/*
 * Settles a crash: either keys are paid to go on, or the run ends and the next page or the bonus
 * dialog opens. BeginOffer raises a flag shared by the whole file; a paid HandleReborn or the
 * first EndOfRun lowers it. EndOfRun leads to the first-run bonus or to HandleGameOver, which
 * banks through BankRun before it chooses a page. The totals live in Modules, and key, coin and
 * score totals are saved as soon as they change.
 */
#include "game/flow/run_end.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/label.h"
#include "game/effects/gradient.h"
#include "game/flow/dialog_box.h"
#include "game/flow/language_label.h"
#include "game/flow/page_main_game.h"
#include "game/flow/service_calls.h"
#include "game/gameplay/barrier_controller.h"
#include "game/gameplay/barrier_information.h"
#include "game/gameplay/item_information.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

// True from BeginOffer until the continue is paid for or the run is ended.
bool offer = false;

// Switches off the barriers and items around the hero, so that a continued run does not start
// inside them. The reach grows with the speed: a rangeReborn of 2 at a speedGame of 10 clears a
// radius of 20.
void ClearTheWay(engine::SceneObject& hero) {
    static std::vector<engine::Collider*> found;  // keeps its capacity between continues
    const float radius = Modules::rangeReborn * Modules::speedGame;
    engine::Physics::OverlapSphere(hero.transform().position(), radius, found);
    for (engine::Collider* collider : found) {
        engine::SceneObject& o = collider->gameObject();
        if (auto* barrier = o.GetComponent<BarrierInformation>()) {
            engine::SceneObject* parent = barrier->parentBarrier.Get();
            // The collider found may be just one part of a barrier, so the parent is reset and
            // hidden as a whole. Barriers marked neverDestroy, or without a parent, stay.
            if (parent && !barrier->neverDestroy) {
                if (auto* controller = parent->GetComponent<BarrierController>())
                    controller->ResetBarrier();
                parent->SetActive(false);
            }
        } else if (auto* item = o.GetComponent<ItemInformation>()) {
            const TypeItems t = item->typeItem;
            // Items of these three types stay active even inside the cleared radius.
            if (t == TypeItems::nextGate || t == TypeItems::startTunner ||
                t == TypeItems::endTunner)
                continue;
            item->ResetItem();
            o.SetActive(false);
        }
    }
}

// The page root's camera below "MainCamera" starts the page.
void StartPage(engine::SceneObject* page) {
    if (!page) return;
    engine::SceneObject* camera = page->FindChild("MainCamera");
    if (camera) camera->SendMessage("CallStart");
}

// The new page is shown before its camera gets CallStart, so the page starts while its root is
// already switched on.
void SwitchToPage(engine::SceneObject* page) {
    dialog_box::Show(page, true);
    dialog_box::Show(Modules::containMainGame.Get(), false);
    StartPage(page);
}

}  // namespace

int RunEnd::SaveMePrice() {
    if (Modules::timeSaveMe <= 0) return 1;
    // 1 << 30 is the last power of two that fits a 32-bit int, so larger counts are capped before
    // the shift. A timeSaveMe of 3 costs 8 keys.
    if (Modules::timeSaveMe >= 31) return INT_MAX;
    return 1 << Modules::timeSaveMe;
}

bool RunEnd::HandleReborn() {
    const int price = SaveMePrice();
    // With too few keys nothing is changed and the offer stays open, so EndOfRun can still close
    // the run.
    if (Modules::totalKey < price) return false;
    Modules::totalKey -= price;
    Modules::SaveKey();
    engine::SceneObject* hero = Modules::mainCharacter.Get();
    if (hero) hero->SendMessage("ResetItemUse");
    Modules::RebornGame();
    if (hero) hero->SendMessage("ReStart");
    if (engine::SceneObject* particles = Modules::parReborn.Get())
        particles->SendMessage("PlayParticle");
    Modules::PlayAudioClipFree(Modules::audioParReborn, false);
    if (hero) ClearTheWay(*hero);
    if (PageMainGame* page = PageMainGame::Current())
        if (engine::SceneObject* chaser = page->createEnemyLeft.Get())
            chaser->SendMessage("ReStart");
    offer = false;  // this crash is settled; the next one opens a new offer
    return true;
}

void RunEnd::CheckShowAds() {
    // With timeShowInterstitial at 3 and the counter at 0, two game overs only count up to 2; the
    // third shows the advert and starts again from 0. At 1 or less every game over shows one.
    if (Modules::runTimeShowInterstitial < Modules::timeShowInterstitial - 1) {
        ++Modules::runTimeShowInterstitial;
        return;
    }
    service_calls::ShowInterstitial();
    Modules::runTimeShowInterstitial = 0;
}

void RunEnd::HandleGameOver() {
    CheckShowAds();
    Modules::showScorePlay = true;
    // BankRun is called in the condition, so the run is banked whichever page follows. A new best
    // goes before waiting mystery boxes, and those go before the achievement page.
    if (BankRun()) {
        SwitchToPage(Modules::containHighScore.Get());
    } else if (Modules::totalMysteryBox > 0) {
        Modules::nextPageOpenBox = "ShowAchievement";
        SwitchToPage(Modules::containOpenBox.Get());
    } else {
        SwitchToPage(Modules::containAchievement.Get());
    }
}

bool RunEnd::BankRun() {
    Modules::UpdateIndexRunTerrain();
    Modules::totalCoin += Modules::coinPlayer;
    Modules::SaveCoin();
    Modules::SavePickedTotals();
    // Equalling the best is not a new best: 500 against 500 returns false. The coins and pickups
    // are already saved by this point.
    if (Modules::scorePlayer <= Modules::totalScore) return false;
    Modules::totalScore = Modules::scorePlayer;
    Modules::SaveScore();
    return true;
}

void RunEnd::ShowBonusFirst() {
    Modules::totalCoin += 5000;
    Modules::SaveCoin();
    auto& unlocked = Modules::listSkisUnlock;
    // The reward is added only when it is not in the list yet, so a player who already has it gets
    // no duplicate entry.
    if (std::find(unlocked.begin(), unlocked.end(), Modules::codeSkisReward) == unlocked.end()) {
        unlocked.push_back(Modules::codeSkisReward);
        Modules::SaveListSkisUnlock();
    }
    // From here on EndOfRun takes the HandleGameOver branch, so it does not give the bonus again.
    Modules::bonusFirst = 1;
    Modules::SaveBonusWinFirst();
    dialog_box::Open(Modules::bonusFirstBox.Get());
}

void RunEnd::BeginOffer() { offer = true; }
bool RunEnd::offerOpen() { return offer; }

bool RunEnd::EndOfRun() {
    if (!offer) return false;
    // Lowered before the handling starts, so a further call, even one made during it, returns
    // false and banks nothing.
    offer = false;
    if (Modules::bonusFirst >= 1)
        HandleGameOver();
    else
        ShowBonusFirst();
    return true;
}

void RunEnd::ShowMessageBonusRoad(int typeMessage) {
    engine::SceneObject* panel = Modules::panelTextEffectBonus.Get();
    if (!panel) return;
    // A win (0) or lose (1) banner still on display is not replaced. A banner of another type
    // gives way to the new message at once.
    if (panel->activeInHierarchy() &&
        (Modules::oldTypeMessage == 0 || Modules::oldTypeMessage == 1))
        return;
    panel->SetActive(true);
    engine::SceneObject* holder = panel->GetChild(1);
    if (!holder) return;
    // The defaults serve every type other than 0 and 1: orange bonus-road text.
    glm::vec4 color{1, 0.59f, 0, 1};
    const LanguageTexts* top = &AllLanguages::playBonus();
    const LanguageTexts* down = &AllLanguages::playRoad();
    if (typeMessage == 1) {
        color = {1, 0, 0, 1};
        top = &AllLanguages::playLoseTop();
        down = &AllLanguages::playLoseDown();
    } else if (typeMessage == 0) {
        color = {0, 1, 0, 1};
        top = &AllLanguages::playWinTop();
        down = &AllLanguages::playWinDown();
    }
    const LanguageTexts* texts[2] = {top, down};
    for (size_t i = 0; i < 2; ++i) {
        engine::SceneObject* line = holder->GetChild(i);
        if (!line) continue;
        // A line with a gradient is tinted through its start colour, and its label colour is left
        // alone; without one the label takes the colour. The gradient wants bytes, so 0.59 * 255 =
        // 150.45 becomes 150.
        if (auto* gradient = line->GetComponent<Gradient>())
            gradient->StartColor = glm::u8vec4(color * 255.0f);
        if (auto* label = line->GetComponent<engine::Label>()) {
            language_label::Set(label, *texts[i]);
            if (!line->GetComponent<Gradient>()) label->color = color;
        }
    }
    if (auto* animator = panel->GetComponent<engine::Animator>())
        animator->Play("TextEffectBonusRoadRun");
    Modules::oldTypeMessage = typeMessage;
}

}  // namespace velmora::game
