#pragma once
// On the runner: lane changes, jumps, rolls, falls, the bounce back after a
// side bump, the one-slot swipe queue, the clip of every action, and what a
// contact with the world means (landing, stumble, crash, pickup).
//
// The runner never advances: it stays at z = 0 on x = lane * moveLeftRight
// and only moves sideways and up or down; the track comes to it. Slowing the
// world is done through Modules::speedAddMoreUse.
//
// Per frame, in this order: clip housekeeping, side move, rise, bounce back,
// then (while playing) leaving the play area ends the run. Display copies in
// the menus (SetupShowMenu >= 1) have no body and ignore all run logic.
//
// Steady frames allocate nothing: the nearby-obstacle list and the overlap
// scratch keep their capacity, clips are played by name.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/gameplay/hero_clip_fields.h"
#include "game/gameplay/status_hero.h"
#include "game/gameplay/type_ani_run.h"
#include "game/gameplay/type_barrier.h"
#include "game/gameplay/type_collider.h"
#include "game/state/modules_types.h"
#include "game/state/type_items.h"

namespace velmora::engine {
class Animation;
class Collider;
class Rigidbody;
}  // namespace velmora::engine

namespace velmora::game {

class BarrierInformation;

class HeroController : public engine::Component, public HeroClipFields {
  public:
    // Tuning; speeds are multiplied by numSpeedAct wherever they are used.
    float moveLeftRight = 5;
    float speedMoveLeftRight = 1;
    float speedMoveBack = 1;
    float jumpNormalHeight = 5, speedJumpNormal = 1;
    float jumpPowerHeight = 7, speedJumpPower = 1;
    float jumpRocketHeight = 20, speedJumpRocket = 1;
    float jumpJumperHeight = 20, speedJumpJumper = 1;
    float jumpCableHeight = 20, speedJumpCable = 1;
    float jumpBonusHeight = 10, speedJumpBonus = 1;
    float balloonHeight = 100, speedBalloonFly = 1;
    float numSpeedAni = 3;
    float numSpeedAct = 2;

    // Scene references.
    ObjectRef pointCheckRay;  // vertical probes start here
    ObjectRef pointShowHero;
    Template mySkis;       // the hoverboard this character rides
    Template balloonCopy;  // the balloon it carries after a balloon pickup
    ObjectRef myCollider;  // carries the collision volume; a roll squashes it
    ComponentRef<engine::Animation> aniHero;

    // Catalogue.
    std::string idHero = "001";
    std::string codeBody = "N01";
    float costHero = 10000;
    int noteHero = 0;  // index into the characters' description texts
    Picture iconSale;
    std::vector<ObjectRef> listObjectHide;  // hidden while riding a hoverboard
    Template modelIdelStun, modelIdelWin, modelIdelLose;

    // Public run state.
    StatusHero statusHero = StatusHero::run;
    bool hideMeshBonus = false;

    // Ends the run after leaving the play area; the run-end page installs it.
    static inline std::function<void()> handleGameOver;
    // A goal pickup is counted (and a completed goal paid) by the goals' own
    // code above this layer, which installs these; the letter comes with the
    // position it was laid for.
    static inline std::function<void()> countMissionItem;
    static inline std::function<void(const std::string& letter, int position)>
        collectChallengeLetter;

    // The runner on Modules::mainCharacter, if any.
    static HeroController* Main();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

    // Menus and run set-up.
    void SetupShowMenu(int indexValue);
    void ReStart();
    void ResetStatus();

    // Swipes; checkMoreMove queues a swipe that cannot run now.
    void MoveLeft(bool checkMoreMove);
    void MoveRight(bool checkMoreMove);
    void MoveUp(bool checkMoreMove);
    void MoveDown(bool checkMoreMove);
    void AutoControlLast();
    void SetLaneFollowItem(float pointItems);
    glm::vec3 GetOldPoint() const { return oldPointBefore; }
    float GetGroundNear();

