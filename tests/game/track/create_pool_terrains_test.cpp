// Filling the piece pool over physics steps, as the loading bar follows it.
#include <gtest/gtest.h>

#include "tests/game/track/track_fixture.h"

namespace velmora::game::testing {
namespace {

// These tests drive CreatePoolTerrains through its public lists and check how the pool fills. Each
// filling test gives it templates and per-scene code lists, calls CallStart to count the
// positions, then runs frames of 0.02 s so that physics steps make the pieces. The lists must be
// in place before CallStart, since the total comes from them; GetPercent then tells the progress
// and listUseTerrain holds the result.
class PoolFilling : public TrackFixture {};

TEST_F(PoolFilling, oneInstancePerPhysicsStepPerPosition) {
    engine::SceneObject* object = engine::World::CreateObject("PoolTerrains");
    auto* pool = object->AddComponent<CreatePoolTerrains>();
    pool->listTypeTerrain = {Piece({"A", 10}), Piece({"B", 20}), Piece({"C", 5})};
    // Scene 1 alternates B, A, B, A from position 0, so a copy stored at a neighbouring position
    // would show the wrong code.
    StringList ten(10, "A"), twelve, eight(8, "C");
    for (int i = 0; i < 12; ++i) twelve.push_back(i % 2 ? "A" : "B");
    pool->listSceneTerrain = {ListCodeTerrain{ten}, ListCodeTerrain{twelve},
                              ListCodeTerrain{eight}};
    pool->CallStart();
    // 10 + 12 + 8 positions; the number of templates plays no part.
    EXPECT_EQ(pool->totalObject, 30);
    EXPECT_EQ(pool->GetPercent(), 0);
    // 0.02 s frames give exactly one physics step each.
    for (int i = 0; i < 15; ++i) engine::FrameLoop::RunFrame(0.02f);
    EXPECT_FLOAT_EQ(pool->GetPercent(), 0.5f);
    for (int i = 0; i < 15; ++i) engine::FrameLoop::RunFrame(0.02f);
    EXPECT_FLOAT_EQ(pool->GetPercent(), 1.0f);
    ASSERT_EQ(pool->listUseTerrain.size(), 3u);
    EXPECT_EQ(pool->listUseTerrain[1].listTerrain.size(), 12u);
    // Position j of scene i is a separate, inactive copy of code j.
    for (size_t j = 0; j < 12; ++j) {
        engine::SceneObject* piece = pool->listUseTerrain[1].listTerrain[j].Get();
        ASSERT_TRUE(piece);
        EXPECT_FALSE(piece->activeSelf());
        EXPECT_EQ(piece->parent(), object);
        EXPECT_EQ(piece->GetComponent<TerrainInformation>()->codeTerrain, twelve[j]);
    }
    // Both positions have code A but must not share one object.
    EXPECT_NE(pool->listUseTerrain[0].listTerrain[0].Get(),
              pool->listUseTerrain[0].listTerrain[1].Get());
    // Nothing more is made once full.
    const size_t objects = engine::World::ObjectCount();
    for (int i = 0; i < 10; ++i) engine::FrameLoop::RunFrame(0.02f);
    EXPECT_EQ(engine::World::ObjectCount(), objects);
}

TEST_F(PoolFilling, emptyTableIsFullAndMissingTemplateKeepsPositions) {
    engine::SceneObject* object = engine::World::CreateObject("PoolTerrains");
    auto* pool = object->AddComponent<CreatePoolTerrains>();
    pool->CallStart();
    EXPECT_EQ(pool->GetPercent(), 1.0f);  // not 0/0
    pool->listTypeTerrain = {Piece({"A", 10})};
    pool->listSceneTerrain = {ListCodeTerrain{{"A", "Q", "A"}}};
    // CallStart counts again from the new lists, so three steps fill the three positions.
    pool->CallStart();
    for (int i = 0; i < 3; ++i) engine::FrameLoop::RunFrame(0.02f);
    ASSERT_EQ(pool->listUseTerrain.size(), 1u);
    ASSERT_EQ(pool->listUseTerrain[0].listTerrain.size(), 3u);
    // Q has no template, yet its position still gets an object carrying the code. Otherwise the
    // second A would move from index 2 to index 1.
    EXPECT_EQ(
        pool->listUseTerrain[0].listTerrain[1]->GetComponent<TerrainInformation>()->codeTerrain,
        "Q");
}

TEST_F(PoolFilling, poolSurvivesTheSceneChange) {
    engine::SceneObject* object = engine::World::CreateObject("PoolTerrains");
    object->AddComponent<CreatePoolTerrains>();
    engine::Ref<engine::SceneObject> ref(object);
    engine::World::BeginNewScene();
    EXPECT_TRUE(ref);
}

}  // namespace
}  // namespace velmora::game::testing
