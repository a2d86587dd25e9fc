#include "content/scenes/goal_panels.h"

#include "content/scenes/flow_widgets.h"
#include "content/scenes/ui_builder.h"
#include "engine/core/scene_object.h"
#include "game/state/modules.h"
#include "protocol/goal_record.h"

namespace velmora::content {
namespace {

using engine::SceneObject;

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kBack{0, 0, 0, 0.45f};

}  // namespace

GoalPanels BuildGoalPanels(SceneObject* hud) {
    SceneObject* missions = ui::Element(hud, "PanelMissions", {0, 1}, {80, -212}, {140, 48});
    ui::Picture(missions, kBack);
    ui::Picture(ui::Element(missions, "IconMissions", {0, 0.5f}, {26, 0}, {36, 36}), kWhite);
    SceneObject* box = ui::Element(missions, "TextMissions", {0, 0.5f}, {92, 0}, {90, 40});
    ui::Text(ui::FullScreen(box, "TextMissions"), "0/0", 22, kWhite, 0, false,
             engine::TextAnchor::MiddleLeft);
    missions->SetActive(false);

    // One slot per letter the longest word may have, laid out in a row, so
    // showing a word during a run creates nothing.
    const int slots = static_cast<int>(protocol::GoalLimits{}.maxWordLetters);
    // Below the best-score banner and the mission counter.
    SceneObject* challenge = ui::Element(hud, "PanelChallenge", {0.5f, 1}, {0, -272}, {440, 48});
    // Letters still to collect are dark and collected ones yellow: a
    // mid-tone strip keeps both readable.
    ui::Picture(challenge, {0.40f, 0.55f, 0.80f, 0.92f});
    SceneObject* content = ui::FullScreen(challenge, "Content");
    for (int i = 0; i < slots; ++i) {
        SceneObject* letter = ui::Element(content, "Text", {0, 0.5f},
                                          {14 + 27.0f * static_cast<float>(i), 0}, {26, 40});
        ui::Text(letter, "", 26, kWhite, 0);
    }
    challenge->SetActive(false);

    SceneObject* bonus = ui::Element(hud, "PanelBonus", {0.5f, 0.5f}, {0, 40}, {300, 120});
    // The first child is the popup's frame; the second holds what it pays.
    flow::Panel(bonus, "Glow", {0.5f, 0.5f}, {0, 0}, {300, 120});
    SceneObject* reward = ui::FullScreen(bonus, "Reward");
    ui::Picture(ui::Element(reward, "Icon", {0.5f, 0.5f}, {-60, 10}, {64, 64}), kWhite);
    ui::Text(ui::Element(reward, "Amount", {0.5f, 0.5f}, {40, 10}, {120, 50}), "", 34, kWhite, 0);
    ui::Text(ui::Element(reward, "Title", {0.5f, 0.5f}, {0, -40}, {280, 30}), "", 20, kWhite, 0);
    bonus->SetActive(false);
    return {missions, challenge, bonus};
}

}  // namespace velmora::content
