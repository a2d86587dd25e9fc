#pragma once
// What never changes on a piece: the ground and its colliders, the side
// walls, and the city on both sides (the piece's two-sided decoration).
#include "content/track/piece_data.h"

namespace velmora::engine {
class SceneObject;
}

namespace velmora::content {

// The ground group under `root`.
engine::SceneObject* BuildGround(engine::SceneObject& root, const PieceData& piece);
// The buildings and props on both sides; none for pieces without scenery.
engine::SceneObject* BuildTwoSide(engine::SceneObject& root, const PieceData& piece);

}  // namespace velmora::content