    // Movement primitives (contacts and power-ups use them).
    void JumpHero();
    void BackHero(float timeMore);
    void HandleBackHero(float timeMore);
    void HandleOnTerrain();
    bool SetFallingAfterAction(bool addFore, bool checkDown);
    bool ResetDown(bool addFore, bool checkDown);
    void AddForceHero(float value);
    void RemoveForceHero(bool sleep);
    void SetRigibodyNormal();
    bool CheckNearGround(float heightCheck);
    void CheckCeintBlock();
    void UpdateFarEnemy();

    // Clips.
    void CallAniNew(const ClipName& aniClip, TypeAniRun typeAni, bool loopAni, float speedMore,
                    float speedAdd, float maxSpeed);
    float CallAniMenu(const ClipName& aniClip, float speedAni, bool loopAni);
    // The clip field the page names in a menu call; null for another name.
    const ClipName* MenuClip(std::string_view field) const;
    void SetReturnRunBasic(bool autoReturn);
    void SetAniRunBasic();
    void SetAniFalling();
    bool CheckAniRunBasic() const { return IsRunClip(mesAniRunNow); }
    bool CheckAniAllowReturnRun() const { return !IsJumpOrFallClip(mesAniRunNow); }
    bool CheckAniAllowJump() const;
    bool CheckAniAllowDown() const;
    bool CheckAniAllowSkis() const;
    void SetAniAddMagnet();
    void SetAniRemoveMagnet();
    void SetAniRemoveSkis();
    void SetAniAddRocket();
    void SetAniAddCable();
    void SetAniAddJumper();
    void SetAniAfterFall();
    void SetAniAddBonus();

    // Contacts.
    void ColliderWithBarrier(TypeFalling typeDie);
    void ColliderObjectSlowSpeed();
    static void RemoveSpeedSlow();
    void RebornSkis();
    void GetCollWhenBack();
    void ShowPanelCrack();
    void ShowBoxSaveMe();
    void SetStopGame();
    void SetBackObjectFollow();
    void DestroyBalloon();
    void RemoveGuide();

    // Power-ups.
    void RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy);
    void UseSkis();
    void UpdateXPoint();
    // Revive clean-up: the worn models go, the multiplier's doubling ends.
    void ResetItemUse();
    // The end of a timed power-up whose panel closed.
    void EndTimedItem(TypeItems item);
    void RemovePowerItem();
    void RemoveMagnetItem(bool setAni);
    void RemoveXPointItem();
    void RemoveSkisItem(bool setAni);
    void RemoveRocketItem(bool withFall);
    void RemoveCableItem(bool withFall);
    void RemoveJumperItem(bool withFall);
    void StartBalloon(float pointXItems);
    void StartBonusRoad(float pointXItems);
    void SetDownBonusRoad(int typeAni);
    void CheckEffectBonusDone();
    void SetAniAddBalloon();
    void FlyBalloon();
    void SetFallBalloon();
    void CreateEffectItemFly(float speedMore);
    void RemoveEffectItemFly();

    // Read-only views for the chaser, the camera, the state dump and tests.
    int lane() const { return numberLaneOld; }
    int targetLane() const { return numberLaneNew; }
    int queuedMove() const { return addMoreMove; }
    TypeAniRun currentClip() const { return mesAniRunNow; }
    TypeAniRun runState() const { return typeAniRun; }
    bool isMoving() const { return mesStartMove; }
    bool isRising() const { return mesStartJump; }
    bool isFalling() const { return checkFalling; }
    bool isRolling() const { return isDown; }
    bool isBouncing() const { return mesStartBack; }
    bool isFlyingBalloon() const { return mesFlyBalloon; }
    float riseSpeed() const { return speedJump; }
    float riseDivisor() const { return timeBeginJump; }
    float jumpTarget() const { return maxHeightJump; }
    float cameraFollowFactor() const { return timeLerpJump; }
    TypeCollider lastContact() const { return typeCollider; }
    int onlyShowMenuValue() const { return onlyShowMenu; }

