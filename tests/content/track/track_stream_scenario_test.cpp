// The authored track in play for a minute of game time, through the real
// frame loop: pieces laid and retired in scene order, the score growing,
// nothing created after loading, and a runner's pace.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/track/track_layers.h"
#include "engine/physics/physics.h"
#include "tests/content/track/track_world_fixture.h"

namespace velmora::content::testing {
namespace {

using game::Modules;

TEST_F(TrackWorld, authoredTrackStreamsForAMinuteInSceneOrder) {
    constexpr float kFrame = 1.0f / 30;
    game::CreatePoolTerrains* pool = Load(kFrame);
    ASSERT_EQ(pool->GetPercent(), 1);
    game::TerrainController* t = Streamer();
    Modules::gameGuide = "NO";
    Modules::statusGame = game::StatusGame::play;
    t->ResetTerrain();
    const size_t objects = engine::World::ObjectCount();
    const TrackContent& track = BuiltInTrack();
    const std::vector<std::string>& codes = track.table.scenes[t->indexScenesNow].codes;

    engine::SceneObject* newest = t->listShowTerrain.back().Get();
    engine::SceneObject* oldest = t->listShowTerrain.front().Get();
    int expectedPosition = t->runCodeTerrain;
    int laid = 0, retired = 0;
    float lastScore = 0;
    const double start = engine::Time::time;
    while (engine::Time::time - start < 60) {
        engine::FrameLoop::RunFrame(kFrame);
        EXPECT_GE(Modules::scorePlayer, lastScore);
        lastScore = Modules::scorePlayer;
        ASSERT_EQ(static_cast<int>(t->listShowTerrain.size()), t->maxShowTerrainFront);
        if (t->listShowTerrain.front().Get() != oldest) {
            // Retired from the front only: the former second is now the oldest.
            EXPECT_FALSE(oldest->activeSelf());
            oldest = t->listShowTerrain.front().Get();
            ++retired;
        }
        if (t->listShowTerrain.back().Get() != newest) {
            newest = t->listShowTerrain.back().Get();
            const std::string& code = newest->GetComponent<game::TerrainInformation>()->codeTerrain;
            const std::string& authored = codes[expectedPosition % codes.size()];
            const PieceData* piece = track.Find(authored);
            const bool variant = std::find(piece->variants.begin(), piece->variants.end(), code) !=
                                 piece->variants.end();
            EXPECT_TRUE(code == authored || variant)
                << "position " << expectedPosition << " laid " << code;
            ++expectedPosition;
            ++laid;
        }
        // Consecutive pieces touch.
        for (size_t i = 1; i < t->listShowTerrain.size(); ++i) {
            const auto* a = t->listShowTerrain[i - 1]->GetComponent<game::TerrainInformation>();
            const auto* b = t->listShowTerrain[i]->GetComponent<game::TerrainInformation>();
            EXPECT_NEAR(t->listShowTerrain[i]->transform().localPosition().z -
                            t->listShowTerrain[i - 1]->transform().localPosition().z,
                        (a->lengthTerrain + b->lengthTerrain) / 2, 1e-2f);
        }
    }
    EXPECT_EQ(engine::World::ObjectCount(), objects) << "no piece is created during play";
    // The physics followed the sliding pieces: the ground under the runner
    // is the piece that is there now.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 20,
                                         engine::Layers::Bit(TrackLayers::Get().terrain)));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    engine::SceneObject* under = nullptr;
    for (const auto& piece : t->listShowTerrain) {
        const auto* info = piece->GetComponent<game::TerrainInformation>();
        if (std::abs(piece->transform().localPosition().z) <= info->lengthTerrain / 2)
            under = piece.Get();
    }
    ASSERT_TRUE(under);
    EXPECT_TRUE(hit.gameObject->IsChildOf(under));
    EXPECT_GT(static_cast<size_t>(laid), codes.size()) << "the scene wrapped around";
    EXPECT_EQ(laid, retired);
    EXPECT_GT(Modules::scorePlayer, 100);
    // A runner's pace: 15 to 30 units a second at the start of a run.
    const float startPace = t->numEditSpeed * 0.78f;
    EXPECT_GE(startPace, 15);
    EXPECT_LE(startPace, 30);
    EXPECT_GT(t->numEditSpeed * Modules::maxSpeedGame, startPace * 1.8f);
    EXPECT_GT(Modules::speedGame, 0.78f);  // the ramp runs
}

TEST_F(TrackWorld, menuShowsTheSavedPlaceWithTheFirstPieceResetAtOnce) {
    Load(0.02f);
    game::TerrainController* t = Streamer();
    Modules::statusGame = game::StatusGame::menu;
    Modules::indexTypeTerrain = 1;
    Modules::indexRunTerrain = 3;
    Modules::pointRunTerrain = -4;
    t->ResetTerrain();
    EXPECT_EQ(t->indexScenesNow, 1);
    EXPECT_FLOAT_EQ(t->listShowTerrain[0]->transform().localPosition().z, -4);
    auto* first = t->listShowTerrain[0]->GetComponent<game::TerrainInformation>();
    EXPECT_FALSE(first->startReset);
    EXPECT_TRUE(t->listShowTerrain[1]->GetComponent<game::TerrainInformation>()->startReset);
    // In the menu the track stands still.
    for (int i = 0; i < 30; ++i) engine::FrameLoop::RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(t->listShowTerrain[0]->transform().localPosition().z, -4);
    // The snapshot a run end would save.
    const game::TrackPosition position = t->GetTrackPosition();
    EXPECT_EQ(position.indexTypeTerrain, 1);
    EXPECT_GE(position.indexRunTerrain, 0);
}

}  // namespace
}  // namespace velmora::content::testing
