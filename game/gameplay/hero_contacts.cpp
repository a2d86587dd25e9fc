// What a contact means for the runner: landing, side bump, wall ride, slowing
// obstacle, fatal crash; and the pickups it runs through.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/ui/label.h"
#include "game/gameplay/barrier_controller.h"
#include "game/gameplay/barrier_information.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/enemy_controller.h"
#include "game/gameplay/hero_controller.h"
#include "game/gameplay/high_items_controller.h"
#include "game/gameplay/item_information.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

void PlayEffect(const ObjectRef& effect) {
    engine::SceneObject* object = effect.Get();
    if (!object) return;
    object->SetActive(true);
    if (auto* particles = object->GetComponent<engine::ParticleSystem>()) particles->Play();
}

// Calls a method by name on an object's components; the receiver may not
// exist yet (pages that other parts of the game build).
void CallOn(engine::SceneObject* object, std::string_view method) {
    if (object) object->SendMessage(method);
}

}  // namespace

// Sorts a contact in two passes. Geometry comes first: the highest contact point, in the runner's
// own space, tells floor from side from front. Then the obstacle's BarrierInformation, if it has
// one, may overrule that. With no contact points or no object the geometric answer stays front.
TypeCollider HeroController::ClassifyContact(const engine::Collision& collision,
                                             const BarrierInformation* b) {
    TypeCollider type = TypeCollider::front;
    engine::SceneObject* other = collision.gameObject.Get();
    if (!collision.contacts.empty() && other) {
        // The manifold's points come in no meaningful order, and a head-on
        // hit has points at the soles too: judge by the highest one, so only
        // a contact that is all underfoot counts as ground.
        const engine::Transform& space =
            myCollider.Get() ? myCollider.Get()->transform() : transform();
        glm::vec3 p = collision.contacts.back().point;
        glm::vec3 l = space.InverseTransformPoint(p);
        for (const engine::ContactPoint& contact : collision.contacts) {
            const glm::vec3 local = space.InverseTransformPoint(contact.point);
            if (local.y > l.y) {
                l = local;
                p = contact.point;
            }
        }
        const glm::vec3 at = other->transform().position();
        // An obstacle counts as in the runner's lane when its centre lies within 1.5 of the lane
        // position, not of the runner's momentary x.
        const bool ownLane = std::abs(at.x - oldPointBefore.x) <= 1.5f;
        // The floor limit is higher while isDown is set. A highest point at -0.2 is floor then,
        // but a side or front hit when upright.
        const float bottom = isDown ? -0.1f : -0.4f;
        if (l.y < bottom) {
            type = TypeCollider::bottom;
            // Met more than 1.5 below the obstacle's top: that is a wall, not a floor.
            const float top = other->transform().localScale().y * 0.5f + at.y;
            // The top is half the local scale above the centre. An obstacle centred at 2 with a
            // scale of 4 has its top at 4, so a contact at 2.4 is a wall and one at 3 is still
            // floor.
            if (b && b->typeBarrier != TypeBarrier::neverFall && p.y < top - 1.5f)
                type = TypeCollider::front;
        } else if (l.x < -0.05f || l.x > 0.05f) {
            type = l.x < 0 ? TypeCollider::left : TypeCollider::right;
            // Touching the edge of an obstacle in the runner's own lane is a head-on hit, not a
            // sideways bump.
            if (ownLane) type = TypeCollider::front;
        } else {
            type = TypeCollider::front;
            // An obstacle whose centre is already behind the runner is one it is passing over, so
            // it counts as floor. A neverFall obstacle in the own lane does too.
            if (at.z < position().z || (b && b->typeBarrier == TypeBarrier::neverFall && ownLane))
                type = TypeCollider::bottom;
        }
    }
    if (b) {
        // Wall flags apply to floor and front results, and a geometric side hit keeps its side.
        // slowSpeed skips the flags, while alwaysFall turns any hit into front and still lets them
        // change it. With both flags set, left wins.
        bool wallTest = type == TypeCollider::bottom || type == TypeCollider::front;
        if (b->typeBarrier == TypeBarrier::slowSpeed) {
            type = TypeCollider::slower;
            wallTest = false;
        } else if (b->typeBarrier == TypeBarrier::alwaysFall) {
            type = TypeCollider::front;
            wallTest = true;
        }
        if (wallTest) {
            if (b->isWallLeft) {
                type = TypeCollider::left;
            } else if (b->isWallRight) {
                type = TypeCollider::right;
            }
        }
    }
    return type;
}

