#pragma once
// The leaderboard page ("ContainAchievement"): its camera with the page
// component, the run's figures, the character's stand, the double-coins
// offer, the four boards behind their tabs, the player's own row, the
// social log-in panel and box, and the way home, to the shop and into the
// next run. Hidden until a run ends or a rank button opens it.
namespace velmora::engine {
class SceneObject;
}
namespace velmora::game {
class FacebookController;
}

namespace velmora::content {

engine::SceneObject* BuildLeaderboardPage();
// The friends board's look, on the social component that builds it: it
// fills the friends' tab under the title and the player's own row.
void UseFriendsBoard(game::FacebookController& fb);

}  // namespace velmora::content
