// What each pickup does to the runner: counters, the timed power-ups with
// their panels and worn models, the flights that replace each other, and the
// hoverboard on a double tap.
#include <algorithm>
#include <string>

#include "engine/animation/animation.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/ui/label.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/hero_controller.h"
#include "game/gameplay/panel_show_use_item.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"
#include "game/state/scene_messages.h"

namespace velmora::game {
namespace {

// An index past the end of the list gives an empty picture instead of a bad read, so a short icon
// list still lets the panel open.
Picture Icon(size_t index) {
    return index < Modules::listIconItem.size() ? Modules::listIconItem[index] : Picture();
}

engine::SceneObject* Runner() { return Modules::mainCharacter.Get(); }

// A child already carrying this name is kept as it is, so repeated pickups never stack a second
// model. The name is also the key Unmount removes by, so both calls must spell it alike.
void Mount(const std::string& codeBody, const ItemAddHero& item, const char* name) {
    if (!Modules::GetChildObject(Runner(), name))
        Modules::SetModelUseItem(Runner(), codeBody, item, name, true);
}

void Unmount(const char* name) { Modules::RemoveModelUseItem(Runner(), name); }

// Shows the value as text, such as "x6" for 6. Changing xPointPlayer alone leaves the old text
// standing until this runs.
void SetXPointText() {
    if (engine::Label* label = Modules::textXPointPlay.Get())
        label->text = "x" + std::to_string(Modules::xPointPlayer);
}

}  // namespace

// Applies one pickup at once. pointXItems matters only to the flights, the balloon and the bonus
// road, and useBuy only to the score booster. The worn items read their use flag before setting
// it, so a second pickup during the effect renews the panel without mounting again.
void HeroController::RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy) {
    switch (codeItem) {
        case TypeItems::coin:
            Modules::coinPlayer += 1;
            if (engine::Label* label = Modules::textCoinPlay.Get())
                label->text = std::to_string(Modules::coinPlayer);
            break;
        case TypeItems::key:
            Modules::totalKey += 1;
            break;
        case TypeItems::sneaker:
            if (!Modules::usePower) {
                Mount(codeBody, Modules::itemShoeLeft, "ShoeLeft");
                Mount(codeBody, Modules::itemShoeRight, "ShoeRight");
            }
            Modules::usePower = true;
            Modules::SetPanelShowItem(TypeItems::sneaker, Icon(1));
            break;
        case TypeItems::magnet:
            if (!Modules::useMagnet) Mount(codeBody, Modules::itemMagnet, "Magnet");
            Modules::useMagnet = true;
            Modules::SetPanelShowItem(TypeItems::magnet, Icon(2));
            SetAniAddMagnet();
            break;
        case TypeItems::jetpack:
            if (!Modules::useRocket) Mount(codeBody, Modules::itemRocket, "Rocket");
            SetLaneFollowItem(pointXItems);
            Modules::distanceEnemy = 2;
            Modules::useRocket = true;
            Modules::SetPanelShowItem(TypeItems::jetpack, Icon(3));
            // Speed and collider width are set before SetAniAddRocket retires a running hoverbike.
            // That removal passes withFall as false, so it skips EndFlight, which would put both
            // back to their normal values.
            CreateEffectItemFly(1);
            SetAniAddRocket();
            JumpHero();
            break;
        case TypeItems::trampoline:
            SetLaneFollowItem(pointXItems);
            Modules::distanceEnemy = 2;
            Modules::useJumper = true;
            // The trampoline gets three quarters of the flight speed: with speedAddUseRocket at 2,
            // speedAddMoreUse becomes 1.5, against 2 for the jetpack.
            CreateEffectItemFly(0.75f);
            SetAniAddJumper();
            JumpHero();
            break;
        case TypeItems::hoverbike:
            if (!Modules::useCable) Mount(codeBody, Modules::itemCable, "Cable");
            SetLaneFollowItem(pointXItems);
            Modules::distanceEnemy = 2;
            Modules::useCable = true;
            Modules::SetPanelShowItem(TypeItems::hoverbike, Icon(5));
            CreateEffectItemFly(1);
            SetAniAddCable();
            JumpHero();
            break;
        case TypeItems::xpoint:
            // Only the first pickup doubles the multiplier. The amount added is kept in
            // numberXpoint so that the end of the effect can take back exactly that much: at 3,
            // numberXpoint is 3 and the multiplier becomes 6. Another pickup before the end leaves
            // it at 6.
            if (!Modules::useXPoint) {
                Modules::numberXpoint = Modules::xPointPlayer;
                Modules::xPointPlayer += Modules::numberXpoint;
                Modules::ShowPanelEffectAddPoint(Modules::numberXpoint, glm::vec3(0.0f),
                                                 Modules::containEffectAddPoint.Get(), 0.3f);
                // The text follows 0.3 later, the same value handed to the panel effect above, so
                // the number does not change at the moment of pickup.
                Invoke("UpdateXPoint", 0.3f);
            }
            Modules::useXPoint = true;
            Modules::SetPanelShowItem(TypeItems::xpoint, Icon(4));
            break;
        case TypeItems::hoverboard:
            // At the cap the extra board is dropped: with a maximum of 5 and 5 owned, the count
            // stays 5.
            Modules::totalSkis = std::min(Modules::totalSkis + 1, Modules::maxHoverboard);
            break;
        case TypeItems::scoreBooster:
            // A bought booster raises the multiplier by one right away, while a collected one goes
            // into the capped stock.
            if (useBuy) {
                Modules::xPointPlayer += 1;
                Modules::ShowPanelEffectAddPoint(1, glm::vec3(0.0f),
                                                 Modules::containEffectAddPoint.Get(), 0.3f);
                Invoke("UpdateXPoint", 0.3f);
            } else {
                Modules::totalScoreBooster =
                    std::min(Modules::totalScoreBooster + 1, Modules::maxScorebooster);
            }
            break;
        case TypeItems::headStart:
            Modules::totalHeadStart = std::min(Modules::totalHeadStart + 1, Modules::maxHeadstart);
            break;
        case TypeItems::mysteryBox:
            Modules::totalMysteryBox += 1;
            break;
        case TypeItems::balloon:
            StartBalloon(pointXItems);
            break;
        case TypeItems::missions:
            CountMission();
            break;
        case TypeItems::challenge:
            CountChallenge();
            break;
        case TypeItems::roadBonus:
            StartBonusRoad(pointXItems);
            break;
        case TypeItems::boxBonus:
            // Outside the bonus road the box does nothing, not even its sound.
            if (!Modules::useBonus) break;
            Modules::PlayAudioClipFree(Modules::audioEatBonusBox, false);
            // The box's reward belongs to the missions' reward code.
            SetDownBonusRoad(2);
            break;
        default:
            // The gates and tunnel markers act on contact.
            break;
    }
}