// Classifies the contact, then acts on the result: floor lands the runner, a side bumps it or
// starts a wall ride, front breaks the board or ends the run, and slower costs distance to the
// chaser.
void HeroController::OnCollisionEnter(const engine::Collision& collision) {
    if (onlyShowMenu > 0) return;
    const StatusGame phase = Modules::statusGame;
    if (phase != StatusGame::play && phase != StatusGame::flyScene) {
        // Outside play and flight only the contact's id is kept, so OnCollisionExit can still
        // recognise that ground once play resumes.
        checkEnterExitCol = collision.instanceId;
        return;
    }
    doneJumpHero = true;
    // The tag survives in flyScene because BalloonPhases and the landing test below read it, and
    // during a wall ride so the wall clip keeps its own.
    if (phase != StatusGame::flyScene && handleJumpSkisWall == 0) mesAniRunNow = TypeAniRun::none;
    engine::SceneObject* other = collision.gameObject.Get();
    const BarrierInformation* b = other ? other->GetComponent<BarrierInformation>() : nullptr;
    typeCollider = ClassifyContact(collision, b);
    // Only floors are remembered here, so leaving a wall does not look like running off an edge.
    if (typeCollider == TypeCollider::bottom) checkEnterExitCol = collision.instanceId;
    if (FlightActive()) return;

    switch (typeCollider) {
        case TypeCollider::bottom:
            // Going from one floor piece to the next while running is not a landing and must not
            // restart the run clip.
            if (!checkFalling) return;
            // Floor touched during the take-off clip does nothing, and neither does a further
            // contact once the landing clip has replaced the driver tag.
            if (phase == StatusGame::flyScene) {
                // The balloon's landing belongs to the balloon flight.
                if (mesAniRunNow == TypeAniRun::balloonDriver) LandBalloon(other);
                return;
            }
            HandleOnTerrain();  // back to the run clip and the queued swipe
            return;
        case TypeCollider::left:
        case TypeCollider::right:
            // A second side hit while the runner is still being pushed back leaves it no room: the
            // board is spent, or the run ends.
            if (mesStartBack) {
                if (Modules::useSkis) {
                    RebornSkis();
                } else {
                    ColliderWithBarrier(TypeFalling::backScene);
                }
                return;
            }
            if (handleJumpSkisWall != 0) return;
            if (b && b->supportSkis && Modules::useSkis) {
                const bool wallLeft = typeCollider == TypeCollider::left;
                // The side, 1 for left and 2 for right, and the wall clip are set after the jump,
                // so they have the last word over what JumpHero sets up.
                JumpHero();
                handleJumpSkisWall = wallLeft ? 1 : 2;
                if (wallLeft) {
                    CallAniNew(Modules::useMagnet ? aniLeftSkisWallMagnet : aniLeftSkisWall,
                               Modules::useMagnet ? TypeAniRun::wallLeftSkisMagnet
                                                  : TypeAniRun::wallLeftSkis,
                               false, 1, 0, -1);
                } else {
                    CallAniNew(Modules::useMagnet ? aniRightSkisWallMagnet : aniRightSkisWall,
                               Modules::useMagnet ? TypeAniRun::wallRightSkisMagnet
                                                  : TypeAniRun::wallRightSkis,
                               false, 1, 0, -1);
                }
                // The board's sparks on that side belong to the mounted board.
                if (engine::SceneObject* board = gameObject().FindDescendant("Skis"))
                    board->SendMessage("PlayParticle", engine::MethodArg(wallLeft ? 1 : 0));
                doneMoveLeftRight = true;
                stopMoveLeftRight = true;
                return;
            }
            SideBump();
            return;
        case TypeCollider::front:
            // The board takes the hit in the runner's place. Without a board only objects with
            // BarrierInformation are fatal; other geometry has no effect here.
            if (Modules::useSkis) {
                RebornSkis();
            } else if (b) {
                Modules::PlayAudioClipFree(Modules::audioColliderDie, false);
                ColliderWithBarrier(b->typeFalling);
            }
            return;
        case TypeCollider::slower:
            ColliderObjectSlowSpeed();
            return;
        case TypeCollider::top:
            return;
    }
}

