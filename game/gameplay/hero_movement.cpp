// The runner's moves: side moves, jumps and hang times, rolls, the bounce
// back, the swipe queue and the tutorial steps the swipes drive.
#include <algorithm>
#include <cmath>

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/label.h"
#include "game/gameplay/barrier_information.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/hero_controller.h"
#include "game/gameplay/panel_show_use_item.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

// Lands exactly on the target instead of passing it: from 4.9 towards 5 with a step of 0.3 the
// result is 5. RunJumpHero depends on this to notice that the top is reached.
float MoveTowards(float current, float target, float maxDelta) {
    const float d = target - current;
    if (std::abs(d) <= maxDelta) return target;
    return current + (d > 0 ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 d = target - current;
    const float length = glm::length(d);
    // The length test also keeps a zero distance away from the division below.
    if (length <= maxDelta || length == 0.0f) return target;
    return current + d / length * maxDelta;
}

// States in which a swipe off the outer lane is dropped. In other states MoveHero accepts it and
// aims for lane -2 or 2; BackHero then sets the target back to the old lane when the runner
// bounces.
bool SidewaysBlocked() {
    return Modules::gameGuide == "YES" || Modules::useBonus || Modules::useJumper ||
           Modules::useRocket || Modules::useCable;
}

}  // namespace

// Sneakers are left out on purpose of this test: usePower changes the height and hang time of a
// jump, but the jump still follows the ordinary rules.
bool HeroController::FlightActive() const {
    return Modules::useJumper || Modules::useRocket || Modules::useCable;
}

// --- Swipes -----------------------------------------------------------------

void HeroController::MoveLeft(bool checkMoreMove) { MoveSide(true, checkMoreMove); }

void HeroController::MoveRight(bool checkMoreMove) { MoveSide(false, checkMoreMove); }

void HeroController::MoveSide(bool moveLeft, bool checkMoreMove) {
    if (Modules::statusGame != StatusGame::play) return;
    // A side move or bounce must finish first. The queue has one slot, where 1 is left and 2 is
    // right, and a later swipe replaces an earlier one.
    if (mesStartMove || mesStartBack) {
        if (checkMoreMove) addMoreMove = moveLeft ? 1 : 2;
        return;
    }
    const bool outward = moveLeft ? numberLaneOld <= -1 : numberLaneOld >= 1;
    if (outward && SidewaysBlocked()) return;
    GuideStep(moveLeft ? 0 : 1);
    Modules::PlayAudioClipFree(Modules::audioSwipeMove, false);
    // A plain jump or a fall keeps its air clip during the side move. The powered flights do get a
    // side clip.
    const bool inPlainJump = mesStartJump && !FlightActive();
    MoveHero(moveLeft);
    if (!inPlainJump && !checkFalling) PlaySideClip(moveLeft);
}

void HeroController::MoveHero(bool moveLeft) {
    // While this is set, 1 refuses a move to the left and 2 one to the right; the opposite swipe
    // leads away. The test stands before ResetDown because that call clears the value when it ends
    // a roll.
    if (handleJumpSkisWall != 0) {
        numberLaneNew = numberLaneOld;
        if ((moveLeft && handleJumpSkisWall == 1) || (!moveLeft && handleJumpSkisWall == 2)) return;
    }
    ResetDown(false, false);
    speedMove = numSpeedAct * speedMoveLeftRight;
    CameraResetTimeFollow();
    // The point in the starting lane that BackHero returns to if the side move hits something.
    oldPointBefore = glm::vec3(numberLaneOld * moveLeftRight, position().y, 0.0f);
    numberLaneNew = numberLaneOld + (moveLeft ? -1 : 1);
    // The direction as a sign, so that RunMoveHero can use one arrival test for both sides.
    sightCheckMove = numberLaneNew < numberLaneOld ? -1 : 1;
    doneMoveLeftRight = false;
    // HandleBackHero leaves this true after a bounce, and RunMoveHero would not move until it is
    // cleared.
    stopMoveLeftRight = false;
    mesStartMove = true;
    addMoreMove = 0;
}

