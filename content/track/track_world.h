#pragma once
// How the scenes take in the track.
//
// Loading scene:  BuildTrackWorld(poolTerrainsObject) instead of a bare
//                 PiecePool, and BuildPoolOthers(poolOthersObject).
// "MainGame":     AttachTrackStreamer(mainCameraObject) once the camera
//                 object exists; the main page's reset then calls
//                 TerrainController::ResetTerrain.
#include "content/track/track_content.h"

namespace velmora::engine {
class SceneObject;
}

namespace velmora::game {
class CreatePoolTerrains;
class TerrainController;
}  // namespace velmora::game

namespace velmora::content {

// The piece pool with one template per piece and the scene table; it fills
// itself once the loading screen calls CallStart.
game::CreatePoolTerrains* BuildTrackWorld(engine::SceneObject* poolTerrains,
                                          const TrackContent& content = BuiltInTrack());

// The high stream of coins and pickups and the pooled pickup effects.
void BuildPoolOthers(engine::SceneObject* poolOthers);

// The streamer with its tuned values, the world bend, the height fog, the
// turning sky and the distant city (Modules::panelFakeCity).
game::TerrainController* AttachTrackStreamer(engine::SceneObject* cameraObject,
                                             const TrackContent& content = BuiltInTrack());

}  // namespace velmora::content
