#pragma once
// Obstacles as the pieces carry them: the root decides (BarrierController),
// the colliders judge contacts (BarrierInformation), the model is merged.
#include <string>

#include "content/track/piece_data.h"

namespace velmora::engine {
class SceneObject;
}

namespace velmora::content {

engine::SceneObject* BuildObstacle(engine::SceneObject* parent, const PieceEntry& entry,
                                   const std::string& name);

}  // namespace velmora::content
