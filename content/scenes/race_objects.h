#pragma once
// The online race's scene objects: the network manager with its two stream
// templates ("PreSyncServer", "PreSyncClient"), the race camera that renders
// this player's run into the 60 × 80 live picture, the opponent-view panel in
// the HUD's corner, and the race's result text. Built after the main page,
// whose boxes and panels they use.
namespace velmora::engine {
class SceneObject;
}
namespace velmora::game {
class PageMainGame;
}

namespace velmora::content {

void BuildRaceObjects(game::PageMainGame& page, engine::SceneObject* mainCamera);

}  // namespace velmora::content