// A named method of its own, because Invoke reaches the delayed update by the name "UpdateXPoint".
void HeroController::UpdateXPoint() { SetXPointText(); }

void HeroController::CountMission() {
    // The callback may be unset, in which case the pickup has no effect here.
    if (countMissionItem) countMissionItem();
}

void HeroController::CountChallenge() {
    if (collectChallengeLetter) collectChallengeLetter(valueChallenge, indexChallenge);
}

// Takes the worn models off by name without asking which of them are on, so the names must match
// those used for mounting.
void HeroController::ResetItemUse() {
    for (const char* name :
         {"Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Parasol", "Cable"})
        Unmount(name);
    if (Modules::useXPoint) {
        Modules::xPointPlayer -= Modules::numberXpoint;
        SetXPointText();
    }
}

// Spends one hoverboard and puts the runner on it. Each early return comes before the count
// changes, so a refused call costs nothing.
void HeroController::UseSkis() {
    if (Modules::statusGame != StatusGame::play || Modules::useBonus || !CheckAniAllowSkis() ||
        Modules::totalSkis < 1)
        return;
    if (Modules::gameGuide == "YES") {
        // During the guide a board can be used only at step 4. Moving on to step 5 makes further
        // uses fail this test until the guide is over.
        if (Modules::stepGuide != 4) return;
        Modules::stepGuide = 5;
        engine::SceneObject* panel = Modules::panelGameGuide.Get();
        engine::SceneObject* text = panel ? panel->FindDescendant("TextGuide") : nullptr;
        auto* label = text ? text->GetComponent<engine::Label>() : nullptr;
        // A negative language index falls back to 0, since the cast would otherwise turn it into a
        // huge number. The upper end is checked against each text list before it is read.
        const auto lang = static_cast<size_t>(std::max(0, Modules::indexLanguage));
        // With no head start in stock there is nothing more to teach, so the guide is ended and
        // saved here. Otherwise it continues with the hoverbike.
        if (Modules::totalHeadStart < 1) {
            if (label && lang < AllLanguages::playBeginMove().size())
                label->text = AllLanguages::playBeginMove()[lang];
            Modules::gameGuide = "NO";
            Modules::SaveGameGuide();
            Invoke("RemoveGuide", 1);
        } else {
            Modules::SetAllowHoverbike(true);
            if (label && lang < AllLanguages::playUseHoverbike().size())
                label->text = AllLanguages::playUseHoverbike()[lang];
            // The reset hid its picture, not the object.
            scene_messages::SetPictureShown(panel->FindDescendant("IconItemBuy"), true);
        }
    }
    Modules::PlayAudioClipFree(Modules::audioUpSkis, false);
    Modules::SetPanelShowItem(TypeItems::hoverboard, Icon(0));
    Modules::useSkis = true;
    Modules::totalSkis -= 1;
    Modules::SaveSkis();
    if (mySkis.valid()) {
        // The board's item is built on the spot from the model in mySkis, with a single setup
        // entry for the current body: zero vectors and unit scale.
        ItemAddHero board;
        board.model = mySkis;
        board.setupItem.push_back(
            {codeBody, "BoardMount", glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(1.0f)});
        Mount(codeBody, board, "Skis");
    }
    // The run type is switched before a clip is chosen, because the fallback below plays the clip
    // of the new type. Types other than these two, such as a flight's, stay unchanged.
    if (typeAniRun == TypeAniRun::runNormal) typeAniRun = TypeAniRun::runSkis;
    if (typeAniRun == TypeAniRun::runMagnet) typeAniRun = TypeAniRun::runSkisMagnet;
    // Without a usable call clip the runner goes straight to the run clip of the current type.
    if (!aniCallSkis.empty() && aniHero.Get() && aniHero.Get()->GetState(aniCallSkis)) {
        CallAniNew(aniCallSkis, TypeAniRun::callSkis, false, 1, 0, -1);
    } else {
        CallAniNew(RunClipOf(typeAniRun), typeAniRun, false, 1, 0, -1);
    }
    ResetDown(false, false);
}

