#pragma once
// The authoring check of the product catalogue: every id the shop buys
// (Modules::listProductID) is in the catalogue and offered, and no two
// entries share an id (one purchase would grant twice). Problems read
// "productIAP[2]: ID: ..." so the editor's field is found at once.
#include <string>
#include <vector>

#include "game/services/product_iap.h"

namespace velmora::game {

std::vector<std::string> CheckCatalogue(const std::vector<ProductIAP>& catalogue,
                                        const std::vector<std::string>& listProductID);

}  // namespace velmora::game