  private:
    // Frame steps.
    void ReturnRunBasic();
    void RunMoveHero();
    void RunJumpHero();
    void RunBackHero();
    void SetFallJumpHero();
    void SetDoneMoveLeftRight();
    void SetDoneBackHero();
    void MoveHero(bool moveLeft);
    void MoveSide(bool moveLeft, bool checkMoreMove);
    void GuideStep(int from);
    void LeavePlayArea();
    void ClimbRamp();
    void CancelRunTimers();

    // Clip choices.
    void PlaySideClip(bool moveLeft);
    void PlayJumpClip();
    void PlayDownClip();
    void PlayFallAfterFlight();
    void PlayLookBack();
    const ClipName& RunClipOf(TypeAniRun state) const;
    const ClipName& PickClip(const ClipNameList& list) const;

    // Contact helpers.
    TypeCollider ClassifyContact(const engine::Collision& collision, const BarrierInformation* b);
    void SideBump();
    void CloseHoverboard();
    void HideSkisForFlight();
    // The jetpack and the hoverbike end without their fall (a new flight starts).
    void EndPoweredFlights();
    void CountMission();
    void CountChallenge();
    void RunFlyBalloon();
    void LandBalloon(engine::SceneObject* ground);
    void BalloonPhases();
    // At the bonus leap's apex: true while the runner is held up there.
    bool HoldForBonusRoad();
    void SetChildrenShown(bool shown);
    void EndFlight();
    bool FlightActive() const;
    void CameraResetTimeFollow();
    void CameraSetTimeFollow(float value);

    engine::Rigidbody* body() const;
    void SetPosition(const glm::vec3& p);
    glm::vec3 position() const;
    float RayOriginY() const;

    int onlyShowMenu = 0;
    int addMoreMove = 0;
    int numberLaneOld = 0;
    int numberLaneNew = 0;
    bool mesStartMove = false;
    bool doneMoveLeftRight = true;
    bool stopMoveLeftRight = false;
    int sightCheckMove = 1;
    float speedMove = 1;
    bool mesStartJump = false;
    bool doneJumpHero = true;
    bool checkFalling = false;
    float speedJump = 1;
    float timeLerpJump = 100;
    float maxHeightJump = 100;
    float timeBeginJump = 0;
    float timeFallNormal = 0.2f, countTimeFallNormal = 0;
    float timeFallPower = 0.3f, countTimeFallPower = 0;
    float timeFallJumper = 2.0f, countTimeFallJumper = 0;
    bool isDown = false;
    bool mesStartBack = false;
    bool doneBackHero = true;
    float speedBack = 1;
    int sightCheckBack = 1;
    glm::vec3 oldPointBefore{0.0f};
    int handleJumpSkisWall = 0;
    bool overBonusRoad = false;
    TypeCollider typeCollider = TypeCollider::front;
    int checkEnterExitCol = 0;
    // Handles: a pooled obstacle may go away while the runner bounces back.
    std::vector<engine::Ref<engine::Collider>> listCollCheck;
    std::vector<engine::Collider*> overlapScratch_;
    float originScaleX = 1, originScaleY = 1, originPointY = 0.5f;
    TypeAniRun mesAniRunNow = TypeAniRun::runNormal;
    TypeAniRun typeAniRun = TypeAniRun::runNormal;
    std::string valueChallenge;
    int indexChallenge = -1;
    ObjectRef itemCamera;
    ObjectRef myHotAirBalloon;
    float speedFlying = 1;
    float timeFlying = 0;  // the fall starts once the height is reached
    float runTimeFlying = 0;
    bool isFlying = false;
    bool mesFlyBalloon = false;

    int layerBarrier_ = -1;
    int layerTerrain_ = -1;
    int layerDefault_ = 0;
};

}  // namespace velmora::game