void HeroController::MoveUp(bool checkMoreMove) {
    if (Modules::statusGame != StatusGame::play) return;
    // mesStartJump ends at the top of a jump, but doneJumpHero stays false until landing or a
    // roll, so both are needed to refuse a second jump in the air. A side move does not block a
    // jump.
    if (mesStartBack || mesStartJump || !doneJumpHero || !CheckAniAllowJump()) {
        if (checkMoreMove) addMoreMove = 3;
        return;
    }
    GuideStep(2);
    Modules::PlayAudioClipFree(Modules::audioSwipeUp, false);
    JumpHero();
    PlayJumpClip();
    statusHero = StatusHero::jump;
}

void HeroController::MoveDown(bool checkMoreMove) {
    if (Modules::statusGame != StatusGame::play) return;
    if (mesStartBack || isDown || !CheckAniAllowDown()) {
        if (checkMoreMove) addMoreMove = 4;
        return;
    }
    GuideStep(3);
    Modules::PlayAudioClipFree(Modules::audioSwipeDown, false);
    // Restores gravity and a body that can be pushed, since a roll may cut a jump short. The push
    // of 20 then brings the runner down much faster than the usual 7.
    SetRigibodyNormal();
    AddForceHero(20);
    PlayDownClip();
    if (engine::SceneObject* volume = myCollider.Get()) {
        engine::Transform& t = volume->transform();
        const glm::vec3 s = t.localScale();
        // Height and centre are halved together so that the volume's lower edge stays put: scale 1
        // at height 0.5 becomes scale 0.5 at height 0.25. Both start from the stored upright
        // values, so repeated rolls do not shrink it further.
        t.SetLocalScale({s.x, originScaleY * 0.5f, s.z});
        const glm::vec3 p = t.localPosition();
        t.SetLocalPosition({p.x, originPointY * 0.5f, p.z});
    }
    isDown = true;
    // The roll replaces the rise. Leaving the flag set would let RunJumpHero keep lifting the
    // runner.
    mesStartJump = false;
    doneJumpHero = true;
    addMoreMove = 0;
    // Rolling off a wall turns into a bounce to oldPointBefore at full speed, where the top of a
    // wall jump uses half speed.
    if (handleJumpSkisWall != 0) {
        GetCollWhenBack();
        HandleBackHero(1);
    }
}

// Replays the queued swipe once a side move ends or the runner lands. Passing true puts the swipe
// back in the queue if it is still blocked. MoveHero, JumpHero and MoveDown empty the slot when a
// move really starts.
void HeroController::AutoControlLast() {
    if (Modules::statusGame != StatusGame::play) return;
    switch (addMoreMove) {
        case 1:
            if (numberLaneOld != -1) MoveLeft(true);
            break;
        case 2:
            if (numberLaneOld != 1) MoveRight(true);
            break;
        case 3:
            MoveUp(true);
            break;
        case 4:
            MoveDown(true);
            break;
        default:
            break;
    }
}

// --- Side move --------------------------------------------------------------

void HeroController::RunMoveHero() {
    // These states take over the position. The side move is dropped without SetDoneMoveLeftRight,
    // so the lane numbers and the queue stay as they were.
    if (Modules::statusGame == StatusGame::flyScene ||
        Modules::statusGame == StatusGame::bonusEffect)
        mesStartMove = false;
    if (!mesStartMove || stopMoveLeftRight) return;
    const glm::vec3 p = position();
    const float targetX = numberLaneNew * moveLeftRight;
    // Height is kept, so a jump can run in the same frame; only x and z are steered, with z drawn
    // back to 0.
    const glm::vec3 next =
        MoveTowards(p, {targetX, p.y, 0.0f}, speedMove * engine::Time::deltaTime);
    SetPosition(next);
    // Heading left to -5, a runner at -3 gives (-5 + 3) * -1 = 2 and keeps moving; at -5 the
    // product is 0 and the move ends.
    if ((targetX - next.x) * static_cast<float>(sightCheckMove) <= 0) SetDoneMoveLeftRight();
}

// Closes the side move before asking for the next one. AutoControlLast must come last: it reads
// numberLaneOld, and with mesStartMove still set a queued side swipe would only be queued again.
void HeroController::SetDoneMoveLeftRight() {
    handleJumpSkisWall = 0;
    RemoveSpeedSlow();
    mesStartMove = false;
    doneMoveLeftRight = true;
    const glm::vec3 at(numberLaneNew * moveLeftRight, position().y, 0.0f);
    SetPosition(at);
    numberLaneOld = numberLaneNew;
    oldPointBefore = at;
    SetFallingAfterAction(true, true);
    AutoControlLast();
}

