// The runner's lifecycle, frame order, probes and scheduled checks.
#include "game/gameplay/hero_controller.h"

#include <cmath>

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/barrier_information.h"
#include "game/gameplay/bonus_road_down.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/panel_show_use_item.h"
#include "game/state/modules.h"
#include "game/state/template_by_code.h"
#include "game/track/terrain_controller.h"

namespace velmora::game {

// Looks the runner up through Modules::mainCharacter on each call and keeps no pointer of its own.
// Returns null when no object is set or the object has no HeroController, so callers test the
// result.
HeroController* HeroController::Main() {
    engine::SceneObject* hero = Modules::mainCharacter.Get();
    return hero ? hero->GetComponent<HeroController>() : nullptr;
}

void HeroController::Awake() {
    layerBarrier_ = engine::Layers::NameToLayer("KVT-Barrier");
    layerTerrain_ = engine::Layers::NameToLayer("KVT-Terrain");
    layerDefault_ = engine::Layers::NameToLayer("Default");
    PanelShowUseItem::Install();
    // Room for 64 entries up front, so that filling either list during a run stays off the heap
    // until it outgrows that.
    listCollCheck.reserve(64);
    overlapScratch_.reserve(64);
    // The track asks whichever runner is the run's; menu copies never answer.
    TerrainController::groundNear = [] {
        // Main() is resolved when the track asks, not when the lambda is made, so it follows a
        // change of main character. Without a runner the ground counts as height 0.
        HeroController* hero = Main();
        return hero ? hero->GetGroundNear() : 0.0f;
    };
}

void HeroController::Start() {
    // The selected board, unless the figure was given one of its own.
    if (!mySkis.valid())
        if (const Template* board = TemplateByCode(Modules::listSkisUse, Modules::codeSkisUse))
            mySkis = *board;
    // The standing size and height of the volume, taken before a roll can change them. MoveDown
    // derives its squashed shape from these values and ResetDown writes them back, so they must
    // stay the upright ones.
    if (engine::SceneObject* volume = myCollider.Get()) {
        originScaleY = volume->transform().localScale().y;
        originScaleX = volume->transform().localScale().x;
        originPointY = volume->transform().localPosition().y;
    }
}

// Null once SetupShowMenu has destroyed the body, which is why the movement code tests the result
// each time.
engine::Rigidbody* HeroController::body() const {
    return gameObject().GetComponent<engine::Rigidbody>();
}

glm::vec3 HeroController::position() const { return transform().position(); }

void HeroController::SetPosition(const glm::vec3& p) { transform().SetPosition(p); }

// World height at which the vertical probes start; callers supply x and z themselves. Without a
// marker object the probe starts 1 unit above the runner's own position.
float HeroController::RayOriginY() const {
    engine::SceneObject* point = pointCheckRay.Get();
    return point ? point->transform().position().y : position().y + 1.0f;
}

// Maps method names to members. The names that ReStart schedules and CancelRunTimers cancels are
// spelled the same way here, so renaming one means changing every place that uses it.
bool HeroController::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    // The main page's calls (a first swipe of a press passes 1: it may queue).
    using Move = void (HeroController::*)(bool);
    static constexpr std::pair<std::string_view, Move> kMoves[] = {
        {"MoveLeft", &HeroController::MoveLeft},
        {"MoveRight", &HeroController::MoveRight},
        {"MoveUp", &HeroController::MoveUp},
        {"MoveDown", &HeroController::MoveDown}};
    // The comma expression runs the move and then yields true, meaning the name was handled. A
    // nonzero argument becomes checkMoreMove, which lets a blocked swipe wait in the queue.
    for (const auto& [name, move] : kMoves)
        if (method == name) return (this->*move)(engine::ArgInt(arg) != 0), true;
    if (method == "UseSkis") return UseSkis(), true;
    if (method == "SetupShowMenu") return SetupShowMenu(engine::ArgInt(arg)), true;
    if (method == "ReStart") return ReStart(), true;
    if (method == "ResetItemUse") return ResetItemUse(), true;
    if (method == "RunFunctionItem")
        return RunFunctionItem(static_cast<TypeItems>(engine::ArgInt(arg)), position().x, true),
               true;
    if (method == "CallAniMenu") {
        // MenuClip returns the address of a field, so comparing addresses tells which clip was
        // asked for: aniOhNoMenu plays once, the others loop. An unknown clip name plays nothing,
        // yet the call still counts as handled.
        if (const ClipName* clip = MenuClip(engine::ArgString(arg)))
            CallAniMenu(*clip, 1, clip != &aniOhNoMenu);
        return true;
    }
    if (method == "CheckCeintBlock") {
        CheckCeintBlock();
        return true;
    }
    if (method == "UpdateFarEnemy") {
        UpdateFarEnemy();
        return true;
    }
    if (method == "ShowBoxSaveMe") {
        ShowBoxSaveMe();
        return true;
    }
    if (method == "SetBackObjectFollow") {
        SetBackObjectFollow();
        return true;
    }
    if (method == "DestroyBalloon") {
        DestroyBalloon();
        return true;
    }
    if (method == "UpdateXPoint") {
        UpdateXPoint();
        return true;
    }
    if (method == "CheckEffectBonusDone") {
        CheckEffectBonusDone();
        return true;
    }
    if (method == "RemoveGuide") {
        RemoveGuide();
        return true;
    }
    return Component::CallMethod(method, arg);
}