// The slowdown comes first and may itself end the run. The barriers nearby are gathered before
// HandleBackHero starts the push back.
void HeroController::SideBump() {
    ColliderObjectSlowSpeed();
    GetCollWhenBack();
    HandleBackHero(1);
}

void HeroController::OnCollisionExit(const engine::Collision& collision) {
    if (onlyShowMenu > 0 || Modules::statusGame != StatusGame::play) return;
    // Colliders can overlap, so only leaving the ground that was last remembered matters. A jump,
    // lane change or push back leaves the ground on purpose and is skipped below.
    if (collision.instanceId != checkEnterExitCol) return;
    if (mesStartMove || mesStartJump || mesStartBack) return;
    SetRigibodyNormal();
    AddForceHero(7);
    // With ground still within 5.5 the runner just drops a small step without the falling clip.
    if (isDown || CheckNearGround(5.5f)) return;
    checkFalling = true;
    SetAniFalling();
    CameraResetTimeFollow();
}

void HeroController::ColliderObjectSlowSpeed() {
    if (Modules::statusGame != StatusGame::play || Modules::gameGuide == "YES") return;
    // From 2, the first hit leaves 1: the runner slows and a timer starts for the chaser to fall
    // back. A second hit before the distance is restored gives 0, which costs the board or,
    // without one, means being caught.
    Modules::distanceEnemy -= 1;
    if (Modules::distanceEnemy <= 0) {
        if (Modules::useSkis) {
            CloseHoverboard();
            Modules::distanceEnemy = 2;
            statusHero = StatusHero::run;
        } else {
            ColliderWithBarrier(TypeFalling::policeCatch);
        }
    } else if (!FlightActive()) {
        Modules::speedAddMoreUse = Modules::speedSlowCollider;
        Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
    }
    Modules::PlayAudioClipFree(Modules::audioCollider, false);
}

void HeroController::RemoveSpeedSlow() {
    // Lifts only a slowdown. A factor of 0.7 goes back to 1, while a boost of 1.3 is left as it
    // is.
    if (Modules::speedAddMoreUse < 1) Modules::speedAddMoreUse = 1;
}

void HeroController::GetCollWhenBack() {
    // Takes a snapshot of the solid barriers within 15, leaving out triggers. Each call replaces
    // the previous list.
    engine::Physics::OverlapSphere(position(), 15, overlapScratch_,
                                   engine::Layers::Bit(layerBarrier_),
                                   engine::QueryTriggers::Ignore);
    listCollCheck.clear();
    for (engine::Collider* collider : overlapScratch_) listCollCheck.emplace_back(collider);
}

