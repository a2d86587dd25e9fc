/*
 * Streams the track past the hero as a queue of pooled pieces. ResetTerrain, SetNewScene and
 * SetBonusScene pick a scene and lay its first pieces through AddNewTerrain; LateUpdate then moves
 * the queue, retires its front piece and lays the next. runCodeTerrain is the scene position to
 * lay next, and runFront the direction: 1 runs up the codes, -1 walks a bonus scene down from its
 * end until TurnAround. GetPointRunTerrain turns this state into a position that ResetTerrain can
 * resume.
 */
#include "game/track/terrain_controller.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "game/state/modules.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/terrain_information.h"

namespace velmora::game {
namespace {

TerrainController*& ActiveSlot() {
    static TerrainController* active = nullptr;
    return active;
}

// Shared empty lists, so the lookups below can return a reference even when there is no scene.
const std::vector<ObjectRef> kNoInstances;
const std::vector<std::string> kNoCodes;

float DepthOf(const ObjectRef& piece) {
    return piece ? piece->transform().localPosition().z : 0.0f;
}

void ShowFakeCity(bool value) {
    if (engine::SceneObject* city = Modules::panelFakeCity.Get()) city->SetActive(value);
}

}  // namespace

TerrainController* TerrainController::Active() { return ActiveSlot(); }

// Null for an empty reference and for a piece without the component, so callers need one test.
TerrainInformation* TerrainController::InfoOf(const ObjectRef& piece) {
    return piece ? piece->GetComponent<TerrainInformation>() : nullptr;
}

void TerrainController::Awake() {
    ActiveSlot() = this;
    TrackPositionSource::SetActive(this);
    listShowTerrain.reserve(16);
}

void TerrainController::Start() {
    // The scene setters call this themselves, so it can run more than once. A repeat during a
    // bonus scene would take the enlarged limits as the originals.
    if (started_) return;
    started_ = true;
    if (engine::SceneObject* pool = Modules::poolTerrains.Get())
        poolTerrains = pool->GetComponent<CreatePoolTerrains>();
    originMaxShowFront = maxShowTerrainFront;
    originMaxShowBack = maxShowTerrainBack;
    PrepareAvatarPopups();
}

void TerrainController::OnDestroy() {
    // Cleared only if still ours, so a controller that registered later keeps its place.
    if (ActiveSlot() == this) ActiveSlot() = nullptr;
    if (TrackPositionSource::active() == this) TrackPositionSource::SetActive(nullptr);
}

const std::vector<ObjectRef>& TerrainController::CurrentInstances() const {
    const CreatePoolTerrains* pool = poolTerrains.Get();
    // The pool grows scene by scene while loading, so a valid scene index may still lie past its
    // end.
    if (!pool || indexScenesNow < 0 ||
        indexScenesNow >= static_cast<int>(pool->listUseTerrain.size()))
        return kNoInstances;
    return pool->listUseTerrain[indexScenesNow].listTerrain;
}

const std::vector<std::string>& TerrainController::CurrentCodes() const {
    const CreatePoolTerrains* pool = poolTerrains.Get();
    if (!pool || indexScenesNow < 0 ||
        indexScenesNow >= static_cast<int>(pool->listSceneTerrain.size()))
        return kNoCodes;
    return pool->listSceneTerrain[indexScenesNow].listTerrain;
}

bool TerrainController::IsNormalScene(int index) const {
    return std::find(listIndexScenesNormal.begin(), listIndexScenesNormal.end(), index) !=
           listIndexScenesNormal.end();
}

void TerrainController::ClearTrack() {
    for (const ObjectRef& piece : listShowTerrain)
        if (piece) piece->SetActive(false);
    listShowTerrain.clear();
}

void TerrainController::LayFront(int count, bool firstAtOnce) {
    // firstAtOnce passes handleSafe as false for the first piece and true for the rest.
    for (int i = 0; i < count; ++i) AddNewTerrain(!(firstAtOnce && i == 0));
}

void TerrainController::ResetTerrain() {
    Start();
    // Start does its work once and may have run before the pool existed, so the lookup is
    // repeated.
    if (!poolTerrains)
        if (engine::SceneObject* pool = Modules::poolTerrains.Get())
            poolTerrains = pool->GetComponent<CreatePoolTerrains>();
    // Pending calls are dropped before a new chain begins below; two chains would raise the speed
    // twice as often.
    CancelInvoke("UpdateSpeedBack");
    CancelInvoke("UpdateSpeedMap");
    oldIndexScenesNow = -1;
    ShowFakeCity(true);
    maxShowTerrainFront = originMaxShowFront;
    maxShowTerrainBack = originMaxShowBack;
    indexScenesNow = Modules::indexTypeTerrain;
    runCodeTerrain = Modules::indexRunTerrain;
    pointCodeTerrain = Modules::pointRunTerrain;
    listCodeTerrain = Modules::listCodeTerrain;
    runFront = 1;
    // A saved position from other content (or a damaged save) must not
    // start a turn-around or an empty track: begin the scene from its start.
    if (CurrentCodes().empty()) {
        indexScenesNow = listIndexScenesNormal.empty() ? 0 : listIndexScenesNormal.front();
        runCodeTerrain = 0;
        pointCodeTerrain = 0;
    }
    // A negative position would make AddNewTerrain turn the track around.
    if (runCodeTerrain < 0) runCodeTerrain = 0;
    ClearTrack();
    LayFront(maxShowTerrainFront, true);
    Invoke("UpdateSpeedMap", timeChangeSpeed);
}

void TerrainController::SetNewScene(int indexScene) {
    Start();
    ShowFakeCity(true);
    maxShowTerrainFront = originMaxShowFront;
    maxShowTerrainBack = originMaxShowBack;
    runFront = 1;
    ClearTrack();
    const int onEntry = indexScenesNow;
    // A scene remembered by SetBonusScene wins over the argument, and is used up by this call.
    if (oldIndexScenesNow != -1) {
        indexScenesNow = oldIndexScenesNow;
        oldIndexScenesNow = -1;
    } else {
        indexScenesNow = indexScene;
    }
    // A negative index asks for a random normal scene other than the current one.
    if (indexScenesNow < 0) {
        indexScenesNow = onEntry;
        const bool another = std::any_of(listIndexScenesNormal.begin(), listIndexScenesNormal.end(),
                                         [onEntry](int i) { return i != onEntry; });
        // With no other normal scene to go to, the same one runs again.
        if (another) {
            // Ends because at least one entry differs: with normal scenes 2 and 5 and scene 2
            // current, it draws until 5 comes up.
            do {
                indexScenesNow = listIndexScenesNormal[engine::Random::Range(
                    0, static_cast<int>(listIndexScenesNormal.size()))];
            } while (indexScenesNow == onEntry);
        }
    }
    pointCodeTerrain = 0;
    listCodeTerrain.clear();
    LayFront(maxShowTerrainFront, false);
}

void TerrainController::SetBonusScene() {
    // Tested before anything changes, so without bonus scenes the current run goes on untouched.
    if (listIndexScenesBonus.empty()) return;
    Start();
    ShowFakeCity(false);
    maxShowTerrainFront = originMaxShowFront + 1;
    maxShowTerrainBack = originMaxShowBack + 1;
    // Saved before it is zeroed; TurnAround gives this speed back.
    oldSpeedGame = Modules::speedGame;
    Modules::speedGame = 0;
    runFront = -1;
    ClearTrack();
    // Must be stored before the draw overwrites it, as SetNewScene returns to this scene.
    oldIndexScenesNow = indexScenesNow;
    indexScenesNow = listIndexScenesBonus[engine::Random::Range(
        0, static_cast<int>(listIndexScenesBonus.size()))];
    // Laying starts at the last code and counts down: a scene of 8 codes begins at 7.
    runCodeTerrain = static_cast<int>(CurrentCodes().size()) - 1;
    pointCodeTerrain = 0;
    listCodeTerrain.clear();
    for (int i = 0; i < maxShowTerrainBack; ++i) AddNewTerrain(true);
    Invoke("UpdateSpeedBack", Modules::timeShowChest);
}

// Reached when the backward walk has passed code 0. The queue then holds the scene's first codes
// in falling order, so reversing it makes it a forward queue. With 3, 2, 1, 0 on show it becomes
// 0, 1, 2, 3, and its size, 4, is the next position to lay.
bool TerrainController::TurnAround(bool handleSafe) {
    runCodeTerrain = static_cast<int>(listShowTerrain.size());
    std::reverse(listShowTerrain.begin(), listShowTerrain.end());
    CancelInvoke("UpdateSpeedBack");
    Modules::speedGame = oldSpeedGame;
    Modules::startBonusRoad = true;
    // Set before the call below, which would otherwise place the piece on the wrong side and count
    // down.
    runFront = 1;
    AddNewTerrain(handleSafe);
    if (showMessageBonusRoad) showMessageBonusRoad(2);
    return true;
}

// Picks the pool position to lay in place of index, which must be valid. A code waiting in
// listCodeTerrain decides first, so a resumed track gets its saved variants; with an empty queue,
// chance decides. Without a variant or a free instance of it, index itself is returned.
int TerrainController::ChooseVariant(int index) {
    const std::vector<ObjectRef>& instances = CurrentInstances();
    const TerrainInformation* base = InfoOf(instances[index]);
    if (!base) return index;
    const StringList& ran = base->listTerrainRan;
    int chosen = -1;
    if (!listCodeTerrain.empty()) {
        // One code is used up per piece, whether or not it names a variant: "A;B" tries A and
        // leaves B.
        const size_t cut = listCodeTerrain.find(';');
        const std::string_view first = std::string_view(listCodeTerrain).substr(0, cut);
        auto match = std::find(ran.begin(), ran.end(), first);
        if (match != ran.end()) chosen = static_cast<int>(match - ran.begin());
        if (cut == std::string::npos) {
            listCodeTerrain.clear();
        } else {
            listCodeTerrain.erase(0, cut + 1);
        }
    } else {
        const int roll = engine::Random::Range(0, 100);
        // With percentRan 30, rolls 0 to 29 pick a variant and 30 to 99 keep the base piece.
        if (!ran.empty() && roll < base->percentRan)
            chosen = engine::Random::Range(0, static_cast<int>(ran.size()));
    }
    if (chosen < 0) return index;
    // Only positions that cannot be on the track now are candidates.
    auto freeWithCode = [&](int position) {
        const ObjectRef& piece = instances[position];
        const TerrainInformation* info = InfoOf(piece);
        return info && !piece->activeSelf() && info->codeTerrain == ran[chosen];
    };
    for (int p = 0; p < index; ++p)
        if (freeWithCode(p)) return p;
    // Skips the positions about to be laid in their own turn: with index 10 and a front limit of
    // 5, the search goes on at 15.
    for (int p = index + maxShowTerrainFront; p < static_cast<int>(instances.size()); ++p)
        if (freeWithCode(p)) return p;
    return index;
}

void TerrainController::AddNewTerrain(bool handleSafe) {
    const std::vector<std::string>& codes = CurrentCodes();
    const std::vector<ObjectRef>& instances = CurrentInstances();
    if (codes.empty() || instances.size() != codes.size()) return;  // the pool is not filled yet
    // Past the end, the scene starts over at its first code, but while useBonus is set nothing
    // more is laid.
    if (runCodeTerrain >= static_cast<int>(codes.size())) {
        if (Modules::useBonus) return;
        runCodeTerrain = 0;
    } else if (runCodeTerrain < 0) {
        // TurnAround calls back with a position that is no longer negative, so this nests one
        // level deep.
        TurnAround(handleSafe);
        return;
    }
    // The guide repeats the first codes: with a limit of 5, positions 0 to 4.
    if (Modules::gameGuide == "YES" && runCodeTerrain >= maxShowTerrainFront) runCodeTerrain = 0;
    int index = runCodeTerrain;
    if (runFront >= 1) index = ChooseVariant(index);
    const ObjectRef& piece = instances[index];
    TerrainInformation* info = InfoOf(piece);
    if (!info) return;
    float depth = pointCodeTerrain;
    // Depths are piece centres, so neighbours lie half of each length apart. After a piece at 100
    // of length 40, one of length 60 goes to 150 when running forward and to 50 when running
    // backward. The first piece goes to pointCodeTerrain.
    if (!listShowTerrain.empty()) {
        const ObjectRef& last = listShowTerrain.back();
        const TerrainInformation* lastInfo = InfoOf(last);
        const float lastLength = lastInfo ? lastInfo->lengthTerrain : 0.0f;
        depth =
            DepthOf(last) + runFront * 0.5f * lastLength + runFront * 0.5f * info->lengthTerrain;
    }
    piece->transform().SetLocalPosition(glm::vec3(0, 0, depth));
    piece->SetActive(true);
    info->Restart(handleSafe);
    listShowTerrain.push_back(piece);
    // Counts from the scene position, not from the variant's, so a variant does not disturb the
    // order.
    runCodeTerrain += runFront >= 1 ? 1 : -1;
}

// Appends, so the caller must clear listCodeTerrain first. The separator is written even for a
// piece without information, which keeps later codes in their places.
void TerrainController::GetListCodeTerrainNow() {
    for (size_t i = 0; i < listShowTerrain.size(); ++i) {
        const TerrainInformation* info = InfoOf(listShowTerrain[i]);
        if (i > 0) listCodeTerrain += ';';
        if (info) listCodeTerrain += info->codeTerrain;
    }
}

// Returns the scene, the code position to resume at, the first piece's depth and the ground
// height, and rebuilds listCodeTerrain on the way. A scene outside the normal list gives zeros and
// leaves that queue alone.
glm::vec4 TerrainController::GetPointRunTerrain() {
    if (!IsNormalScene(indexScenesNow)) return glm::vec4(0.0f);
    const float ground = groundNear ? groundNear() : 0.0f;
    const auto scene = static_cast<float>(indexScenesNow);
    // Steps back from the next position to the oldest piece: next 8 with a limit of 5 gives 3.
    // Below zero it wraps, so next 2 in a scene of 20 gives 17.
    int y = runCodeTerrain - maxShowTerrainFront;
    listCodeTerrain.clear();
    const std::vector<ObjectRef>& instances = CurrentInstances();
    if (y < 0)
        y += Modules::gameGuide == "YES" ? maxShowTerrainFront : static_cast<int>(instances.size());
    if (listShowTerrain.size() >= 2) {
        const TerrainInformation* oldest = InfoOf(listShowTerrain[0]);
        const TerrainInformation* second = InfoOf(listShowTerrain[1]);
        // When the oldest piece does not support the menu, the nearest earlier one that does is
        // saved, with no queue. If there is none, -1 is saved, which ResetTerrain raises to 0.
        if (oldest && !oldest->supportMenu) {
            for (int p = std::min(y, static_cast<int>(instances.size())) - 1; p >= 0; --p) {
                const TerrainInformation* info = InfoOf(instances[p]);
                if (info && info->supportMenu) return {scene, static_cast<float>(p), 0, 0};
            }
            return {scene, -1, 0, 0};
        }
        // The oldest piece supports the menu, but the next does not and its near end is almost at
        // the origin. Saving depth 0 puts the oldest piece back at the centre.
        if (second && !second->supportMenu &&
            DepthOf(listShowTerrain[1]) < 0.5f * second->lengthTerrain + destanShowMore) {
            GetListCodeTerrainNow();
            return {scene, static_cast<float>(y), 0, 0};
        }
    }
    if (listShowTerrain.empty()) return {scene, static_cast<float>(y), 0, ground};
    GetListCodeTerrainNow();
    return {scene, static_cast<float>(y), DepthOf(listShowTerrain[0]), ground};
}

TrackPosition TerrainController::GetTrackPosition() const {
    // Taking the snapshot refreshes the streamer's code queue, as the save
    // of the track position expects of it.
    auto* self = const_cast<TerrainController*>(this);
    const bool normal = IsNormalScene(indexScenesNow);
    // Must run before listCodeTerrain is read below, because it rebuilds that text.
    const glm::vec4 point = self->GetPointRunTerrain();
    // A bonus scene saves scene 0 from its start: a queue of that scene's
    // codes would not belong to it.
    return TrackPosition{point.x, point.y, point.z, point.w,
                         normal ? listCodeTerrain : std::string()};
}

void TerrainController::UpdateSpeedMap() {
    if (Modules::statusGame == StatusGame::play) {
        // The speed may overshoot by one step: with a maximum of 20, 19.9 plus 0.2 stays at 20.1
        // until the next call sets it to 20. Returning without Invoke then ends the chain.
        if (Modules::speedGame > Modules::maxSpeedGame) {
            Modules::speedGame = Modules::maxSpeedGame;
            return;
        }
        Modules::speedGame += stepSpeedMove;
    }
    // Outside play the chain keeps ticking without adding speed, so it carries on when play
    // returns.
    Invoke("UpdateSpeedMap", timeChangeSpeed);
}

void TerrainController::UpdateSpeedBack() {
    Modules::speedGame += 0.75f;
    // Starting from 0 with no other change, the 14th call reaches 10.5 and ends the ramp.
    if (Modules::speedGame < 10.0f) Invoke("UpdateSpeedBack", 0.25f);
}

void TerrainController::CrashSlide() {
    if (listShowTerrain.empty()) return;
    // The start depth is taken once per crash, as the distance below is measured from it.
    if (!Modules::getPointFirst) {
        Modules::getPointFirst = true;
        pointFirst = DepthOf(listShowTerrain[0]);
    }
    for (const ObjectRef& piece : listShowTerrain)
        if (piece) piece->transform().Translate(glm::vec3(0, 0, speedEffect));
    // Setting this flag also stops the slide, since LateUpdate tests it before calling here.
    if (DepthOf(listShowTerrain[0]) > pointFirst + distanEffect) Modules::runGameOverEffect = true;
}

void TerrainController::MoveTrack(float step) {
    for (const ObjectRef& piece : listShowTerrain)
        if (piece) piece->transform().Translate(glm::vec3(0, 0, -step));
}

// Retires at most one piece per call and lays its successor. The queue must not be empty, which
// LateUpdate checks.
void TerrainController::RetireBehind() {
    bool retire = false;
    if (runFront >= 1) {
        const TerrainInformation* oldest = InfoOf(listShowTerrain.front());
        const float length = oldest ? oldest->lengthTerrain : 0.0f;
        // Forward, the piece goes once its far end is destanShowMore behind the origin: with
        // length 40 and margin 10, at depth -30.
        retire = DepthOf(listShowTerrain.front()) <= -0.5f * length - destanShowMore;
    } else {
        // Backward, the test is on the newest piece: once its centre is no longer beyond the
        // margin behind the origin, another is needed.
        retire = !(DepthOf(listShowTerrain.back()) < -destanShowMore);
    }
    if (!retire) return;
    // Hidden and removed before the next piece is laid, so ChooseVariant can reuse it and
    // TurnAround does not count it.
    if (listShowTerrain.front()) listShowTerrain.front()->SetActive(false);
    listShowTerrain.erase(listShowTerrain.begin());
    AddNewTerrain(true);
}

void TerrainController::CountScore(float step) {
    if (Modules::gameGuide == "YES" || runFront < 0) return;
    Modules::scorePlayer += step * pointBySpeed * static_cast<float>(Modules::xPointPlayer);
    engine::Label* label = Modules::textScorePlay.Get();
    if (!label) return;
    char text[16];
    // Pads to seven digits, so 1234.6 shows as 0001235; the buffer also holds the longest int.
    std::snprintf(text, sizeof text, "%07d", engine::RoundToInt(Modules::scorePlayer));
    label->text = text;
}

void TerrainController::LateUpdate() {
    HideSpentAvatarPopups();
    // Comes before the status test below, which returns when the game is over.
    if (Modules::statusGame == StatusGame::over && !Modules::runGameOverEffect) CrashSlide();
    if (Modules::statusGame != StatusGame::play && Modules::statusGame != StatusGame::bonusEffect)
        return;
    if (engine::SceneObject* bonusPanel = Modules::panelBGEffectBonus.Get();
        bonusPanel && bonusPanel->activeInHierarchy() && !Modules::runAffterDownBonus)
        return;
    if (listShowTerrain.empty()) return;
    const float step =
        numEditSpeed * Modules::speedGame * Modules::speedAddMoreUse * engine::Time::deltaTime;
    // The sign of runFront reverses the movement, while the score gets the plain step.
    MoveTrack(step * static_cast<float>(runFront));
    RetireBehind();
    CountScore(step);
    UpdateRivalMarker();
}

// Maps names to methods, among them the two given to Invoke above, so a renamed string must change
// in both places.
bool TerrainController::CallMethod(std::string_view method, const engine::MethodArg&) {
    if (method == "UpdateSpeedMap") return UpdateSpeedMap(), true;
    if (method == "UpdateSpeedBack") return UpdateSpeedBack(), true;
    if (method == "ResetTerrain") return ResetTerrain(), true;
    if (method == "SetBonusScene") return SetBonusScene(), true;
    return false;
}

}  // namespace velmora::game
