#pragma once
// The run's goal panels on the HUD: the mission counter ("IconMissions",
// "TextMissions"), the challenge word (letter labels under "Content", one
// per letter a word may have) and the reward popup (second child: icon,
// amount, title). Sets the page's panelMissions, panelChallenge, panelBonus.
namespace velmora::engine {
class SceneObject;
}
namespace velmora::game {
class PageMainGame;
}

namespace velmora::content {

void BuildGoalPanels(engine::SceneObject* hud, game::PageMainGame& page);

}  // namespace velmora::content