// Maps a timed item to its removal. Jetpack and hoverbike fall to the default, so ending them
// through this method changes nothing.
void HeroController::EndTimedItem(TypeItems item) {
    switch (item) {
        case TypeItems::sneaker:
            RemovePowerItem();
            break;
        case TypeItems::magnet:
            RemoveMagnetItem(true);
            break;
        case TypeItems::xpoint:
            RemoveXPointItem();
            break;
        case TypeItems::hoverboard:
            RemoveSkisItem(true);
            break;
        default:
            break;  // flights end through their fall
    }
}

void HeroController::RemovePowerItem() {
    Modules::usePower = false;
    Unmount("ShoeLeft");
    Unmount("ShoeRight");
}

// With setAni false only the flag and the model go, and the running animation is left to the
// caller.
void HeroController::RemoveMagnetItem(bool setAni) {
    Modules::useMagnet = false;
    Unmount("Magnet");
    if (setAni) {
        SetAniRemoveMagnet();
        ResetDown(false, false);
    }
}

void HeroController::RemoveXPointItem() {
    // Subtracts the stored amount instead of halving, so boosters bought meanwhile survive: 3
    // doubled to 6, raised to 7 by a purchase, ends at 4. The flag test keeps a second call from
    // subtracting again.
    if (Modules::useXPoint) {
        Modules::xPointPlayer -= Modules::numberXpoint;
        SetXPointText();
    }
    Modules::useXPoint = false;
}

void HeroController::RemoveSkisItem(bool setAni) {
    Modules::useSkis = false;
    Unmount("Skis");
    if (setAni) {
        SetAniRemoveSkis();
        ResetDown(false, false);
    }
}

// The progress is removed first, and only then is the panel asked whether it is still showing, so
// the board is not ended here while a panel will do it.
void HeroController::CloseHoverboard() {
    PanelShowUseItem::RemoveProgress(TypeItems::hoverboard);
    // The panel ends the board at its close; a board without a panel ends now.
    if (!PanelShowUseItem::Showing(TypeItems::hoverboard)) RemoveSkisItem(true);
}