// Hands the runner back to gravity after a move and returns true only if a fall began. Flights and
// a running rise control the height themselves, so they are left alone.
bool HeroController::SetFallingAfterAction(bool addFore, bool checkDown) {
    if (Modules::statusGame == StatusGame::flyScene ||
        Modules::statusGame == StatusGame::bonusEffect || FlightActive() || mesStartJump)
        return false;
    SetRigibodyNormal();
    if (addFore) AddForceHero(7);
    // The 5.5 counts from the probe's start. A rolling runner does not switch to the falling clip.
    if (checkDown && !CheckNearGround(5.5f) && !isDown) {
        checkFalling = true;
        SetAniFalling();
        return true;
    }
    return false;
}

// --- Jumps ------------------------------------------------------------------

void HeroController::JumpHero() {
    // Clears any falling speed while the body can still take it, because a flight makes it
    // kinematic further down.
    RemoveForceHero(true);
    ResetDown(false, false);
    checkFalling = false;
    // During a side move or bounce the earlier point is kept, since a bounce would need it.
    if (doneMoveLeftRight && doneJumpHero && doneBackHero)
        oldPointBefore = glm::vec3(numberLaneOld * moveLeftRight, position().y, 0.0f);
    engine::Rigidbody* rb = body();
    if (rb) rb->SetKinematic(false);
    countTimeFallNormal = 0;
    const float y = position().y;
    speedJump = numSpeedAct * speedJumpNormal;
    timeLerpJump = 1;
    // A plain jump is relative and a flight is absolute: from height 2 the default jump aims at 7,
    // while the jetpack aims at 20 wherever it starts. The branches below replace these values,
    // and the first matching one wins.
    maxHeightJump = y + jumpNormalHeight;
    const bool flight = FlightActive();
    if (Modules::statusGame == StatusGame::bonusEffect && !overBonusRoad) {
        speedJump = numSpeedAct * speedJumpBonus;
        if (rb) rb->SetKinematic(true);
        timeLerpJump = 0.02f;
        maxHeightJump = jumpBonusHeight;
        Modules::startBonusRoad = false;
        if (engine::SceneObject* panel = Modules::panelBGEffectBonus.Get()) {
            panel->SetActive(true);
            panel->SendMessage("SetTrigger", engine::MethodArg(std::string("TriOpen")));
        }
    } else if (Modules::useJumper) {
        speedJump = numSpeedAct * speedJumpJumper;
        if (rb) rb->SetKinematic(true);
        timeLerpJump = 0.03f;
        maxHeightJump = jumpJumperHeight;
        countTimeFallJumper = 0;
        Modules::PlayAudioClipFree(Modules::audioTrapoline, false);
    } else if (Modules::useRocket) {
        speedJump = numSpeedAct * speedJumpRocket;
        if (rb) rb->SetKinematic(true);
        timeLerpJump = 0.02f;
        maxHeightJump = jumpRocketHeight;
        Modules::PlayAudioClipFree(Modules::audioRocket, false);
    } else if (Modules::useCable) {
        speedJump = numSpeedAct * speedJumpCable;
        if (rb) rb->SetKinematic(true);
        timeLerpJump = 0.02f;
        maxHeightJump = jumpCableHeight;
        Modules::PlayAudioClipFree(Modules::audioCable, false);
    } else if (Modules::usePower) {
        // Sneakers only jump high where the ceiling leaves room for it.
        const glm::vec3 p = position();
        engine::RaycastHit hit;
        const bool roof = engine::Physics::Raycast({p.x, RayOriginY(), p.z}, {0, 1, 0}, hit,
                                                   engine::Physics::kMaxRayLength,
                                                   engine::Layers::kEverything, &gameObject());
        // From height 0 with a power height of 7, the ceiling must lie above 10.6. Under a lower
        // one the values of the plain jump stay in force.
        if (!roof || hit.point.y > y + jumpPowerHeight + 3.6f) {
            speedJump = numSpeedAct * speedJumpPower;
            timeLerpJump = 1;
            maxHeightJump = y + jumpPowerHeight;
        }
        // Reset even under a low ceiling, because SetFallJumpHero adds the sneaker hang time
        // whenever usePower is set.
        countTimeFallPower = 0;
    }
    doneJumpHero = false;
    if (rb) {
        // RunJumpHero writes the height itself from here on, and gravity would work against it.
        rb->SetUseGravity(false);
        rb->SetInterpolate(false);
    }
    mesStartJump = true;
    addMoreMove = 0;
    timeBeginJump = 1;
    // In a flight the follow value grows with height, and RunJumpHero refreshes it on the way up.
    // Other jumps use one fixed value.
    CameraSetTimeFollow(flight ? timeLerpJump * y : timeLerpJump);
}

