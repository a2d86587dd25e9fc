#pragma once
// The track streamer. The runner stays near depth 0 and the track slides
// toward it: a short row of pooled pieces is moved every frame, the piece
// behind the runner is retired and the next one of the current scene is laid
// at the far end. It also ramps the game speed, counts the distance score,
// slides the track back at a crash, keeps the rival marker up to date and
// takes the snapshot of the track position a run end saves.
//
// There is one streamer, on the main camera's object; Active() reaches it.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "game/state/modules_types.h"
#include "game/state/track_position_source.h"

namespace velmora::game {

class CreatePoolTerrains;
class TerrainInformation;

class TerrainController : public engine::Component, public TrackPositionSource {
  public:
    int indexScenesNow = 0;
    std::vector<int> listIndexScenesNormal;
    std::vector<int> listIndexScenesBonus;
    int maxShowTerrainFront = 4;
    int maxShowTerrainBack = 4;
    int originMaxShowFront = 4;
    int originMaxShowBack = 4;
    int runFront = 1;
    std::vector<ObjectRef> listShowTerrain;
    int runCodeTerrain = 0;
    float pointCodeTerrain = 0;
    std::string listCodeTerrain;
    float numEditSpeed = 0.75f;
    float pointBySpeed = 1.0f;
    float timeChangeSpeed = 3.0f;
    float stepSpeedMove = 0.001f;
    float destanShowMore = 15.0f;
    engine::ObjectTemplate effectAvatar;
    ObjectRef containEffectAvatar;
    ComponentRef<CreatePoolTerrains> poolTerrains;
    float oldSpeedGame = 1.0f;
    int oldIndexScenesNow = -1;
    float pointFirst = 0;
    float distanEffect = 3.0f;
    float speedEffect = 0.25f;
    float oldTimeEffect = 0;
    float oldTimeLoad = 0;
    // The passed-rival popups, made once at start and shown in turn, so
    // passing a rival mid-run creates nothing.
    struct AvatarPopup {
        ObjectRef object;
        double hideAt = 0;
        int fontLanguage = -1;  // the language its name label has fonts for
    };
    std::vector<AvatarPopup> avatarPopups_;
    void PrepareAvatarPopups();
    void HideSpentAvatarPopups();

    // Ground height under the runner, from the runner's own ground search;
    // without a runner the ground is at 0.
    static inline std::function<float()> groundNear;
    // The bonus-road message the game state shows at the turn of a bonus
    // scene (type 2).
    static inline std::function<void(int type)> showMessageBonusRoad;

    static TerrainController* Active();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void ResetTerrain();
    void SetNewScene(int indexScene);
    void SetBonusScene();
    void AddNewTerrain(bool handleSafe);
    void GetListCodeTerrainNow();
    glm::vec4 GetPointRunTerrain();
    void UpdateSpeedMap();
    void UpdateSpeedBack();
    void CreateEffectAvatar(const Picture& picture, const std::string& name);
    engine::Routine LoadImage(std::string url);

    TrackPosition GetTrackPosition() const override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

    // The pooled instances of the current scene (empty before the pool is filled).
    const std::vector<ObjectRef>& CurrentInstances() const;
    const std::vector<std::string>& CurrentCodes() const;

  private:
    void ClearTrack();
    void LayFront(int count, bool firstAtOnce);
    bool TurnAround(bool handleSafe);
    int ChooseVariant(int index);
    void CrashSlide();
    void MoveTrack(float step);
    void RetireBehind();
    void CountScore(float step);
    void UpdateRivalMarker();
    void PassRival();
    bool IsNormalScene(int index) const;
    static TerrainInformation* InfoOf(const ObjectRef& piece);

    bool started_ = false;
};

}  // namespace velmora::game
