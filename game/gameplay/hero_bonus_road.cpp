// The bonus road: the leap into it behind a covering panel, the run on it,
// and the way back down to the normal track.
#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/enemy_controller.h"
#include "game/gameplay/hero_controller.h"
#include "game/gameplay/panel_show_use_item.h"
#include "game/gameplay/shadow_fixed.h"
#include "game/state/modules.h"
#include "game/state/scene_messages.h"
#include "game/track/terrain_controller.h"

namespace velmora::game {
namespace {

// The bonus panel covers the screen; without one there is nothing to wait for.
bool ScreenCovered() {
    // Waits only while the panel has an enabled animator that has not reached the covering state.
    // A missing panel, a missing animator or a disabled one all count as covered, so the polling
    // callers cannot hang on them.
    engine::SceneObject* panel = Modules::panelBGEffectBonus.Get();
    auto* animator = panel ? panel->GetComponent<engine::Animator>() : nullptr;
    return !animator || !animator->enabled() || animator->IsInState("BGEffectBonusRoadShow");
}

void OpenBonusPanel() {
    if (engine::SceneObject* panel = Modules::panelBGEffectBonus.Get()) {
        panel->SetActive(true);
        scene_messages::SetTrigger(panel, "TriOpen");
    }
}

void CloseBonusPanel() {
    if (engine::SceneObject* panel = Modules::panelBGEffectBonus.Get())
        scene_messages::SetTrigger(panel, "TriClose");
}

void Music(const AudioClipRef& clip) {
    if (CameraController* camera = CameraController::Main())
        Modules::PlayAudioClipLoop(clip, &camera->gameObject());
}

}  // namespace

void HeroController::StartBonusRoad(float pointXItems) {
    SetLaneFollowItem(pointXItems);
    Modules::distanceEnemy = 2;
    Modules::useBonus = true;
    Modules::SetAllowHoverbike(false);
    // During bonusEffect OnCollisionEnter only notes the contact and OnTriggerEnter returns, so
    // nothing met during the leap can crash the runner or be picked up.
    Modules::statusGame = StatusGame::bonusEffect;
    Modules::runAffterDownBonus = false;
    SetAniAddBonus();
    JumpHero();
}

void HeroController::SetAniAddBonus() {
    // The progress displays go for all six types, whether active or not; the removals below mostly
    // check their own flag first.
    for (TypeItems item : {TypeItems::hoverboard, TypeItems::sneaker, TypeItems::magnet,
                           TypeItems::xpoint, TypeItems::jetpack, TypeItems::hoverbike})
        PanelShowUseItem::RemoveProgress(item);
    if (Modules::useSkis) RemoveSkisItem(false);
    if (Modules::usePower) RemovePowerItem();
    if (Modules::useMagnet) RemoveMagnetItem(false);
    RemoveXPointItem();
    if (Modules::useCable) RemoveCableItem(false);
    if (Modules::useRocket) RemoveRocketItem(false);
    RemoveEffectItemFly();
    typeAniRun = TypeAniRun::runNormal;
    CallAniNew(aniRunBonus, TypeAniRun::runBonus, false, 1, 0, -1);
}

void HeroController::SetChildrenShown(bool shown) {
    engine::SceneObject& self = gameObject();
    // Switches the direct children only. The runner's own object stays active, so its components
    // go on working while it is unseen.
    for (size_t i = 0; i < self.childCount(); ++i) self.GetChild(i)->SetActive(shown);
}

// Returns true while the runner must be held and false on the call that lets it drop. It passes
// through three stages: wait for the cover, hide the runner and ask for the bonus scene, then wait
// for startBonusRoad.
bool HeroController::HoldForBonusRoad() {
    if (!hideMeshBonus && !Modules::startBonusRoad) {
        if (!ScreenCovered()) return true;
        // Behind the covered screen: the runner leaves the normal track.
        hideMeshBonus = true;
        SetChildrenShown(false);
        if (auto* shadow = gameObject().GetComponent<ShadowFixed>()) shadow->SetActiveShadow(false);
        // Equal lane numbers together with x at 0 put the runner in the middle with no lane change
        // left to finish.
        numberLaneOld = numberLaneNew = 0;
        SetPosition({0, position().y, 0});
        if (EnemyController* chaser = EnemyController::Main()) chaser->HideMesh();
        if (TerrainController* track = TerrainController::Active()) track->SetBonusScene();
        if (CameraController* camera = CameraController::Main())
            camera->SetPointAngle({0, 19.5f, -5.5f}, {25, 0, 0}, Modules::timeShowChest, 1);
        Music(Modules::audioRoadBonus);
        CloseBonusPanel();
        return true;
    }
    if (!Modules::startBonusRoad) return true;
    // The bonus road is laid: drop onto it after the usual hang.
    Modules::statusGame = StatusGame::play;
    // Clearing this flag here and hideMeshBonus below puts the hold back to its first stage for
    // the next bonus road.
    Modules::startBonusRoad = false;
    // Drops any sideways move or bump begun before the leap. Left set, mesStartMove or
    // mesStartBack would make OnCollisionExit ignore the runner leaving the ground.
    mesStartMove = false;
    doneMoveLeftRight = true;
    mesStartBack = false;
    doneBackHero = true;
    hideMeshBonus = false;
    SetChildrenShown(true);
    if (auto* shadow = gameObject().GetComponent<ShadowFixed>()) shadow->SetActiveShadow(true);
    SetAniFalling();
    CameraResetTimeFollow();
    return false;
}

// Starts the way down and leaves the rest to CheckEffectBonusDone. The phase test drops repeated
// calls while a change is under way. A typeAni of 0 falls, 1 plays the crash that
// ColliderWithBarrier asks for, and other values stand idle.
void HeroController::SetDownBonusRoad(int typeAni) {
    if (Modules::statusGame == StatusGame::bonusEffect) return;
    overBonusRoad = true;
    Modules::statusGame = StatusGame::bonusEffect;
    if (typeAni == 0) {
        SetAniFalling();
    } else if (typeAni == 1) {
        CallAniNew(aniDieBack, TypeAniRun::dieBack, false, 1, 0, -1);
    } else {
        CallAniNew(aniIdleMenu, TypeAniRun::idleMenu, true, 1, 0, 1);
    }
    OpenBonusPanel();
    Invoke("CheckEffectBonusDone", 0.1f);
}

void HeroController::CheckEffectBonusDone() {
    if (!ScreenCovered()) {
        // Polls by calling itself again every 0.1 until the screen is covered, so the jump to the
        // normal track is not seen.
        Invoke("CheckEffectBonusDone", 0.1f);
        return;
    }
    RemoveSpeedSlow();
    // From here a crash is fatal again, since ColliderWithBarrier tests this flag.
    Modules::useBonus = false;
    Modules::SetAllowHoverbike(true);
    numberLaneOld = numberLaneNew = 0;
    const glm::vec3 at(0, jumpCableHeight, 0);
    SetPosition(at);
    // ClassifyContact compares obstacles with oldPointBefore to find the runner's own lane, so it
    // has to move along with the runner.
    oldPointBefore = at;
    ResetStatus();
    doneJumpHero = false;
    // Needed for the landing: OnCollisionEnter skips a floor contact when the runner is not marked
    // as falling.
    checkFalling = true;
    SetAniFalling();
    SetRigibodyNormal();
    AddForceHero(7);
    // StartBonusRoad sets the distance to 2 and the chaser is hidden on the way in. One bump on
    // the bonus road makes it 1, so the chaser shows again here and the timer for its falling back
    // starts; at 2 it stays hidden.
    if (Modules::distanceEnemy < 2) {
        if (EnemyController* chaser = EnemyController::Main()) chaser->ShowMesh();
        Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
    }
    CameraResetTimeFollow();
    if (TerrainController* track = TerrainController::Active()) track->SetNewScene(-1);
    Modules::runAffterDownBonus = true;
    Music(Modules::audioBackgrond);
    CloseBonusPanel();
    Modules::statusGame = StatusGame::play;
    overBonusRoad = false;
}

}  // namespace velmora::game