void HeroController::RunJumpHero() {
    if (Modules::statusGame == StatusGame::flyScene) mesStartJump = false;
    if (!mesStartJump) return;
    // Per frame, not per second: the rise slows to two thirds over 50 frames.
    timeBeginJump = std::min(timeBeginJump + 0.01f, 1.5f);
    const glm::vec3 p = position();
    const float y =
        MoveTowards(p.y, maxHeightJump, engine::Time::deltaTime * speedJump / timeBeginJump);
    // Takes x as RunMoveHero left it earlier in the frame, so moving sideways and rising combine.
    SetPosition({p.x, y, 0.0f});
    // At the top mesStartJump stays true, so SetFallJumpHero is called again every frame until its
    // hang time has run out and it starts the fall.
    if (maxHeightJump - y <= 0) {
        SetFallJumpHero();
        return;
    }
    const bool climbing = (Modules::useJumper && y < jumpJumperHeight) ||
                          (Modules::useRocket && y < jumpRocketHeight) ||
                          (Modules::useCable && y < jumpCableHeight);
    if (!climbing) return;
    CameraSetTimeFollow(timeLerpJump * y);
    if (CameraController* camera = CameraController::Main()) {
        engine::Transform& t = camera->transform();
        glm::vec3 e = t.eulerAngles();
        // Angles above 180 are read as negative, so 350 becomes -10 and is levelled to 0 at once.
        // A pitch of 30 sinks at 70 degrees per second and is level after about 0.43 seconds.
        if (e.x > 180) e.x -= 360;
        e.x = std::max(0.0f, e.x - 70 * engine::Time::deltaTime);
        t.SetEulerAngles(e);
    }
}

void HeroController::SetFallJumpHero() {
    // A wall jump has no hang time: on reaching the top it goes straight into the bounce back, at
    // half speed.
    if (handleJumpSkisWall != 0) {
        handleJumpSkisWall = 0;
        GetCollWhenBack();
        HandleBackHero(0.5f);
        return;
    }
    RemoveSpeedSlow();
    // A flight stays up while its panel runs.
    if ((Modules::useRocket && PanelShowUseItem::Showing(TypeItems::jetpack)) ||
        (Modules::useCable && PanelShowUseItem::Showing(TypeItems::hoverbike)))
        return;
    if (Modules::statusGame == StatusGame::bonusEffect && !overBonusRoad && HoldForBonusRoad())
        return;
    const float dt = engine::Time::deltaTime;
    // The hang times add up, as the normal wait follows the special one. With the defaults a
    // jumper hangs for about 2.2 seconds, sneakers for 0.5 and a plain jump for 0.2. JumpHero
    // resets the counters.
    if (Modules::useJumper) {
        if (countTimeFallJumper < timeFallJumper) {
            countTimeFallJumper += dt;
            return;
        }
    } else if (Modules::usePower && countTimeFallPower < timeFallPower) {
        countTimeFallPower += dt;
        return;
    }
    if (countTimeFallNormal < timeFallNormal) {
        countTimeFallNormal += dt;
        return;
    }
    mesStartJump = false;
    checkFalling = true;
    // Flights leave the body kinematic, so this must come before AddForceHero or the downward push
    // would be skipped.
    SetRigibodyNormal();
    oldPointBefore = glm::vec3(numberLaneOld * moveLeftRight, position().y, 0.0f);
    AddForceHero(7);
    if (FlightActive()) {
        if (Modules::useJumper) {
            RemoveJumperItem(true);
        } else if (Modules::useRocket) {
            RemoveRocketItem(true);
        } else {
            RemoveCableItem(true);
        }
        CameraResetTimeFollow();
    }
}

