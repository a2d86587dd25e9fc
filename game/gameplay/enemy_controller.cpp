/*
 * Replays the runner's recorded positions and states on the chaser after a delay. FixedUpdate
 * records and picks the next target, while Update eases x and y towards it and starts clips when
 * the replayed state changes. Depth is separate: a change of Modules::distanceEnemy starts a slide
 * between the near and far z. ReStart must run before a run, since it finds the runner, measures
 * the offset and empties the recording.
 */
#include "game/gameplay/enemy_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/gameplay/hero_controller.h"
#include "game/gameplay/play_clip.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

EnemyController* gMain = nullptr;

}  // namespace

EnemyController* EnemyController::Main() { return gMain; }

void EnemyController::Awake() { gMain = this; }

void EnemyController::OnDestroy() {
    if (gMain == this) gMain = nullptr;
}

void EnemyController::Start() { CallAniNew(aniIdleStart, StatusHero::idle, true, 1, 0, -1); }

// While this holds, nothing is recorded or moved, so the delay counts played steps and a pause
// leaves no gap in the path.
bool EnemyController::Paused() const {
    const StatusGame phase = Modules::statusGame;
    return engine::Time::timeScale == 0 || phase == StatusGame::menu ||
           phase == StatusGame::start || phase == StatusGame::pause;
}

bool EnemyController::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ReStart") return ReStart(false), true;
    // An unknown field name plays nothing but still counts as handled.
    if (method == "CallAniMenu") {
        const std::string field = engine::ArgString(arg);
        if (field == "aniIdleStart") CallAniMenu(aniIdleStart, 1);
        if (field == "aniRun") CallAniMenu(aniRun, 1);
        return true;
    }
    return Component::CallMethod(method, arg);
}