const ClipName* HeroController::MenuClip(std::string_view field) const {
    if (field == "aniActionMenu") return &aniActionMenu;
    if (field == "aniOhNoMenu") return &aniOhNoMenu;
    if (field == "aniIdleMenu") return &aniIdleMenu;
    if (field == "aniRunNormal") return &aniRunNormal;
    return nullptr;
}

// From 1 upwards the figure becomes a display copy: its body is destroyed, and Update and ReStart
// return at once. Setting the value back to 0 does not bring the body back.
void HeroController::SetupShowMenu(int indexValue) {
    onlyShowMenu = indexValue;
    if (indexValue >= 1)
        if (engine::Rigidbody* rb = body()) engine::World::Destroy(rb);
}

// Puts the runner back in the middle lane at its present height. ResetStatus comes before
// ResetDown because a rise still flagged would make SetFallingAfterAction return before it
// restores the body of a rolling runner.
void HeroController::ReStart() {
    if (onlyShowMenu > 0) return;
    CameraResetTimeFollow();
    ResetStatus();
    ResetDown(false, false);
    numberLaneOld = numberLaneNew = 0;
    handleJumpSkisWall = 0;
    addMoreMove = 0;
    const glm::vec3 at(0.0f, position().y, 0.0f);
    SetPosition(at);
    oldPointBefore = at;
    overBonusRoad = false;
    checkFalling = false;
    // Pushes the runner down to the ground, since the height was kept from before the restart.
    AddForceHero(7);
    statusHero = StatusHero::run;
    typeAniRun = TypeAniRun::runNormal;
    SetAniRunBasic();
    // Old timers go first; otherwise each restart would add another repeating CheckCeintBlock and
    // leave an earlier UpdateFarEnemy pending.
    CancelRunTimers();
    Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
    InvokeRepeating("CheckCeintBlock", 0.5f, 0.5f);
}

void HeroController::CancelRunTimers() {
    // Only the run's own timers: a balloon copy still waiting to be destroyed,
    // the guide waiting to close and the multiplier label keep theirs, or a
    // restart or crash in that window would leave them behind for good.
    for (const char* method : {"UpdateFarEnemy", "CheckCeintBlock", "ShowBoxSaveMe",
                               "SetBackObjectFollow", "CheckEffectBonusDone"})
        CancelInvoke(method);
}

// Clearing the handle as well makes a second call do nothing.
void HeroController::DestroyBalloon() {
    if (engine::SceneObject* balloon = myHotAirBalloon.Get()) engine::World::Destroy(balloon);
    myHotAirBalloon.Reset();
}

void HeroController::RemoveGuide() {
    if (engine::SceneObject* panel = Modules::panelGameGuide.Get()) panel->SetActive(false);
}

// Returns side move, jump and bounce to rest. The mesStart flags let the frame steps run, while
// the done flags say that the last move has ended. Lanes, the roll and checkFalling are not
// touched; ReStart sees to those.
void HeroController::ResetStatus() {
    mesStartMove = false;
    doneMoveLeftRight = true;
    mesStartJump = false;
    doneJumpHero = true;
    mesStartBack = false;
    doneBackHero = true;
}

void HeroController::Update() {
    // Only the stop state freezes the runner. The move steps below still run in the other states,
    // and those that must not move it then test the state themselves.
    if (onlyShowMenu > 0 || Modules::statusGame == StatusGame::stop) return;
    ReturnRunBasic();
    RunMoveHero();
    RunJumpHero();
    RunBackHero();
    RunFlyBalloon();
    // JumpHero and BackHero put the body to sleep when they clear its speed; this wakes it again.
    if (engine::Rigidbody* rb = body(); rb && rb->IsSleeping()) rb->WakeUp();
    if (Modules::statusGame != StatusGame::play) return;
    ClimbRamp();
    const glm::vec3 p = position();
    // On the bonus road a drop below -5 ends the road rather than the run. Returning here skips
    // the play area test for this frame.
    if (Modules::useBonus && p.y < -5) {
        SetDownBonusRoad(0);
        return;
    }
    // With the default lane spacing of 5 the outer lanes lie at x -5 and 5, so 10 is a whole lane
    // beyond them.
    if (p.y < -50 || p.x > 10 || p.x < -10) LeavePlayArea();
}

void HeroController::LeavePlayArea() {
    Modules::startViewOnline = false;
    if (engine::Component* room = Modules::networkManager.component())
        room->CallMethod("ResetRoom", {});
    // The state changes before the handler is called, so Update no longer gets as far as this
    // check while it stays over. The handler is tested first because calling an empty
    // std::function throws.
    Modules::statusGame = StatusGame::over;
    if (handleGameOver) handleGameOver();
}