// Ends a jump or fall on landing. doneJumpHero has to be true before AutoControlLast, or a queued
// jump would be refused again. A runner that lands rolling keeps its roll clip.
void HeroController::HandleOnTerrain() {
    oldPointBefore = glm::vec3(numberLaneOld * moveLeftRight, position().y, 0.0f);
    mesStartJump = false;
    doneJumpHero = true;
    checkFalling = false;
    CameraResetTimeFollow();
    statusHero = StatusHero::run;
    if (!isDown) SetReturnRunBasic(false);
    AutoControlLast();
}

// --- Roll -------------------------------------------------------------------

bool HeroController::ResetDown(bool addFore, bool checkDown) {
    // Callers need not check for a roll first: without one nothing changes, not even the body.
    if (!isDown) return false;
    handleJumpSkisWall = 0;
    RemoveSpeedSlow();
    // Cleared before SetFallingAfterAction, which starts no fall while the runner is rolling.
    isDown = false;
    if (engine::SceneObject* volume = myCollider.Get()) {
        engine::Transform& t = volume->transform();
        const glm::vec3 s = t.localScale();
        t.SetLocalScale({s.x, originScaleY, s.z});
        const glm::vec3 p = t.localPosition();
        t.SetLocalPosition({p.x, originPointY, p.z});
    }
    // The result says whether standing up led to a fall, not whether a roll was ended.
    return SetFallingAfterAction(addFore, checkDown);
}

// --- Bounce back ------------------------------------------------------------

void HeroController::BackHero(float timeMore) {
    RemoveForceHero(true);
    speedBack = numSpeedAct * speedMoveBack * timeMore;
    numberLaneNew = numberLaneOld;
    // The way back as a sign: from x 3 to a stored x of 0 it is -1.
    sightCheckBack = oldPointBefore.x < position().x ? -1 : 1;
    doneBackHero = false;
    if (engine::Rigidbody* rb = body()) {
        rb->SetKinematic(false);
        // Without gravity the runner keeps its height while it slides back; SetDoneBackHero turns
        // gravity on again.
        rb->SetUseGravity(false);
        rb->SetInterpolate(true);
    }
    mesStartBack = true;
    // Side move and bounce both write x, so only one of them may run.
    mesStartMove = false;
}

void HeroController::HandleBackHero(float timeMore) {
    // Further contacts during a bounce do not restart it or change its speed. BackHero itself has
    // no such check.
    if (mesStartBack) return;
    BackHero(timeMore);
    doneMoveLeftRight = true;
    stopMoveLeftRight = true;
}

void HeroController::RunBackHero() {
    if (Modules::statusGame == StatusGame::flyScene) mesStartBack = false;
    if (!mesStartBack) return;
    const glm::vec3 p = position();
    // A runner whose position lies inside a listed obstacle on the way back either uses up the
    // hoverboard or crashes. Handles of obstacles that are gone give null and are skipped.
    for (const engine::Ref<engine::Collider>& ref : listCollCheck) {
        engine::Collider* collider = ref.Get();
        if (!collider || !collider->isActiveAndEnabled()) continue;
        if (!collider->bounds().Contains(p)) continue;
        if (Modules::useSkis) {
            RebornSkis();
        } else {
            ColliderWithBarrier(TypeFalling::backScene);
            mesStartBack = false;
        }
        // Only the first obstacle counts. Leaving at once also means the loop does not go on if
        // the handling changed the list.
        break;
    }
    // Read afresh because the handling above may have moved the runner.
    const glm::vec3 now = position();
    const glm::vec3 next =
        MoveTowards(now, {oldPointBefore.x, now.y, 0.0f}, speedBack * engine::Time::deltaTime);
    SetPosition(next);
    if ((oldPointBefore.x - next.x) * static_cast<float>(sightCheckBack) <= 0) SetDoneBackHero();
}

