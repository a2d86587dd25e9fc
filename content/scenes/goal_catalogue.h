#pragma once
// The goals' catalogues: the mission items (a picture and the model their
// pickups show), the challenge letters A to Z as block models, and one
// picture per reward kind. Pictures and models are drawn from the same
// small block patterns, so a pickup on the track looks like its icon.
namespace velmora::game {
class ListResourcesGame;
}

namespace velmora::content {

void FillGoalCatalogues(game::ListResourcesGame& resources);

}  // namespace velmora::content