// Shared by the flights: sets the extra speed, starts the speed particles and doubles the
// collider's width.
void HeroController::CreateEffectItemFly(float speedMore) {
    Modules::speedAddMoreUse = Modules::speedAddUseRocket * speedMore;
    if (engine::SceneObject* effect = Modules::parSpeedFly.Get()) {
        effect->SetActive(true);
        if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
    if (engine::SceneObject* volume = myCollider.Get()) {
        const glm::vec3 s = volume->transform().localScale();
        // The width comes from originScaleX, not from the current scale, so one flight replacing
        // another cannot widen it further: an origin of 1 gives 2 each time.
        volume->transform().SetLocalScale({originScaleX * 2, s.y, s.z});
    }
}

// Undoes CreateEffectItemFly. The effect object stays active and only its particle system is
// stopped.
void HeroController::RemoveEffectItemFly() {
    Modules::speedAddMoreUse = 1;
    if (engine::SceneObject* effect = Modules::parSpeedFly.Get())
        if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Stop();
    if (engine::SceneObject* volume = myCollider.Get()) {
        const glm::vec3 s = volume->transform().localScale();
        volume->transform().SetLocalScale({originScaleX, s.y, s.z});
    }
}

// The board is hidden, not unmounted, and useSkis stays as it was, so EndFlight can show the same
// model again.
void HeroController::HideSkisForFlight() {
    if (engine::SceneObject* board = Modules::GetChildObject(Runner(), "Skis"))
        board->SetActive(false);
}

// Pass withFall as true when the flight is really over, and false when another flight takes its
// place: the fall, the speed reset and the return of the board must then wait for that next
// flight's end.
void HeroController::RemoveRocketItem(bool withFall) {
    Modules::useRocket = false;
    Unmount("Rocket");
    if (withFall) EndFlight();
}

void HeroController::RemoveCableItem(bool withFall) {
    Modules::useCable = false;
    Unmount("Cable");
    if (withFall) EndFlight();
}

void HeroController::RemoveJumperItem(bool withFall) {
    Modules::useJumper = false;
    if (withFall) EndFlight();
}

// Common landing for the three flights. Each remover clears its own flag before calling this.
void HeroController::EndFlight() {
    PlayFallAfterFlight();
    SetAniAfterFall();
    RemoveEffectItemFly();
    // The board hidden for the flight comes back with its run clip.
    if (engine::SceneObject* board = Modules::GetChildObject(Runner(), "Skis"))
        board->SetActive(true);
}

// Makes the jetpack the only flight: the hoverbike loses its panel progress, flag and model, while
// the trampoline has just a flag to clear. The magnet is kept and only selects the matching run
// type.
void HeroController::SetAniAddRocket() {
    PanelShowUseItem::RemoveProgress(TypeItems::hoverbike);
    HideSkisForFlight();
    if (Modules::useCable) RemoveCableItem(false);
    Modules::useJumper = false;
    typeAniRun = Modules::useMagnet ? TypeAniRun::runRocketMagnet : TypeAniRun::runRocket;
    SetAniRunBasic();
}

void HeroController::SetAniAddCable() {
    PanelShowUseItem::RemoveProgress(TypeItems::jetpack);
    HideSkisForFlight();
    if (Modules::useRocket) RemoveRocketItem(false);
    Modules::useJumper = false;
    typeAniRun = Modules::useMagnet ? TypeAniRun::runCableMagnet : TypeAniRun::runCable;
    SetAniRunBasic();
}

// Ends jetpack and hoverbike without a fall, for a flight that takes over from either.
void HeroController::EndPoweredFlights() {
    PanelShowUseItem::RemoveProgress(TypeItems::jetpack);
    PanelShowUseItem::RemoveProgress(TypeItems::hoverbike);
    HideSkisForFlight();
    if (Modules::useCable) RemoveCableItem(false);
    if (Modules::useRocket) RemoveRocketItem(false);
}

// useJumper is not touched here, since RunFunctionItem has already set it. Unlike the other two
// flights, this one has no separate magnet type and plays its clip directly.
void HeroController::SetAniAddJumper() {
    EndPoweredFlights();
    typeAniRun = TypeAniRun::runJumper;
    CallAniNew(aniRunJumper, TypeAniRun::runJumper, false, 1, 0, -1);
    ResetDown(false, false);
}

}  // namespace velmora::game