void EnemyController::ReStart(bool firstStart) {
    overGame = false;
    head_ = count_ = 0;
    // Must come before the offset is measured below, which is taken from the chaser's new place.
    // Subtracting that offset from a recorded runner position later gives the chaser's own.
    SetNearFarPoint(true);
    myHero = HeroController::Main();
    if (myHero) detalPoint = myHero->transform().position() - transform().position();
    if (!firstStart)
        CallAniNew(aniRun, StatusHero::run, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
}

// Places the chaser at once, without a slide; distances 0 and 1 both count as near. With newPointX
// false it keeps its present x.
void EnemyController::SetNearFarPoint(bool newPointX) {
    const HeroController* hero = myHero ? myHero : HeroController::Main();
    const glm::vec3 p = transform().position();
    const float y = hero ? hero->transform().position().y : p.y;
    const bool near = Modules::distanceEnemy < 2;
    const glm::vec3 at(newPointX ? pointX : p.x, y, near ? pointZNear : pointZFar);
    transform().SetPosition(at);
    pointNewEnemy = at;
    // Marks the distance as dealt with, so Update does not start a slide to where the chaser
    // already stands.
    oldDistanceEnemy = Modules::distanceEnemy;
    mesMoveNearFar = false;
    if (near) {
        ShowMesh();
    } else {
        HideMesh();
    }
}

void EnemyController::SetMeshActive(bool value) {
    meshShown_ = value;
    engine::SceneObject& self = gameObject();
    // The children are switched, not the own object, so the chaser goes on recording and following
    // while out of sight.
    for (size_t i = 0; i < self.childCount(); ++i) self.GetChild(i)->SetActive(value);
}

void EnemyController::ShowMesh() {
    if (Modules::useBonus) return;
    SetMeshActive(true);
}

void EnemyController::HideMesh() { SetMeshActive(false); }

// Writes the newest sample behind the others and takes the oldest once enough are held. With
// timeDelayFollow 10, steps 1 to 9 only record; step 10 replays step 1, step 11 replays step 2,
// and so on.
void EnemyController::FixedUpdate() {
    if (Paused() || !myHero) return;
    // Keeps the delay between one step and what the ring can hold.
    const int capacity = std::clamp(timeDelayFollow, 1, kMaxDelaySteps);
    const int tail = (head_ + count_) % kMaxDelaySteps;
    stepHero[static_cast<size_t>(tail)] = myHero->transform().position();
    aniHero[static_cast<size_t>(tail)] = myHero->statusHero;
    if (count_ < kMaxDelaySteps) ++count_;
    if (count_ < capacity) return;
    const glm::vec3 d = stepHero[static_cast<size_t>(head_)] - detalPoint;
    // The chaser's own z is kept, because the near and far slide owns that axis.
    const float z = transform().position().z;
    pointNewEnemy = {d.x, d.y, z};
    if (Modules::statusGame == StatusGame::over) pointNewEnemy.x = myHero->GetOldPoint().x;
    mesRunAniNow = aniHero[static_cast<size_t>(head_)];
    head_ = (head_ + 1) % kMaxDelaySteps;
    --count_;
}

void EnemyController::Update() {
    if (Paused()) return;
    const StatusGame phase = Modules::statusGame;
    // overGame lets the closing clip start once; ReStart clears it.
    if ((phase == StatusGame::over || phase == StatusGame::stop) && !overGame && myHero) {
        const StatusHero hero = myHero->statusHero;
        if (hero == StatusHero::fallC) {
            CallAniNew(aniAttack, StatusHero::fallC, false, 1, 0, -1);
            overGame = true;
        } else if (hero == StatusHero::fallA || hero == StatusHero::fallB) {
            CallAniNew(aniStan, hero, false, 1, 0, -1);
            overGame = true;
        }
    }
    // Distance 0 starts no slide and is not remembered, so a later return to the old distance
    // starts none either.
    if (Modules::distanceEnemy != oldDistanceEnemy && Modules::distanceEnemy != 0) {
        oldDistanceEnemy = Modules::distanceEnemy;
        MoveNearFarFollow();
    }
    RunMoveNearFarFollow();
    // Read after the slide, or the SetPosition below would undo its step in z.
    const glm::vec3 p = transform().position();
    // Closes a share of the gap: 0.4 of it in a frame of 0.02 seconds, and all of it from 0.05
    // seconds on, without overshooting.
    const float t = std::min(engine::Time::deltaTime * 20, 1.0f);
    transform().SetPosition(
        {p.x + (pointNewEnemy.x - p.x) * t, p.y + (pointNewEnemy.y - p.y) * t, p.z});
    if (mesRunAniNow != mesRunAniOld && phase == StatusGame::play) {
        PlayAnimation();
        mesRunAniOld = mesRunAniNow;
    }
    ReturnRunBasic();
}

void EnemyController::MoveNearFarFollow() {
    speedMove = speedMoveNearFar * Modules::speedGame;
    if (Modules::distanceEnemy >= 2) {
        if (playAudio) Modules::PlayAudioClipFree(Modules::audioPoFar, false);
        pointFinalMove = pointZFar;
        sightCheckMove = -1;
    } else {
        if (playAudio) Modules::PlayAudioClipFree(Modules::audioPoNear, false);
        pointFinalMove = pointZNear;
        sightCheckMove = 1;
        // Shown before sliding in; when sliding out, the mesh is hidden on arrival instead.
        ShowMesh();
    }
    mesMoveNearFar = true;
}

void EnemyController::RunMoveNearFarFollow() {
    if (!mesMoveNearFar) return;
    const glm::vec3 p = transform().position();
    const float step = speedMove * engine::Time::deltaTime;
    const float dz = pointFinalMove - p.z;
    // The last step lands exactly on the target. At speed 15 and 0.02 seconds a step is 0.3, so
    // from -4.2 the chaser goes straight to -4, and the test below then sees 0 and ends the slide.
    const float z = std::abs(dz) <= step ? pointFinalMove : p.z + (dz > 0 ? step : -step);
    transform().SetPosition({p.x, p.y, z});
    if ((pointFinalMove - z) * static_cast<float>(sightCheckMove) <= 0) {
        mesMoveNearFar = false;
        if (sightCheckMove < 0) HideMesh();
    }
}

void EnemyController::PlayAnimation() {
    switch (mesRunAniNow) {
        case StatusHero::run:
            CallAniNew(aniRun, StatusHero::run, true, 1, Modules::moreSpeedAni,
                       Modules::maxSpeedAni);
            break;
        case StatusHero::jump:
            CallAniNew(aniJump, StatusHero::jump, false, 1, 0, -1);
            break;
        case StatusHero::fall:
            CallAniNew(aniFall, StatusHero::fall, false, 1, 0, -1);
            break;
        // Other replayed states leave the current clip alone.
        default:
            break;
    }
}

// Restarts the clip of the replayed state once a play-once clip has ended. A fall is left out and
// stays ended until the state changes.
void EnemyController::ReturnRunBasic() {
    if (Modules::statusGame == StatusGame::over) return;
    engine::Animation* animation = aniEnemy.Get();
    if (!animation || animation->isPlaying() || mesRunAniNow == StatusHero::fall) return;
    PlayAnimation();
}

void EnemyController::CallAniNew(const ClipName& aniClip, StatusHero typeAni, bool loopAni,
                                 float speedMore, float speedAdd, float maxSpeed) {
    const engine::WrapMode mode = loopAni ? engine::WrapMode::Loop : engine::WrapMode::Once;
    // clipType_ changes only if the clip really started, so it keeps naming the last one that did.
    if (PlayClip(aniEnemy.Get(), aniClip, mode,
                 ClipSpeed(numEditSpeed, speedMore, speedAdd, maxSpeed)))
        clipType_ = typeAni;
}

float EnemyController::CallAniMenu(const ClipName& aniClip, float speedAni) {
    // The chaser's menu clips play with their own wrap mode.
    const engine::AnimationState* state =
        PlayClip(aniEnemy.Get(), aniClip, engine::WrapMode::Default, speedAni);
    // Real seconds the clip takes: length 2 at speed 0.5 gives 4. Speed 0 gives 0 rather than a
    // division by zero.
    return state && speedAni != 0 ? state->length() / speedAni : 0;
}

}  // namespace velmora::game
