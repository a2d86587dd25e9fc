#pragma once
// On the chaser. It replays the runner's path a few physics steps late,
// comes close after a stumble (Modules::distanceEnemy 1), falls back out of
// sight (2) and stands right behind the runner when it catches it (0). The
// runner's code changes the distance; the chaser only follows it.
//
// The recordings are fixed-capacity rings filled once a run has started, so
// the per-step copy allocates nothing.
#include <array>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "game/gameplay/hero_clip_fields.h"
#include "game/gameplay/status_hero.h"
#include "game/state/modules_types.h"

namespace velmora::engine {
class Animation;
}

namespace velmora::game {

class HeroController;

class EnemyController : public engine::Component {
  public:
    static constexpr int kMaxDelaySteps = 64;

    ComponentRef<engine::Animation> aniEnemy;
    ClipName aniRun, aniJump, aniFall, aniStan, aniAttack, aniIdleStart;
    float numEditSpeed = 0.75f;
    int timeDelayFollow = 10;  // physics steps between the runner's move and the copy
    bool playAudio = true;
    float speedMoveNearFar = 15;
    float pointZNear = -4;
    float pointZFar = -14;
    float pointX = 0;

    static EnemyController* Main();

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    // The main page's calls: "ReStart" and "CallAniMenu" with a clip field.
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

    void ReStart(bool firstStart);
    void SetNearFarPoint(bool newPointX);
    void ShowMesh();
    void HideMesh();
    void MoveNearFarFollow();
    void RunMoveNearFarFollow();
    void PlayAnimation();
    void ReturnRunBasic();
    void CallAniNew(const ClipName& aniClip, StatusHero typeAni, bool loopAni, float speedMore,
                    float speedAdd, float maxSpeed);
    float CallAniMenu(const ClipName& aniClip, float speedAni);

    StatusHero shownState() const { return mesRunAniOld; }
    StatusHero clipState() const { return clipType_; }
    bool meshShown() const { return meshShown_; }
    bool moving() const { return mesMoveNearFar; }
    int recorded() const { return count_; }

  private:
    bool Paused() const;
    void SetMeshActive(bool value);

    StatusHero mesRunAniNow = StatusHero::run;
    StatusHero mesRunAniOld = StatusHero::run;
    StatusHero clipType_ = StatusHero::idle;
    glm::vec3 detalPoint{0.0f};
    // The recorded runner positions and states, oldest at head_.
    std::array<glm::vec3, kMaxDelaySteps> stepHero{};
    std::array<StatusHero, kMaxDelaySteps> aniHero{};
    int head_ = 0;
    int count_ = 0;
    int oldDistanceEnemy = 1;
    bool mesMoveNearFar = false;
    bool overGame = false;
    HeroController* myHero = nullptr;
    glm::vec3 pointNewEnemy{0.0f};
    float speedMove = 1;
    float pointFinalMove = 1;
    int sightCheckMove = 1;
    bool meshShown_ = true;
};

}  // namespace velmora::game
