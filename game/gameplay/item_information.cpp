/*
 * Decides whether a pickup shows, then runs it until it retires. CallStart either hides the object
 * or raises startNow, and FixedUpdate does nothing until that flag is up. Coins and high items
 * start with their children off and checkShowItems set, and FixedUpdate pops them in once they
 * come near enough. Mission and challenge pickups first swap their visual for a goal model taken
 * from the lists in Modules.
 */
#include "game/gameplay/item_information.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/gameplay/barrier_controller.h"
#include "game/gameplay/high_items_controller.h"
#include "game/gameplay/move_to_magnet.h"
#include "game/gameplay/show_phase.h"
#include "game/state/modules.h"
#include "game/track/hero_point.h"

namespace velmora::game {
namespace {

// Leaves out useJumper, which WaitsForPopIn tests separately for high items.
bool Flying() { return Modules::useRocket || Modules::useCable; }

}  // namespace

void ItemInformation::Awake() {
    // The pop-in effect is parented here in play: make its room while loading.
    gameObject().ReserveChildren(gameObject().childCount() + 1);
}

bool ItemInformation::IsPulled() const {
    return gameObject().GetComponent<MoveToMagnet>() != nullptr;
}

// Clearing startNow keeps a reactivated pickup idle until its next CallStart.
void ItemInformation::Hide() {
    startNow = false;
    gameObject().SetActive(false);
}

bool ItemInformation::AllowedByPhase() const {
    return PhaseAllowsShowing(transform().position().z);
}

// The gates come before the roll, so a pickup they turn away never brings up objectOther; only a
// lost roll does.
void ItemInformation::CallStart() {
    if (Modules::gameGuide == "YES" || !AllowedByPhase()) return Hide();
    if (Flying() && !heightItem) return Hide();
    if (typeItem == TypeItems::missions && Modules::dataMissionsUse.empty()) return Hide();
    if (typeItem == TypeItems::challenge && Modules::dataChallengeUse.empty()) return Hide();
    // With percentShow 30, a draw of 29 keeps the pickup and a draw of 30 gives its place to
    // objectOther.
    if (engine::Random::Range(0, 100) >= percentShow) {
        ShowAlternate();
        return Hide();
    }
    // Only the children go off. The object itself is left as it was, so its FixedUpdate can pop
    // them in later.
    if (typeItem == TypeItems::coin || heightItem) {
        SetChildrenActive(false);
        checkShowItems = true;
    }
    if (typeItem == TypeItems::challenge) {
        TakeChallengeValue();
        // TakeChallengeValue reports failure only by hiding the object. Without this check
        // startNow would be raised again on a hidden pickup.
        if (!gameObject().activeSelf()) return;
    }
    if (typeItem == TypeItems::missions) TakeMissionModel();
    startNow = true;
}

void ItemInformation::ShowAlternate() {
    engine::SceneObject* other = objectOther.Get();
    if (!other) return;
    // Activated before its CallStart, which may hide it again or, for a pickup that loses its own
    // roll, pass on to that one's objectOther.
    other->SetActive(true);
    if (auto* barrier = other->GetComponent<BarrierController>()) {
        barrier->CallStart();
    } else if (auto* item = other->GetComponent<ItemInformation>()) {
        item->CallStart();
    }
}

void ItemInformation::TakeChallengeValue() {
    // The number already collected is the index of the next entry wanted: with two collected, n is
    // 2 and the third entry is taken.
    const size_t n = Modules::listTextColect.size();
    // Server words are checked on receipt; an empty or finished word still
    // must not index past its end.
    if (n >= Modules::listTextRequire.size()) return Hide();
    valueText = Modules::listTextRequire[n];
    indexText = static_cast<int>(n);
    for (const ListChallengeClass& entry : Modules::listChallenge) {
        if (entry.value != valueText) continue;
        // An entry without a valid model keeps the present visual, while a value with no entry at
        // all hides the pickup.
        if (entry.model.valid()) ReplaceMeshShow(ModelCopy(entry.model));
        return;
    }
    Hide();
}

void ItemInformation::TakeMissionModel() {
    const int index = Modules::indexItemMissions;
    // An index outside the list leaves the pickup with the visual it has.
    if (index < 0 || index >= static_cast<int>(Modules::listMissions.size())) return;
    if (const Template& model = Modules::listMissions[index].model; model.valid())
        ReplaceMeshShow(ModelCopy(model));
}

// Each pickup shows a copy of its own, made the first time it needs that
// model and kept for its later showings: two pickups on screen at once never
// pass one model between them.
engine::SceneObject* ItemInformation::ModelCopy(const Template& model) {
    // An entry whose copy is gone is passed over, and a fresh copy is appended below.
    for (const auto& [name, copy] : modelCopies_)
        if (name == model.name() && copy) return copy.Get();
    engine::SceneObject* copy = model.Instantiate(&gameObject());
    copy->SetActive(false);
    modelCopies_.emplace_back(model.name(), copy);
    return copy;
}

void ItemInformation::ReplaceMeshShow(engine::SceneObject* model) {
    // The goal's model takes the place of the pickup's own.
    if (!modelPointKnown_ && meshShow && meshShow->parent() == &gameObject()) {
        // Recorded once, from the first visual: later meshShow is itself a copy, and each copy is
        // set at this same point.
        modelPoint_ = meshShow->transform().localPosition();
        modelPointKnown_ = true;
    }
    if (meshShow && meshShow.Get() != model && meshShow->parent() == &gameObject())
        meshShow->SetActive(false);
    model->transform().SetLocalPosition(modelPoint_);
    model->SetActive(true);
    meshShow = model;
}

void ItemInformation::ResetItem() {
    startNow = false;
    if (meshShow) meshShow->transform().SetLocalEulerAngles(glm::vec3(0.0f));
}

void ItemInformation::SetChildrenActive(bool value) {
    engine::SceneObject& self = gameObject();
    for (size_t i = 0; i < self.childCount(); ++i) self.GetChild(i)->SetActive(value);
}

void ItemInformation::FixedUpdate() {
    if (!startNow) return;
    if (meshShow && meshShow->activeInHierarchy())
        meshShow->transform().Rotate(glm::vec3(0, speedRotate * engine::Time::deltaTime, 0));
    const float z = transform().position().z;
    // Retirement waits for play; in other phases a pickup behind the runner stays.
    if (Modules::statusGame == StatusGame::play && z <= -Modules::rangeHireBack) return Hide();
    // The window runs from just ahead of the runner out to rangeShowCoin. PopIn clears
    // checkShowItems, so this happens once for each CallStart.
    if ((typeItem == TypeItems::coin || heightItem) && checkShowItems && !WaitsForPopIn() &&
        z <= Modules::rangeShowCoin && z > HeroPoint().z)
        PopIn();
}

// Ordinary coins wait out a flight, high items wait for a flight or the jumper. With useJumper
// alone set, neither kind waits.
bool ItemInformation::WaitsForPopIn() const {
    if (IsPulled()) return true;
    if (heightItem) return !(Modules::useJumper || Flying());
    return Flying();
}

void ItemInformation::PopIn() {
    // Only the effect depends on reducedEffect and the phase; the children are shown either way.
    if (Modules::reducedEffect < 2 && Modules::statusGame == StatusGame::play) {
        if (HighItemsController* stream = HighItemsController::Instance())
            stream->PlayEffectCoin(&gameObject());
    }
    SetChildrenActive(true);
    checkShowItems = false;
}

bool ItemInformation::CallMethod(std::string_view method, const engine::MethodArg&) {
    if (method == "CallStart") return CallStart(), true;
    if (method == "ResetItem") return ResetItem(), true;
    return false;
}

}  // namespace velmora::game
