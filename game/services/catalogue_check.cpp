/*
 * Collects the problems in the product catalogue and in the list of ids the shop buys, going
 * through both to the end so that one call reports them together; an empty result means none was
 * found. HasGrant, defined here too, decides which kinds need a count and which listed ids are
 * accepted.
 */
#include "game/services/catalogue_check.h"

#include <algorithm>

namespace velmora::game {

const char* Name(ModificationType type) {
    switch (type) {
        case ModificationType::Coin:
            return "Coin";
        case ModificationType::Key:
            return "Key";
        case ModificationType::DoubleCoin:
            return "DoubleCoin";
        case ModificationType::StarterPack:
            return "StarterPack";
    }
    // Reached when the value is none of the enumerators, which a cast from an integer allows.
    return "Unknown";
}

bool HasGrant(ModificationType type) {
    return type == ModificationType::Coin || type == ModificationType::Key;
}

std::vector<std::string> CheckCatalogue(const std::vector<ProductIAP>& catalogue,
                                        const std::vector<std::string>& listProductID) {
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const std::string at = "productIAP[" + std::to_string(i) + "]: ";
        const ProductIAP& entry = catalogue[i];
        if (entry.ID.empty()) problems.push_back(at + "ID: empty");
        // Looks back at earlier entries alone, so a pair is reported once, at the later entry; a
        // third entry with the same id adds two problems. Empty ids are left to the check above.
        for (std::size_t j = 0; j < i; ++j)
            if (!entry.ID.empty() && catalogue[j].ID == entry.ID)
                problems.push_back(at + "ID: '" + entry.ID + "' already used by productIAP[" +
                                   std::to_string(j) + "]");
        if (HasGrant(entry.Type) && entry.Count <= 0)
            problems.push_back(at + "Count: must be at least 1");
    }
    for (std::size_t i = 0; i < listProductID.size(); ++i) {
        const std::string& id = listProductID[i];
        const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                        [&](const ProductIAP& e) { return e.ID == id; });
        const std::string at = "listProductID[" + std::to_string(i) + "]: ";
        if (found == catalogue.end())
            problems.push_back(at + "'" + id + "' is not in the catalogue");
        else if (!HasGrant(found->Type))
            problems.push_back(at + "'" + id + "' grants nothing (" + Name(found->Type) + ")");
    }
    return problems;
}

}  // namespace velmora::game