void HeroController::SetDoneBackHero() {
    RemoveSpeedSlow();
    // The bounce counts as over even if the function returns early below. A flight or scripted
    // state then keeps its own position and body settings.
    mesStartBack = false;
    doneBackHero = true;
    handleJumpSkisWall = 0;
    if (Modules::statusGame == StatusGame::flyScene ||
        Modules::statusGame == StatusGame::bonusEffect || FlightActive())
        return;
    SetPosition({oldPointBefore.x, position().y, 0.0f});
    SetRigibodyNormal();
    if (Modules::statusGame == StatusGame::play && typeAniRun == TypeAniRun::runNormal)
        PlayLookBack();
    AddForceHero(7);
}

// --- Ramps ------------------------------------------------------------------

// The track slides a ramp under the runner faster than contact resolution
// lifts it: left to the contacts, a runner sinks into the slope and meets
// what the ramp leads onto (a train's roof) head on. On its feet on a ramp,
// the runner stands on the slope.
void HeroController::ClimbRamp() {
    if (mesStartJump || mesFlyBalloon || FlightActive() || Modules::useBonus) return;
    constexpr float kProbe = 2.0f;  // deeper than a frame's sinking at top speed
    const glm::vec3 p = position();
    engine::RaycastHit hit;
    // The ray starts 2 units above the runner and is 2 long, so it finds only surfaces between its
    // position and that height, and only on the barrier layer.
    if (!engine::Physics::Raycast(p + glm::vec3(0, kProbe, 0), {0, -1, 0}, hit, kProbe,
                                  engine::Layers::Bit(layerBarrier_), &gameObject()))
        return;
    const BarrierInformation* b =
        hit.gameObject ? hit.gameObject->GetComponent<BarrierInformation>() : nullptr;
    // Only neverFall obstacles count as ramps. With the slope at 0.4 and the runner at 0.1, the
    // runner is set to 0.4; it is never lowered here.
    if (!b || b->typeBarrier != TypeBarrier::neverFall || hit.point.y <= p.y) return;
    SetPosition({p.x, hit.point.y, p.z});
    if (engine::Rigidbody* rb = body(); rb && !rb->isKinematic()) {
        const glm::vec3 v = rb->velocity();
        // Drops downward speed, which would press the runner back into the slope, and keeps upward
        // speed.
        rb->SetVelocity({v.x, std::max(0.0f, v.y), v.z});
    }
}

// --- Tutorial ---------------------------------------------------------------

void HeroController::GuideStep(int from) {
    // Only the swipe the current step waits for moves the tutorial on: 0 left, 1 right, 2 up, 3
    // down. The step advances even when there is no panel to update.
    if (Modules::gameGuide != "YES" || Modules::stepGuide != from) return;
    Modules::stepGuide = from + 1;
    engine::SceneObject* panel = Modules::panelGameGuide.Get();
    if (!panel) return;
    const int lang = Modules::indexLanguage;
    const LanguageTexts* text = nullptr;
    glm::vec3 arrow(0.0f);
    bool hideArrow = false;
    // Each case shows the instruction for the next step, not the one just done: after the left
    // swipe comes the text for right, with the arrow turned by 180 degrees. The last step needs no
    // direction, so its arrow is hidden.
    switch (from) {
        case 0:
            text = &AllLanguages::playSwipeRight();
            arrow = {0, 0, 180};
            break;
        case 1:
            text = &AllLanguages::playSwipeUp();
            arrow = {0, 0, 270};
            break;
        case 2:
            text = &AllLanguages::playSwipeDown();
            arrow = {0, 0, 90};
            break;
        default:
            text = &AllLanguages::playUseHoverboard();
            hideArrow = true;
            break;
    }
    // If the label is missing or the language index lies outside the list, the text on the panel
    // stays as it was.
    if (engine::SceneObject* label = panel->FindDescendant("TextGuide"))
        if (auto* l = label->GetComponent<engine::Label>();
            l && lang >= 0 && static_cast<size_t>(lang) < text->size())
            l->text = (*text)[static_cast<size_t>(lang)];
    if (engine::SceneObject* guideArrow = panel->FindDescendant("ArrowGuide")) {
        if (hideArrow) {
            guideArrow->SetActive(false);
        } else {
            guideArrow->transform().SetLocalEulerAngles(arrow);
        }
    }
}

}  // namespace velmora::game
