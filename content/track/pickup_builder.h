#pragma once
// Coins, pickups and track markers as the pieces and the high stream carry
// them: a trigger volume, and the visual as the first child.
#include "content/track/piece_data.h"

namespace velmora::engine {
class SceneObject;
}

namespace velmora::content {

inline constexpr float kLaneWidth = 5.0f;

engine::SceneObject* BuildCoin(engine::SceneObject* parent, const glm::vec3& position,
                               bool heightItem, int percentShow = 100);
// A row object whose children are its coins.
engine::SceneObject* BuildCoinRow(engine::SceneObject* parent, const CoinRow& row,
                                  const std::string& name);
engine::SceneObject* BuildPickup(engine::SceneObject* parent, const PieceEntry& entry,
                                 const std::string& name, bool heightItem = false);

}  // namespace velmora::content
