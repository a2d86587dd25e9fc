#pragma once
// The run's goal panels on the HUD: the mission counter ("IconMissions",
// "TextMissions"), the challenge word (letter labels under "Content", one
// per letter a word may have) and the reward popup (second child: icon,
// amount, title). Returns the three panels for the page's panelMissions, panelChallenge
// and panelBonus.
namespace velmora::engine {
class SceneObject;
}

namespace velmora::content {

struct GoalPanels {
    engine::SceneObject* missions;
    engine::SceneObject* challenge;
    engine::SceneObject* bonus;
};

GoalPanels BuildGoalPanels(engine::SceneObject* hud);

}  // namespace velmora::content