// Ends the run: stops the moves, plays the clip for this kind of fall, sets the phase to over and
// shows the rescue box after a delay. Once the phase is stop it does nothing.
void HeroController::ColliderWithBarrier(TypeFalling typeDie) {
    if (Modules::statusGame == StatusGame::stop) return;
    if (Modules::useBonus) {
        // A crash on the bonus road only takes the runner off it.
        SetDownBonusRoad(1);
        return;
    }
    mesStartJump = false;
    doneJumpHero = true;
    // A gate may still hold the camera, so it goes back to the runner before the fall is played.
    SetBackObjectFollow();
    HandleBackHero(1);
    // Has to come before the Invoke at the end, or it could cancel the box this crash is about to
    // schedule.
    CancelRunTimers();
    float delay = 1;
    switch (typeDie) {
        case TypeFalling::backScene:
            statusHero = StatusHero::fallB;
            CallAniNew(aniDieBackScene, TypeAniRun::dieBackScene, false, 1, 0, -1);
            CameraSetTimeFollow(0.01f);
            delay = 2;
            break;
        case TypeFalling::back:
            statusHero = StatusHero::fallA;
            CallAniNew(aniDieBack, TypeAniRun::dieBack, false, 1, 0, -1);
            break;
        case TypeFalling::front:
            statusHero = StatusHero::fallA;
            CallAniNew(aniDieFront, TypeAniRun::dieFront, false, 1, 0, -1);
            break;
        case TypeFalling::policeCatch:
            statusHero = StatusHero::fallC;
            CallAniNew(aniDieCatch, TypeAniRun::dieCatch, false, 1, 0, -1);
            Modules::distanceEnemy = 0;
            if (EnemyController* chaser = EnemyController::Main()) chaser->SetNearFarPoint(false);
            delay = 3;
            break;
    }
    if (engine::SceneObject* panel = Modules::panelChallenge.Get()) panel->SetActive(false);
    Modules::statusGame = StatusGame::over;
    Invoke("ShowBoxSaveMe", delay);
}

void HeroController::SetBackObjectFollow() {
    if (CameraController* camera = CameraController::Main()) {
        camera->SetObjectFollow(Modules::mainCharacter.Get());
        camera->ResetTimeFollow();
    }
    // The gate was detached from its parent in OnTriggerEnter, so it has to be destroyed here. A
    // second call finds itemCamera empty and only points the camera at the runner again.
    if (engine::SceneObject* item = itemCamera.Get()) engine::World::Destroy(item);
    itemCamera.Reset();
}

void HeroController::ShowPanelCrack() {
    engine::SceneObject* panel = Modules::panelCrackGlass.Get();
    // A panel that is already showing is left alone, so the glass sound plays once per showing.
    if (!panel || panel->activeSelf()) return;
    panel->SetActive(true);
    Modules::PlayAudioClipFree(Modules::audioBrokenGlass, false);
    CameraResetTimeFollow();
}

