/*
 * Decides in CallStart whether the obstacle shows, then moves it and hides it again from the
 * physics step. A lost roll hands the place to objectOther, whose own CallStart may hand it on
 * again, so alternates form a chain walked by recursion. startNow joins the two halves:
 * FixedUpdate does nothing until CallStart has set it, and Hide and ResetBarrier clear it.
 */
#include "game/gameplay/barrier_controller.h"

#include <cmath>

#include "engine/core/random.h"
#include "game/gameplay/item_information.h"
#include "game/gameplay/show_phase.h"
#include "game/state/modules.h"
#include "game/track/hero_point.h"

namespace velmora::game {
namespace {

// Authored alternate chains are checked to be acyclic; this only keeps a
// broken scene from recursing without end.
constexpr int kMaxAlternateDepth = 16;
// Nesting of the ShowAlternate calls now running, shared by all barriers; it is back at 0 when the
// outermost returns.
int alternateDepth = 0;

}  // namespace

bool BarrierController::AllowedByPhase() const {
    return PhaseAllowsShowing(transform().position().z - lengthBarrier * 0.5f);
}

void BarrierController::Hide() {
    startNow = false;
    gameObject().SetActive(false);
}

// The refusals by guide, phase and flight hide the obstacle without an alternate; a lost roll is
// what brings one in.
void BarrierController::CallStart() {
    if (Modules::gameGuide == "YES" || !AllowedByPhase()) return Hide();
    if ((Modules::useRocket || Modules::useCable) && lengthBarrier <= 3) return Hide();
    // The roll is 0 to 99, so 100 shows at every roll and 0 at none; 30 wins on 0 to 29.
    if (engine::Random::Range(0, 100) < percentShow) {
        gameObject().SetActive(true);
        if (listLights) listLights->SetActive(false);
        statusPlay = false;
        startNow = true;
        return;
    }
    ShowAlternate();
    Hide();
}

void BarrierController::ShowAlternate() {
    engine::SceneObject* other = objectOther.Get();
    if (!other || alternateDepth >= kMaxAlternateDepth) return;
    ++alternateDepth;
    // Activated first, because the CallStart below may hide it again.
    other->SetActive(true);
    if (auto* barrier = other->GetComponent<BarrierController>()) {
        barrier->CallStart();
    } else if (auto* item = other->GetComponent<ItemInformation>()) {
        item->CallStart();
    } else {
        // A group of pickups.
        for (size_t i = 0; i < other->childCount(); ++i) {
            engine::SceneObject* child = other->GetChild(i);
            child->SetActive(true);
            if (auto* childItem = child->GetComponent<ItemInformation>()) childItem->CallStart();
        }
    }
    --alternateDepth;
}

void BarrierController::FixedUpdate() {
    if (!startNow || Modules::statusGame != StatusGame::play) return;
    glm::vec3 point = transform().position();
    const float nearEnd = point.z - lengthBarrier * 0.5f;
    if (nearEnd <= Modules::rangeRunObj && speedMove != 0) {
        point.z += speedMove * Modules::speedGame;
        transform().SetPosition(point);
    }
    // With length 10 and margins adding up to 20, it hides once the near end is at -30, which puts
    // the far end at -20.
    if (nearEnd <= -lengthBarrier - Modules::rangeHireBack - farMoreHide) return Hide();
    HornTest();
}

void BarrierController::HornTest() {
    if (statusPlay || transform().position().z > distancePlay) return;
    // Spent before the hero tests, so a hero in another lane or a lost roll uses up the one chance
    // until the next CallStart.
    statusPlay = true;
    if (!Modules::mainCharacter) return;
    const glm::vec3 hero = HeroPoint();
    const glm::vec3 self = transform().position();
    if (std::abs(hero.y - self.y) >= 7 || std::abs(hero.x - self.x) >= 5) return;
    if (engine::Random::Range(0, 100) >= percentPlay) return;
    if (audioHorn) Modules::PlayAudioClipFree(audioHorn, false);
    if (listLights) listLights->SetActive(true);
}

bool BarrierController::CallMethod(std::string_view method, const engine::MethodArg&) {
    if (method == "CallStart") return CallStart(), true;
    if (method == "ResetBarrier") return ResetBarrier(), true;
    return false;
}

}  // namespace velmora::game