// Stops the body dead. Speeds are written only to a body that is not kinematic, but sleep applies
// to both kinds.
void HeroController::RemoveForceHero(bool sleep) {
    engine::Rigidbody* rb = body();
    if (!rb) return;
    if (!rb->isKinematic()) {
        rb->SetVelocity(glm::vec3(0.0f));
        rb->SetAngularVelocity(glm::vec3(0.0f));
    }
    if (sleep) rb->Sleep();
}

// Sets a downward speed rather than adding to one, because the old velocity is cleared first. A
// value of 7 with speedGame 1 and numSpeedAct 2 gives 14 units per second downward. A kinematic
// body gets no push.
void HeroController::AddForceHero(float value) {
    RemoveForceHero(false);
    engine::Rigidbody* rb = body();
    if (!rb || rb->isKinematic()) return;
    rb->AddForce(glm::vec3(0, -value * Modules::speedGame * numSpeedAct, 0),
                 engine::ForceMode::VelocityChange);
    rb->WakeUp();
}

// Undoes what jumps, flights and bounces change on the body. It has to run before AddForceHero,
// which skips a body that is still kinematic.
void HeroController::SetRigibodyNormal() {
    engine::Rigidbody* rb = body();
    if (!rb) return;
    rb->SetKinematic(false);
    rb->SetUseGravity(true);
    rb->SetInterpolate(true);
}

bool HeroController::CheckNearGround(float heightCheck) {
    const float fromY = RayOriginY();
    const glm::vec3 from(position().x, fromY, position().z);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, {0, -1, 0}, hit, engine::Physics::kMaxRayLength,
                                  engine::Layers::kEverything, &gameObject()))
        return true;
    if (hit.gameObject) {
        // A bonus road piece whose GetStatusTrap is false counts as near at any distance.
        if (auto* road = hit.gameObject->GetComponent<BonusRoadDown>())
            if (!road->GetStatusTrap()) return true;
    }
    return std::abs(hit.point.y - fromY) <= heightCheck;
}

// Looks for a ceiling above the runner. Open sky allows the hoverbike and a ceiling forbids it,
// but a hit on the Default layer keeps the previous answer.
void HeroController::CheckCeintBlock() {
    if (Modules::statusGame != StatusGame::play || Modules::gameGuide == "YES" || Modules::useBonus)
        return;
    const glm::vec3 p = position();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast({p.x, RayOriginY(), p.z}, {0, 1, 0}, hit,
                                  engine::Physics::kMaxRayLength, engine::Layers::kEverything,
                                  &gameObject())) {
        Modules::SetAllowHoverbike(true);
        return;
    }
    if (hit.layer == layerDefault_) return;
    Modules::SetAllowHoverbike(false);
}

void HeroController::UpdateFarEnemy() {
    // Moves one step further away per call and stops at 2: 0 becomes 1, 1 becomes 2, and 2 stays.
    Modules::distanceEnemy = std::min(Modules::distanceEnemy + 1, 2);
}

// Probes the middle lane at x 0, whatever lane the runner is in. It accepts terrain without
// BarrierInformation, or an obstacle marked neverDestroy. A result of 0 can also mean that nothing
// suitable was found within six rays.
float HeroController::GetGroundNear() {
    glm::vec3 from(0.0f, RayOriginY(), 0.0f);
    for (int ray = 0; ray < 6; ++ray) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(from, {0, -1, 0}, hit, engine::Physics::kMaxRayLength,
                                      engine::Layers::kEverything, &gameObject()))
            return 0;
        const BarrierInformation* b =
            hit.gameObject ? hit.gameObject->GetComponent<BarrierInformation>() : nullptr;
        if ((hit.layer == layerTerrain_ && !b) || (b && b->neverDestroy)) return hit.point.y;
        // Restarts just under the surface that was hit, so the next ray passes it: a hit at height
        // 3 continues from 2.9.
        from = glm::vec3(0.0f, hit.point.y - 0.1f, 0.0f);
    }
    return 0;
}

void HeroController::SetLaneFollowItem(float pointItems) {
    // Halves go to the even lane: the pickup's x is a lane position or near it.
    const float nearest = std::nearbyint(pointItems);
    // An x of 1.4 rounds to 1 and gives the middle lane, while 1.5 rounds to 2 and gives the right
    // one. Old and new lane are set alike so that no side move is left to finish.
    const int lane = nearest <= -2 ? -1 : (nearest >= 2 ? 1 : 0);
    numberLaneOld = numberLaneNew = lane;
    const glm::vec3 at(lane * moveLeftRight, position().y, 0.0f);
    SetPosition(at);
    oldPointBefore = at;
}

void HeroController::CameraResetTimeFollow() {
    if (CameraController* camera = CameraController::Main()) camera->ResetTimeFollow();
}

void HeroController::CameraSetTimeFollow(float value) {
    if (CameraController* camera = CameraController::Main()) camera->timeFollow = value;
}

}  // namespace velmora::game