void HeroController::ShowBoxSaveMe() {
    if (Modules::statusGame == StatusGame::stop) return;
    CallOn(Modules::containMainGame.Get(), "ButtonStopRecord");
    if (Modules::startViewOnline) {
        if (engine::Component* room = Modules::networkManager.component())
            room->CallMethod("CancelRoom", {});
        return;
    }
    // The call arrives after a delay, so the phase is tested again: the box appears only if the
    // run is still over.
    if (Modules::statusGame != StatusGame::over) return;
    engine::SceneObject* box = Modules::mesSaveMeBox.Get();
    if (!box) return;
    box->SetActive(true);
    if (auto* animator = box->GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
    CallOn(box, "StartShowMessage");
}

void HeroController::SetStopGame() {
    SetRigibodyNormal();
    CallAniNew(aniIdleMenu, TypeAniRun::idleMenu, true, 1, 0, 1);
    statusHero = StatusHero::fallB;
    // With stop set, ColliderWithBarrier and ShowBoxSaveMe both return early, so no late crash or
    // box can follow.
    Modules::statusGame = StatusGame::stop;
    CallOn(Modules::containMainGame.Get(), "ButtonStopRecord");
    CancelRunTimers();
}

void HeroController::RebornSkis() {
    PlayEffect(Modules::parSkisCollider);
    Modules::PlayAudioClipFree(Modules::audioParColSkis, false);
    engine::SceneObject* hero = Modules::mainCharacter.Get();
    const glm::vec3 center = hero ? hero->transform().position() : position();
    // The cleared area grows with the game speed, giving a faster runner more free track: a range
    // of 10 at speed 1.5 clears 15.
    engine::Physics::OverlapSphere(center, Modules::rangeReborn * Modules::speedGame,
                                   overlapScratch_);
    for (engine::Collider* collider : overlapScratch_) {
        engine::SceneObject& object = collider->gameObject();
        if (auto* b = object.GetComponent<BarrierInformation>()) {
            engine::SceneObject* parent = b->parentBarrier.Get();
            // Barriers are removed whole, through their parent, and reset before being switched
            // off. Those without a parent or marked neverDestroy stay.
            if (!parent || b->neverDestroy) continue;
            if (auto* controller = parent->GetComponent<BarrierController>())
                controller->ResetBarrier();
            parent->SetActive(false);
        } else if (auto* item = object.GetComponent<ItemInformation>()) {
            // Gates and tunnel ends must survive the clearing, because OnTriggerEnter still needs
            // them to run the gate and to switch the hoverbike off and on.
            if (item->typeItem == TypeItems::nextGate || item->typeItem == TypeItems::startTunner ||
                item->typeItem == TypeItems::endTunner)
                continue;
            item->ResetItem();
            item->Hide();
        }
    }
    CloseHoverboard();
    Modules::distanceEnemy = 2;
    statusHero = StatusHero::run;
}

void HeroController::OnTriggerEnter(engine::Collider& other) {
    if (onlyShowMenu > 0 || Modules::statusGame != StatusGame::play) return;
    engine::SceneObject& object = other.gameObject();
    ItemInformation* item = object.GetComponent<ItemInformation>();
    if (!item) return;
    const TypeItems type = item->typeItem;
    // The position is read before the item is reset and hidden, so the effects and RunFunctionItem
    // get the place where it was touched.
    const glm::vec3 at = object.transform().position();
    bool hide = true;
    HighItemsController* effects = HighItemsController::Instance();
    switch (type) {
        case TypeItems::trampoline:
        case TypeItems::roadBonus:
            // Puts the runner exactly on the pickup, which is reset but stays visible.
            SetPosition(at);
            hide = false;
            break;
        case TypeItems::balloon:
            // The runner carries a copy of the pickup's balloon, with no
            // collider; the pooled pickup itself goes back to its pool.
            SetPosition(at);
            // Removes a balloon left from an earlier ride, so the runner carries one at a time.
            DestroyBalloon();
            if (balloonCopy.valid()) myHotAirBalloon = balloonCopy.Instantiate(&gameObject());
            break;
        case TypeItems::challenge:
            valueChallenge = item->valueText;
            indexChallenge = item->indexText;
            if (effects) effects->PlayEffectEatItems(at);
            break;
        case TypeItems::nextGate:
            if (engine::SceneObject* follow = item->pointFllow.Get()) {
                itemCamera = &object;
                // Detached so that it no longer depends on its track piece while the camera
                // follows its point. SetBackObjectFollow destroys it after 2, and this path
                // returns without calling RunFunctionItem.
                object.SetParent(nullptr, true);
                if (CameraController* camera = CameraController::Main()) {
                    camera->SetObjectFollow(follow);
                    camera->timeFollow = 0.5f;
                }
                Invoke("SetBackObjectFollow", 2);
                return;
            }
            RunFunctionItem(type, at.x, false);
            return;
        case TypeItems::startTunner:
            Modules::SetAllowHoverbike(false);
            return;
        case TypeItems::endTunner:
            Modules::SetAllowHoverbike(true);
            return;
        case TypeItems::coin:
            // A coin on its way to a magnet is the magnet's to collect.
            if (item->IsPulled()) return;
            // A coin whose first child is switched off is passed over; one without children is
            // collected as it is.
            if (object.childCount() > 0 && !object.GetChild(0)->activeSelf()) return;
            if (effects) effects->PlayEffectEatCoins(at);
            break;
        default:
            if (effects) effects->PlayEffectEatItems(at);
            break;
    }
    item->ResetItem();
    if (hide) item->Hide();
    RunFunctionItem(type, at.x, false);
}

}  // namespace velmora::game
