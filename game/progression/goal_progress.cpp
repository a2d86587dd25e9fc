/*
 * Counts a run's progress towards the accepted goals and pays for a finished one. CountMissionItem
 * and CollectChallengeLetter advance the counters in Modules and refresh the HUD panel while the
 * goal is unfinished. The completing pickup stores the record as the last one done, clears the
 * accepted goal and calls BonusMissionsChallenge, which pays and fills the popup. The state lives
 * in Modules; these static methods keep none of their own.
 */
#include "game/progression/goal_progress.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/localization/language_fonts.h"
#include "game/progression/reward_payment.h"
#include "game/state/modules.h"
#include "game/state/scene_messages.h"

namespace velmora::game {
namespace {

constexpr glm::vec4 kLetterCollected{1.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kLetterToCollect{0.0f, 40 / 255.0f, 70 / 255.0f, 1.0f};

void Hide(const ObjectRef& object) {
    if (object) object->SetActive(false);
}

std::string TimesText(int amount) { return "x" + std::to_string(amount); }

}  // namespace

bool GoalProgress::CountMissionItem() {
    if (Modules::dataMissionsUse.empty()) return false;
    ++Modules::runItemMissions;
    // With a total of 3, pickups 1 and 2 refresh the panel and return false, and the third goes on
    // to completion.
    if (Modules::runItemMissions != Modules::totalItemMissions) {
        UpdateValueMissions();
        if (Modules::panelMissions) Modules::panelMissions->SetActive(true);
        return false;
    }
    Modules::newMissions = false;
    // The record is copied before dataMissionsUse is cleared, or it would be lost. The clearing
    // also makes later pickups return at the top, so one mission is not paid twice.
    Modules::dataMissionsOld = Modules::dataMissionsUse;
    Modules::SaveDataMissionsOld();
    Modules::dataMissionsUse.clear();
    Modules::SaveDataMissions();
    Hide(Modules::panelMissions);
    BonusMissionsChallenge(Modules::indexBonusMissions, "", Modules::totalBonusMissions);
    return true;
}

bool GoalProgress::CollectChallengeLetter(const std::string& letter, int position) {
    if (Modules::dataChallengeUse.empty() || Modules::listTextRequire.empty()) return false;
    // The position must equal the number of letters held: with two collected, position 2 is taken
    // while 1 and 3 are ignored.
    if (position != static_cast<int>(Modules::listTextColect.size())) return false;
    Modules::listTextColect.push_back(letter);
    if (Modules::listTextColect.size() < Modules::listTextRequire.size()) {
        UpdateValueChallenge();
        if (Modules::panelChallenge) Modules::panelChallenge->SetActive(true);
        return false;
    }
    // The cleared flag and the stored record work together: GoalOffer::TakesChallenge turns a
    // reply away when it equals the old record and the flag is false.
    Modules::newChallenge = false;
    Modules::dataChallengeOld = Modules::dataChallengeUse;
    Modules::SaveDataChallengeOld();
    Modules::dataChallengeUse.clear();
    Modules::SaveDataChallenge();
    Hide(Modules::panelChallenge);
    BonusMissionsChallenge(Modules::indexBonusChallenge, "", Modules::totalBonusChallenge);
    return true;
}

int GoalProgress::BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus) {
    // Payment comes before the panel checks, so a missing or incomplete popup affects the display
    // and not the payout.
    const auto shown = RewardPayment::Pay(indexBonus, valueBonus);
    engine::SceneObject* panel = Modules::panelBonus.Get();
    if (!panel) return shown.value_or(-1);
    panel->SetActive(true);
    engine::SceneObject* content = panel->childCount() > 1 ? panel->GetChild(1) : nullptr;
    // The popup's second child must hold the icon, the amount and the title, in that order; with
    // fewer than three children nothing is filled in.
    if (!content || content->childCount() < 3) return shown.value_or(-1);
    engine::SceneObject* icon = content->GetChild(0);
    engine::SceneObject* titleLabel = content->GetChild(2);
    // Both goal completions pass an empty title, which hides this label.
    titleLabel->SetActive(!title.empty());
    if (!title.empty()) {
        scene_messages::SetText(titleLabel, title);
        if (auto* label = titleLabel->GetComponent<engine::Label>())
            label->fonts = LanguageFonts::LoadA(Modules::indexLanguage);
    }
    if (!shown) return -1;
    auto* image = icon->GetComponent<engine::Image>();
    // A negative index turns into a huge size_t and fails the bounds test, so the icon keeps its
    // sprite.
    if (image && *shown >= 0 && static_cast<size_t>(indexBonus) < Modules::listIconBonus.size())
        image->sprite = Modules::listIconBonus[static_cast<size_t>(indexBonus)];
    scene_messages::SetText(content->GetChild(1), TimesText(*shown));
    return *shown;
}

void GoalProgress::UpdateValueMissions() {
    engine::SceneObject* panel = Modules::panelMissions.Get();
    if (!panel) return;
    const size_t item = static_cast<size_t>(Modules::indexItemMissions);
    if (auto* icon = panel->FindChild("IconMissions"))
        if (auto* image = icon->GetComponent<engine::Image>();
            image && item < Modules::listMissions.size())
            image->sprite = Modules::listMissions[item].icon;
    engine::SceneObject* box = panel->FindChild("TextMissions");
    // The box and the label inside it share one name, hence the two lookups.
    engine::SceneObject* label = box ? box->FindChild("TextMissions") : nullptr;
    scene_messages::SetText(label, std::to_string(Modules::runItemMissions) + "/" +
                                       std::to_string(Modules::totalItemMissions));
}

void GoalProgress::UpdateValueChallenge() {
    engine::SceneObject* panel = Modules::panelChallenge.Get();
    engine::SceneObject* content = panel ? panel->FindChild("Content") : nullptr;
    if (!content) return;
    const size_t letters = Modules::listTextRequire.size();
    const size_t collected = Modules::listTextColect.size();
    for (size_t i = 0; i < content->childCount(); ++i) {
        engine::SceneObject* slot = content->GetChild(i);
        // Slots are switched on and off, never created: a five-letter word on eight slots shows 0
        // to 4 and hides 5 to 7.
        slot->SetActive(i < letters);
        auto* label = slot->GetComponent<engine::Label>();
        if (i >= letters || !label) continue;
        label->text = Modules::listTextRequire[i];
        label->color = i < collected ? kLetterCollected : kLetterToCollect;
    }
}

}  // namespace velmora::game
