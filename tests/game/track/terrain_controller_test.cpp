// The track streamer on small scenes: laying order, variants, the bonus
// scene, the speed ramps, the score and the snapshot.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "tests/game/track/track_fixture.h"

namespace velmora::game::testing {
namespace {

std::vector<PieceSpec> SixPieces() {
    std::vector<PieceSpec> out;
    for (int i = 0; i < 6; ++i) out.push_back({"P" + std::to_string(i), 10});
    return out;
}

StringList Codes(int n, const char* prefix = "P") {
    StringList out;
    for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

class Streaming : public TrackFixture {
  protected:
    void Play(TerrainController& t) {
        Modules::statusGame = StatusGame::play;
        t.ResetTerrain();
    }
};

TEST_F(Streaming, laysTheSceneInOrderAndWrapsAround) {
    FillPool(SixPieces(), {Codes(6)});
    TerrainController* t = Streamer(4, {0});
    t->numEditSpeed = 600;
    Play(*t);
    EXPECT_EQ(Positions(*t), (std::vector<int>{0, 1, 2, 3}));
    // Consecutive pieces touch, the first at the saved depth.
    EXPECT_FLOAT_EQ(DepthOf(t->listShowTerrain[0]), 0);
    EXPECT_FLOAT_EQ(DepthOf(t->listShowTerrain[3]) - DepthOf(t->listShowTerrain[2]), 10);
    const std::vector<int> laid = RunAndRecordLaid(*t, 90);
    ASSERT_GE(laid.size(), 10u);
    for (size_t i = 0; i < laid.size(); ++i) EXPECT_EQ(laid[i], static_cast<int>((4 + i) % 6)) << i;
    EXPECT_EQ(t->listShowTerrain.size(), 4u);
}

TEST_F(Streaming, tutorialCyclesItsFirstPiecesWithoutScore) {
    FillPool(SixPieces(), {Codes(6)});
    TerrainController* t = Streamer(4, {0});
    t->numEditSpeed = 600;
    Modules::gameGuide = "YES";
    Play(*t);
    const std::vector<int> laid = RunAndRecordLaid(*t, 60);
    ASSERT_GE(laid.size(), 6u);
    for (size_t i = 0; i < laid.size(); ++i) EXPECT_EQ(laid[i], static_cast<int>(i % 4));
    EXPECT_EQ(Modules::scorePlayer, 0);
}

TEST_F(Streaming, savedQueueReproducesVariantsThenChanceTakesOver) {
    // P1 may become V1 or W1; both have instances far enough away.
    std::vector<PieceSpec> pieces{
        {"P0"}, {"P1", 10, {"V1", "W1"}, 0}, {"P2", 10, {"V1"}, 0}, {"P3"}, {"P4"}, {"V1"}, {"W1"},
        {"P5"}};
    FillPool(pieces, {{"P0", "P1", "P2", "P3", "P4", "P5", "V1", "W1"}});
    TerrainController* t = Streamer(3, {0});
    Modules::indexRunTerrain = 1;
    Modules::listCodeTerrain = "W1;V1;P3";
    Play(*t);
    // The queue is consumed whether or not a part matched.
    EXPECT_EQ(CodeOf(t->listShowTerrain[0]), "W1");
    EXPECT_EQ(CodeOf(t->listShowTerrain[1]), "V1");
    EXPECT_EQ(CodeOf(t->listShowTerrain[2]), "P3");
    EXPECT_EQ(t->listCodeTerrain, "");
    EXPECT_EQ(t->runCodeTerrain, 4);  // the sequence advanced by one per piece
}

class StreamingVariants : public Streaming, public ::testing::WithParamInterface<int> {};

TEST_P(StreamingVariants, byChanceOnlyFromFreeInstances) {
    // Position 1 may become V, whose own instance sits at position 3.
    const int percent = GetParam();
    std::vector<PieceSpec> pieces{{"P0"}, {"P1", 10, {"V"}, percent}, {"P2"}, {"V"}, {"P4"},
                                  {"P5"}};
    FillPool(pieces, {{"P0", "P1", "P2", "V", "P4", "P5"}});
    TerrainController* t = Streamer(2, {0});
    t->numEditSpeed = 600;
    Play(*t);
    const std::vector<int> laid = RunAndRecordLaid(*t, 120);
    ASSERT_GE(laid.size(), 12u);
    for (size_t i = 1; i + 1 < laid.size(); ++i) {
        if (laid[i - 1] != 0) continue;
        // What followed position 0: the variant always, or never.
        EXPECT_EQ(laid[i], percent == 100 ? 3 : 1) << i;
        EXPECT_EQ(laid[i + 1], 2) << "the sequence goes on from the authored position";
    }
}

INSTANTIATE_TEST_SUITE_P(Percent, StreamingVariants, ::testing::Values(0, 100));

TEST_F(Streaming, bonusSceneRunsBackwardsThenForwards) {
    std::vector<PieceSpec> pieces = SixPieces();
    for (int i = 0; i < 8; ++i) pieces.push_back({"B" + std::to_string(i), 10});
    FillPool(pieces, {Codes(6), Codes(8, "B")});
    TerrainController* t = Streamer(3, {0}, {1});
    t->numEditSpeed = 40;
    bool message = false;
    TerrainController::showMessageBonusRoad = [&](int type) { message = type == 2; };
    Play(*t);
    Modules::speedGame = 1.2f;
    Modules::statusGame = StatusGame::bonusEffect;
    t->SetBonusScene();
    EXPECT_EQ(Modules::speedGame, 0);
    EXPECT_EQ(t->runFront, -1);
    EXPECT_EQ(t->maxShowTerrainBack, 4);
    EXPECT_EQ(Positions(*t), (std::vector<int>{7, 6, 5, 4}));
    EXPECT_FLOAT_EQ(DepthOf(t->listShowTerrain[0]), 0);
    EXPECT_FLOAT_EQ(DepthOf(t->listShowTerrain[3]), -30);
    // The ramp takes the speed up; the track runs toward positive depth,
    // laying the earlier pieces behind, until the first has been laid.
    std::vector<int> laid = RunAndRecordLaid(*t, 600);
    EXPECT_TRUE(message);
    EXPECT_TRUE(Modules::startBonusRoad);
    EXPECT_EQ(t->runFront, 1);
    EXPECT_FLOAT_EQ(Modules::speedGame, 1.2f);  // the saved speed is back
    ASSERT_GE(laid.size(), 6u);
    EXPECT_EQ((std::vector<int>(laid.begin(), laid.begin() + 4)), (std::vector<int>{3, 2, 1, 0}));
    // After the turn the row (0, 1, 2) is oldest-first again and goes on
    // forward from the position after it.
    EXPECT_EQ(laid[4], 3);
    EXPECT_EQ(laid[5], 4);
    Modules::useBonus = true;
    laid = RunAndRecordLaid(*t, 600);
    ASSERT_FALSE(laid.empty());
    EXPECT_EQ(laid.back(), 7);  // nothing after the scene's last piece on the bonus road
    // The hero ends the bonus road: back to the normal scene it came from.
    Modules::useBonus = false;
    t->SetNewScene(-1);
    EXPECT_EQ(t->indexScenesNow, 0);
    EXPECT_EQ(t->oldIndexScenesNow, -1);
}

TEST_F(Streaming, randomNewSceneDiffersFromTheLastAndAcceptsASingleOne) {
    std::vector<PieceSpec> pieces = SixPieces();
    FillPool(pieces, {Codes(6), Codes(6), Codes(6)});
    TerrainController* t = Streamer(3, {0, 1, 2});
    Play(*t);
    for (int i = 0; i < 20; ++i) {
        const int before = t->indexScenesNow;
        t->SetNewScene(-1);
        EXPECT_NE(t->indexScenesNow, before);
    }
    t->listIndexScenesNormal = {t->indexScenesNow};
    const int only = t->indexScenesNow;
    t->SetNewScene(-1);  // must not spin forever
    EXPECT_EQ(t->indexScenesNow, only);
}

TEST_F(Streaming, speedRampsAndTheirClamp) {
    FillPool(SixPieces(), {Codes(6)});
    TerrainController* t = Streamer(3, {0});
    Play(*t);
    Modules::speedGame = 1.4995f;
    t->stepSpeedMove = 0.001f;
    // 1.4995 -> 1.5005 (over by less than a step), then clamped and the ramp ends.
    for (int i = 0; i < 2; ++i) {
        t->CancelInvoke("UpdateSpeedMap");
        t->UpdateSpeedMap();
    }
    EXPECT_FLOAT_EQ(Modules::speedGame, 1.5f);
    EXPECT_FALSE(t->IsInvoking("UpdateSpeedMap"));
    // Outside play the ramp only waits.
    Modules::statusGame = StatusGame::over;
    Modules::speedGame = 1.0f;
    t->UpdateSpeedMap();
    EXPECT_FLOAT_EQ(Modules::speedGame, 1.0f);
    EXPECT_TRUE(t->IsInvoking("UpdateSpeedMap"));
    // The bonus ramp: from 0 by 0.75 every 0.25 s to 10.5 after 14 steps.
    t->CancelInvoke();
    Modules::speedGame = 0;
    t->UpdateSpeedBack();
    for (int i = 0; i < 60 * 5; ++i) engine::FrameLoop::RunFrame(kFrame);
    EXPECT_FLOAT_EQ(Modules::speedGame, 10.5f);
    EXPECT_FALSE(t->IsInvoking("UpdateSpeedBack"));
}

TEST_F(Streaming, scoreGrowsWithDistanceAndShowsSevenDigits) {
    FillPool(SixPieces(), {Codes(6)});
    TerrainController* t = Streamer(3, {0});
    engine::SceneObject* hud = engine::World::CreateObject("TextScorePlay");
    Modules::textScorePlay = hud->AddComponent<engine::Label>();
    Play(*t);
    Modules::xPointPlayer = 2;
    for (int i = 0; i < 60; ++i) engine::FrameLoop::RunFrame(kFrame);
    // One second at 0.78 x 0.75 units per second, times the multiplier.
    EXPECT_NEAR(Modules::scorePlayer, 0.78f * 0.75f * 2, 0.02f);
    struct Case {
        float score;
        const char* label;
    };
    Modules::speedGame = 0;  // the label refreshes, the score stays
    for (const Case& c : {Case{12345, "0012345"}, Case{12345678, "12345678"}, Case{2.5f, "0000002"},
                          Case{3.5f, "0000004"}}) {
        Modules::scorePlayer = c.score;
        engine::FrameLoop::RunFrame(kFrame);
        EXPECT_EQ(Modules::textScorePlay->text, c.label);
    }
}

TEST_F(Streaming, crashSlidesTheTrackBackThreeUnits) {
    FillPool(SixPieces(), {Codes(6)});
    TerrainController* t = Streamer(3, {0});
    Play(*t);
    const float start = DepthOf(t->listShowTerrain[0]);
    Modules::statusGame = StatusGame::over;
    int frames = 0;
    while (!Modules::runGameOverEffect && frames < 100) {
        engine::FrameLoop::RunFrame(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 13);  // 0.25 a frame until past 3 units
    EXPECT_NEAR(DepthOf(t->listShowTerrain[0]) - start, 3.25f, 1e-4f);
}

TEST_F(Streaming, snapshotCases) {
    std::vector<PieceSpec> pieces = SixPieces();
    pieces[4].supportMenu = false;
    pieces[5].supportMenu = false;
    for (int i = 0; i < 8; ++i) pieces.push_back({"B" + std::to_string(i), 10});
    FillPool(pieces, {Codes(6), Codes(8, "B")});
    TerrainController* t = Streamer(3, {0}, {1});
    TerrainController::groundNear = [] { return 1.5f; };
    Play(*t);
    // Oldest and second support the menu: the oldest's place and depth.
    glm::vec4 shot = t->GetPointRunTerrain();
    EXPECT_EQ(shot, glm::vec4(0, 0, 0, 1.5f));
    EXPECT_EQ(t->listCodeTerrain, "P0;P1;P2");
    // Oldest P3 is fine, second P4 is not and the runner is about to reach it.
    t->runCodeTerrain = 6;
    t->listShowTerrain = {t->CurrentInstances()[3], t->CurrentInstances()[4],
                          t->CurrentInstances()[5]};
    shot = t->GetPointRunTerrain();
    EXPECT_EQ(shot, glm::vec4(0, 3, 0, 0));
    // Oldest P4 cannot hold the menu: search back to the nearest that can.
    t->runCodeTerrain = 7;
    t->listShowTerrain = {t->CurrentInstances()[4], t->CurrentInstances()[5],
                          t->CurrentInstances()[0]};
    shot = t->GetPointRunTerrain();
    EXPECT_EQ(shot, glm::vec4(0, 3, 0, 0));
    EXPECT_EQ(t->listCodeTerrain, "");
    // y below zero wraps by the scene's length.
    t->runCodeTerrain = 1;
    t->listShowTerrain = {t->CurrentInstances()[4]};
    EXPECT_EQ(t->GetPointRunTerrain().y, 4);
    // A bonus scene gives zeros and saves no queue.
    t->SetBonusScene();
    t->listCodeTerrain = "stale";
    EXPECT_EQ(t->GetPointRunTerrain(), glm::vec4(0.0f));
    const TrackPosition position = t->GetTrackPosition();
    EXPECT_EQ(position.indexRunTerrain, 0);
    EXPECT_EQ(position.listCodeTerrain, "");
    // No normal scenes at all: always zeros.
    t->listIndexScenesNormal.clear();
    t->SetNewScene(0);
    EXPECT_EQ(t->GetPointRunTerrain(), glm::vec4(0.0f));
}

TEST_F(Streaming, resetWithAPositionFromOtherContentStartsClean) {
    FillPool(SixPieces(), {Codes(6)});
    TerrainController* t = Streamer(3, {0});
    Modules::indexTypeTerrain = 9;
    Modules::indexRunTerrain = -4;
    Play(*t);
    EXPECT_EQ(t->indexScenesNow, 0);
    EXPECT_EQ(Positions(*t), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(t->runFront, 1);
}

TEST_F(Streaming, passingTheLastRivalHidesTheMarkerAndEmptiesTheLists) {
    FillPool(SixPieces(), {Codes(6)});
    TerrainController* t = Streamer(3, {0});
    engine::SceneObject* marker = engine::World::CreateObject("PanelHighScoreNow");
    engine::World::CreateObject("TextHighScore", marker)->AddComponent<engine::Label>()->text =
        "ANNA";
    engine::SceneObject* distance = engine::World::CreateObject("TextHighScoreHud");
    Modules::textHighScore = distance->AddComponent<engine::Label>();
    Modules::panelHighScoreNow = marker;
    Modules::fbHighScore = {40, 20};
    // Names come in any script and are shown in capitals.
    Modules::fbNameEnemy = {"jos\u00e9", "\u0430\u043d\u043d\u0430"};
    Modules::fbAvatarEnemy = {"Null", "Null"};
    Modules::totalScoreNow = 20;
    Play(*t);
    Modules::scorePlayer = 5;
    engine::FrameLoop::RunFrame(kFrame);
    EXPECT_EQ(Modules::textHighScore->text, "15");
    Modules::scorePlayer = 21;
    engine::FrameLoop::RunFrame(kFrame);
    EXPECT_EQ(Modules::totalScoreNow, 40);
    EXPECT_EQ(marker->FindChild("TextHighScore")->GetComponent<engine::Label>()->text, "JOS\u00c9");
    EXPECT_EQ(Modules::fbHighScore.size(), 1u);
    Modules::scorePlayer = 41;
    engine::FrameLoop::RunFrame(kFrame);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_TRUE(Modules::fbHighScore.empty());
    EXPECT_TRUE(Modules::fbNameEnemy.empty());
    EXPECT_TRUE(Modules::fbAvatarEnemy.empty());
}

}  // namespace
}  // namespace velmora::game::testing
