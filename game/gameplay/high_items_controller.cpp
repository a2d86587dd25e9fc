/*
 * Lays a stream of pooled coins ahead of the runner during a flight, with pickups in the other
 * lanes, and plays pooled particle effects for coins and items. FixedUpdate drives the stream:
 * StartLine sets the first coin, then AddNextCoin adds one whenever the last has come near enough,
 * calling AddPickups and ChangeLane as the row's count grows. An inactive coin or item counts as
 * free for reuse. Once no flight is on, both pools are switched off a single time.
 */
#include "game/gameplay/high_items_controller.h"

#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "game/gameplay/item_information.h"
#include "game/gameplay/play_particle.h"
#include "game/state/modules.h"
#include "game/track/terrain_controller.h"

namespace velmora::game {
namespace {

// An effect left under a retired piece never finishes playing: it counts
// as free again.
bool Busy(engine::SceneObject* effect) {
    if (!effect->activeInHierarchy()) return false;
    // PlayParticle's own answer wins over the particle system's. An effect with neither component
    // counts as free.
    if (auto* play = effect->GetComponent<PlayParticle>()) return play->IsPlay();
    auto* particles = effect->GetComponent<engine::ParticleSystem>();
    return particles && particles->IsPlaying();
}

// Returns null when the whole pool is busy. The callers then skip the effect instead of cutting a
// running one short.
engine::SceneObject* FirstFree(const std::vector<ObjectRef>& pool) {
    for (const ObjectRef& ref : pool)
        if (engine::SceneObject* effect = ref.Get(); effect && !Busy(effect)) return effect;
    return nullptr;
}

void PlayEffect(engine::SceneObject* effect, bool isCoins) {
    effect->SetActive(true);
    if (auto* play = effect->GetComponent<PlayParticle>()) return play->Play(isCoins);
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
}

bool Flight() { return Modules::useJumper || Modules::useRocket || Modules::useCable; }

}  // namespace

HighItemsController* HighItemsController::Instance() {
    engine::SceneObject* pool = Modules::poolOthers.Get();
    return pool ? pool->GetComponent<HighItemsController>() : nullptr;
}

// Reserves room for every item up front, so that filling the list in AddPickups during play need
// not allocate.
void HighItemsController::Start() { candidates_.reserve(listItems.size()); }

int HighItemsController::DrawLineLength() const {
    return engine::Random::Range(engine::RoundToInt(rangeChange.x),
                                 engine::RoundToInt(rangeChange.y));
}

void HighItemsController::Place(engine::SceneObject* object, float x) {
    // Riding on the farthest piece, the stream slides with the track.
    engine::SceneObject* piece = nullptr;
    if (TerrainController* track = TerrainController::Active();
        track && !track->listShowTerrain.empty())
        piece = track->listShowTerrain.back().Get();
    // Parented first and positioned afterwards, so the new parent does not decide where the object
    // ends up. With no track the parent is null.
    object->SetParent(piece, true);
    object->transform().SetPosition(glm::vec3(x, heighItems, farMaxItems));
    object->SetActive(true);
    if (auto* item = object->GetComponent<ItemInformation>()) item->CallStart();
}

void HighItemsController::FixedUpdate() {
    if (Modules::statusGame != StatusGame::play) return;
    if (!Flight()) {
        // lockAllItem makes the clearing happen once after a flight, not at every step without
        // one.
        if (!lockAllItem) {
            ResetAllItems();
            lockAllItem = true;
        }
        return;
    }
    lockAllItem = false;
    if (listCoins.empty()) return;
    // Needs the empty check above, as an empty list would give an upper bound of -1.
    oldIndexCoins = engine::Clamp(oldIndexCoins, 0, static_cast<int>(listCoins.size()) - 1);
    engine::SceneObject* last = listCoins[oldIndexCoins].Get();
    if (!last) return;
    // An inactive last coin, as after ResetAllItems, leaves nothing to measure from, so a new row
    // begins with that same coin.
    if (!last->activeSelf()) return StartLine();
    // With farMaxItems 100 and distance 5, the next coin waits until the last one is at 95 or
    // nearer.
    if (last->transform().position().z > farMaxItems - distance) return;
    AddNextCoin();
}

void HighItemsController::StartLine() {
    Place(listCoins[oldIndexCoins].Get(), indexLane * kLaneWidth);
    runCoinLane = 1;
    totalCoinLane = DrawLineLength();
}

void HighItemsController::AddNextCoin() {
    int index = -1;
    for (size_t i = 0; i < listCoins.size(); ++i) {
        if (listCoins[i] && !listCoins[i]->activeSelf()) {
            index = static_cast<int>(i);
            break;
        }
    }
    // With every coin in use, no state changes and the next step tries again.
    if (index < 0) return;
    float x = indexLane * kLaneWidth;
    // ChangeLane always passes through the middle, so one of the two lanes is 0 and the other
    // gives the side: from 0 to 1 x is 2.5, from -1 to 0 it is -2.5.
    if (oldLane != indexLane) {
        // The first coin after a lane change sits between the two lanes.
        x = 2.5f * static_cast<float>(indexLane != 0 ? indexLane : oldLane);
        oldLane = indexLane;
    }
    Place(listCoins[index].Get(), x);
    oldIndexCoins = index;
    runCoinLane += 1;
    // An exact match, so pickups come at most once per row: with rangeChange.x at 10, at the fifth
    // coin.
    if (runCoinLane == engine::RoundToInt(rangeChange.x * 0.5f)) AddPickups();
    if (runCoinLane >= totalCoinLane) ChangeLane();
}

void HighItemsController::AddPickups() {
    const bool trampoline = Modules::useJumper;
    // A trampoline flight always tries for pickups. Otherwise percentItems is the chance: at 30,
    // draws of 0 to 29 go on.
    if (!trampoline && engine::Random::Range(0, 100) >= percentItems) return;
    candidates_.clear();
    for (const ObjectRef& ref : listItems) {
        engine::SceneObject* object = ref.Get();
        if (!object || object->activeSelf()) continue;
        auto* item = object->GetComponent<ItemInformation>();
        const bool flightItem = item && (item->typeItem == TypeItems::jetpack ||
                                         item->typeItem == TypeItems::hoverbike);
        // Jetpack and hoverbike are offered only during a trampoline flight, so a powered flight
        // does not meet another one.
        if (flightItem && !trampoline) continue;
        candidates_.push_back(object);
    }
    const int count = trampoline ? 2 : engine::Random::Range(1, 3);
    // Removes what it picks, so two calls cannot return the same object. The list must not be
    // empty.
    auto take = [this]() {
        const int pick = engine::Random::Range(0, static_cast<int>(candidates_.size()));
        engine::SceneObject* object = candidates_[pick];
        candidates_.erase(candidates_.begin() + pick);
        return object;
    };
    if (count == 2) {
        // Two pickups fill both lanes without coins. With fewer than two candidates none is
        // placed.
        if (candidates_.size() < 2) return;
        for (int lane = -1; lane <= 1; ++lane)
            if (lane != indexLane) Place(take(), lane * kLaneWidth);
        return;
    }
    if (candidates_.empty()) return;
    // A single pickup lands next to the coins: in the middle if they run on a side, otherwise on a
    // random side.
    const int lane = indexLane != 0 ? 0 : (engine::Random::Range(0, 2) == 0 ? -1 : 1);
    Place(take(), lane * kLaneWidth);
}

void HighItemsController::ChangeLane() {
    oldLane = indexLane;
    indexLane = indexLane == 0 ? (engine::Random::Range(0, 2) == 0 ? -1 : 1) : 0;
    // A new length is drawn for each row, and the count restarts at 1.
    totalCoinLane = DrawLineLength();
    runCoinLane = 1;
}

// Lane and counters are kept. The next flight finds its last coin inactive and goes through
// StartLine.
void HighItemsController::ResetAllItems() {
    for (const ObjectRef& ref : listCoins)
        if (ref) ref->SetActive(false);
    for (const ObjectRef& ref : listItems)
        if (ref) ref->SetActive(false);
}

bool HighItemsController::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ResetAllItems") return ResetAllItems(), true;
    return Component::CallMethod(method, arg);
}

void HighItemsController::PlayEffectEatCoins(const glm::vec3& point) {
    engine::SceneObject* effect = FirstFree(listParEatCoins);
    if (!effect) return;
    effect->transform().SetPosition(point);
    PlayEffect(effect, true);
}

void HighItemsController::PlayEffectEatItems(const glm::vec3& point) {
    engine::SceneObject* effect = FirstFree(listParEatItems);
    if (!effect) return;
    effect->transform().SetPosition(point);
    PlayEffect(effect, false);
}

void HighItemsController::PlayEffectCoin(engine::SceneObject* parent) {
    engine::SceneObject* effect = parent ? FirstFree(listParCoins) : nullptr;
    if (!effect) return;
    // Unlike the two effects above, which stay at a given point, this one is attached to the
    // parent and centred on it.
    effect->SetParent(parent, false);
    effect->transform().SetLocalPosition(glm::vec3(0.0f));
    PlayEffect(effect, true);
}

}  // namespace velmora::game
