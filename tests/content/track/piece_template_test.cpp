// Piece templates built from the authored files: the piece component and
// its content lists, colliders on the track's layers, something to see on
// every piece, and alternates wired to their insteads.
#include <gtest/gtest.h>

#include "content/track/track_content.h"
#include "content/track/track_layers.h"
#include "engine/physics/collider.h"
#include "game/gameplay/barrier_controller.h"
#include "game/gameplay/barrier_information.h"
#include "game/gameplay/item_information.h"
#include "tests/content/track/track_world_fixture.h"

namespace velmora::content::testing {
namespace {

// Goes through every piece in the pool and compares it with the authored data found by its code,
// so the expected numbers follow the data files and need no edit when a piece changes.
TEST_F(TrackWorld, everyAuthoredPieceBuildsCompleteContents) {
    game::CreatePoolTerrains* pool = Load(0.02f);
    const TrackLayers layers = TrackLayers::Get();
    for (const game::ListUseTerrain& scene : pool->listUseTerrain) {
        for (const game::ObjectRef& ref : scene.listTerrain) {
            engine::SceneObject* piece = ref.Get();
            ASSERT_TRUE(piece);
            auto* info = piece->GetComponent<game::TerrainInformation>();
            ASSERT_TRUE(info) << piece->name();
            // The code stored on the built piece is the only link back to its data; a wrong or
            // empty one ends the test here, before the data is dereferenced.
            const PieceData* data = BuiltInTrack().Find(info->codeTerrain);
            ASSERT_TRUE(data);
            EXPECT_EQ(info->lengthTerrain, data->length);
            size_t coins = 0, coinInsteads = 0;
            // A row is one entry in the data but each of its coins is a display of its own. A
            // piece with 3 displays and rows of 5 and 4 coins must list 3 + 9 = 12. Rows among the
            // insteads add up the same way.
            for (const CoinRow& r : data->coinRows) coins += r.count;
            for (const CoinRow& r : data->coinInsteads) coinInsteads += r.count;
            EXPECT_EQ(info->listDisplays.size(), data->displays.size() + coins)
                << info->codeTerrain;
            EXPECT_EQ(info->listInsteads.size(), data->insteads.size() + coinInsteads)
                << info->codeTerrain;
            // Every display restarts as an obstacle or a pickup.
            for (const game::ObjectRef& d : info->listDisplays)
                EXPECT_TRUE(d->GetComponent<game::BarrierController>() ||
                            d->GetComponent<game::ItemInformation>())
                    << info->codeTerrain << " " << d->name();
            for (auto* c : piece->GetComponentsInChildren<engine::Collider>(true)) {
                // Triggers may sit on other layers; only solid colliders are held to the terrain
                // and barrier layers.
                if (c->isTrigger()) continue;
                const int layer = c->gameObject().layer();
                EXPECT_TRUE(layer == layers.terrain || layer == layers.barrier)
                    << info->codeTerrain;
                if (layer == layers.barrier) {
                    // The information must be on the very object that holds the collider, not on a
                    // parent.
                    EXPECT_TRUE(c->gameObject().GetComponent<game::BarrierInformation>());
                }
            }
            // Pieces with the bonus ground are exempt from the check on a Ground child.
            if (data->ground != "bonus") {
                EXPECT_EQ(piece->FindChild("Ground")->layer(), layers.terrain);
            }
        }
    }
}

TEST_F(TrackWorld, alternatesPointAtTheirInsteads) {
    game::CreatePoolTerrains* pool = Load(0.02f);
    // A19: block -> low bar -> a row of coins.
    engine::SceneObject* piece = nullptr;
    // The loop has no early exit, so if the code appeared more than once the last piece would be
    // used.
    for (const auto& ref : pool->listUseTerrain[0].listTerrain)
        if (ref->GetComponent<game::TerrainInformation>()->codeTerrain == "A19") piece = ref.Get();
    ASSERT_TRUE(piece);
    engine::SceneObject* block = piece->FindDescendant("Display0");
    ASSERT_TRUE(block);
    // Follows the chain link by link; each step is asserted because the next one dereferences it.
    engine::SceneObject* bar = block->GetComponent<game::BarrierController>()->objectOther.Get();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->name(), "chainBar");
    engine::SceneObject* coins = bar->GetComponent<game::BarrierController>()->objectOther.Get();
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->name(), "chainCoins");
    // The whole row hangs under one object, so a single alternate link brings in all five coins.
    EXPECT_EQ(coins->childCount(), 5u);
}

}  // namespace
}  // namespace velmora::content::testing
