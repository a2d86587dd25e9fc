#pragma once
// One entry of the product catalogue (scene data) and what it grants.
#include <string>

#include "engine/services/purchase_service.h"
#include "game/state/modules_types.h"

namespace velmora::game {

enum class ModificationType { Coin = 0, Key = 1, DoubleCoin = 2, StarterPack = 3 };
const char* Name(ModificationType type);
// Coins and keys are granted; the other kinds have nothing to grant yet and
// are never offered, so nobody pays for nothing.
bool HasGrant(ModificationType type);

struct ProductIAP {
    std::string Name;
    std::string ID;
    std::string IdAndroid;
    std::string IdIOS;
    engine::ProductKind productType = engine::ProductKind::consumable;
    int indexTitle = 0;
    ModificationType Type = ModificationType::Coin;
    int Count = 0;
    Picture Image;
    Picture iconSale;
};

}  // namespace velmora::game
