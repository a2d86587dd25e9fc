/*
 * Expands a PieceData into a tree of scene objects under one root, wrapped in a named template.
 * BuildPiece fills the root's TerrainInformation, adds ground and sides, then sorts entries and
 * coin rows into four groups. Alternates are wired last, from a map of ids that only the two
 * instead lists fill, so a display can point at an instead but not at another display.
 */
#include "content/track/piece_builder.h"

#include <map>

#include "content/track/obstacle_builder.h"
#include "content/track/pickup_builder.h"
#include "content/track/scenery_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/gameplay/barrier_controller.h"
#include "game/gameplay/item_information.h"
#include "game/track/terrain_information.h"

namespace velmora::content {
namespace {

using engine::SceneObject;

SceneObject* BuildEntry(SceneObject* parent, const PieceEntry& entry, const std::string& name) {
    if (entry.kind == PieceEntry::Kind::item) return BuildPickup(parent, entry, name);
    return BuildObstacle(parent, entry, name);
}

std::string NameOf(const char* kind, size_t index, const std::string& id) {
    return id.empty() ? std::string(kind) + std::to_string(index) : id;
}

// Points `object`'s alternate at the object of `other`.
void WireAlternate(SceneObject* object, const std::string& other,
                   const std::map<std::string, SceneObject*>& ids) {
    if (other.empty() || !object) return;
    auto it = ids.find(other);
    // An id that no instead carries leaves objectOther as it was.
    if (it == ids.end()) return;
    if (auto* barrier = object->GetComponent<game::BarrierController>())
        barrier->objectOther = it->second;
    if (auto* item = object->GetComponent<game::ItemInformation>()) item->objectOther = it->second;
}

void BuildPiece(SceneObject& root, const PieceData& piece) {
    auto* info = root.AddComponent<game::TerrainInformation>();
    info->codeTerrain = piece.code;
    info->lengthTerrain = piece.length;
    info->listTerrainRan = piece.variants;
    info->percentRan = piece.percentRan;
    info->supportMenu = piece.supportMenu;

    BuildGround(root, piece);
    info->objectTwoSide = BuildTwoSide(root, piece);

    SceneObject* displays = engine::World::CreateObject("Displays", &root);
    SceneObject* insteads = engine::World::CreateObject("Insteads", &root);
    SceneObject* coinDisplays = engine::World::CreateObject("CoinDisplays", &root);
    SceneObject* coinInsteads = engine::World::CreateObject("CoinInsteads", &root);
    info->containDisplays = displays;
    info->containInsteads = insteads;
    info->coinDisplays = coinDisplays;
    info->coinInsteads = coinInsteads;

    std::map<std::string, SceneObject*> ids;
    // Links are collected first and resolved after the loops, so an instead may name one that is
    // built later. The string pointers refer into piece, which outlives this call.
    std::vector<std::pair<SceneObject*, const std::string*>> alternates;
    for (size_t i = 0; i < piece.insteads.size(); ++i) {
        const PieceEntry& e = piece.insteads[i];
        SceneObject* object = BuildEntry(insteads, e, NameOf("Instead", i, e.id));
        // An id used twice resolves to the object built last; coin rows come after entries, so a
        // row wins over an entry with the same id.
        if (!e.id.empty()) ids[e.id] = object;
        alternates.emplace_back(object, &e.other);
    }
    for (size_t i = 0; i < piece.coinInsteads.size(); ++i) {
        const CoinRow& row = piece.coinInsteads[i];
        SceneObject* group = BuildCoinRow(coinInsteads, row, NameOf("CoinRowInstead", i, row.id));
        // A row named as an alternate stands for its coins (a group of pickups).
        if (!row.id.empty()) ids[row.id] = group;
        // The row's alternate is given to its coins one by one: five coins make five links to the
        // same object.
        for (size_t c = 0; c < group->childCount(); ++c)
            alternates.emplace_back(group->GetChild(c), &row.other);
    }
    for (size_t i = 0; i < piece.displays.size(); ++i) {
        const PieceEntry& e = piece.displays[i];
        SceneObject* object = BuildEntry(displays, e, NameOf("Display", i, e.id));
        alternates.emplace_back(object, &e.other);
    }
    for (size_t i = 0; i < piece.coinRows.size(); ++i) {
        const CoinRow& row = piece.coinRows[i];
        SceneObject* group = BuildCoinRow(coinDisplays, row, NameOf("CoinRow", i, row.id));
        for (size_t c = 0; c < group->childCount(); ++c)
            alternates.emplace_back(group->GetChild(c), &row.other);
    }
    for (auto& [object, other] : alternates) WireAlternate(object, *other, ids);
}

}  // namespace

engine::ObjectTemplate MakePieceTemplate(std::shared_ptr<const PieceData> piece) {
    // The name is copied out before the move: function arguments have no fixed order of
    // evaluation, so reading piece->code inside the call could meet a pointer already moved from.
    // The lambda then shares ownership, which keeps the data alive as long as the builder. The
    // piece must not be null.
    const std::string code = piece->code;
    return engine::ObjectTemplate(
        code, [piece = std::move(piece)](SceneObject& root) { BuildPiece(root, *piece); });
}

}  // namespace velmora::content
