// The run-end save of the track position reads the one streamer and keeps
// it in the durable store, so the next launch's menu stands where the run
// ended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/device.h"
#include "game/state/save_load_data.h"
#include "tests/game/track/track_fixture.h"

namespace velmora::game::testing {
namespace {

class TrackPositionSave : public TrackFixture {
  protected:
    void SetUp() override {
        TrackFixture::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("velmora-track-save-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Device::SetDataDir(dir_.string());
        // The save is scrambled with a key from the device identifier.
        engine::Device::SetUniqueIdentifier("abc123xyz");
        SaveLoadData::khoaBiMat = "abc12";
        std::string error;
        ASSERT_TRUE(SaveLoadData::OpenStore((dir_ / "save.sqlite").string(), error)) << error;
    }
    void TearDown() override {
        SaveLoadData::CloseStore();
        std::filesystem::remove_all(dir_);
        TrackFixture::TearDown();
    }
    std::filesystem::path dir_;
};

TEST_F(TrackPositionSave, runEndStoresTheSnapshotAndItsCodes) {
    Modules::LoadDataSave();  // the first launch
    Modules::gameGuide = "NO";
    std::vector<PieceSpec> pieces;
    for (int i = 0; i < 6; ++i) pieces.push_back({"P" + std::to_string(i), 10});
    FillPool(pieces, {{"P0", "P1", "P2", "P3", "P4", "P5"}});
    TerrainController* t = Streamer(3, {0});
    t->numEditSpeed = 40;
    Modules::statusGame = StatusGame::play;
    t->ResetTerrain();
    for (int i = 0; i < 40; ++i) engine::FrameLoop::RunFrame(kFrame);
    const glm::vec4 expected = t->GetPointRunTerrain();
    const std::string codes = t->listCodeTerrain;
    Modules::UpdateIndexRunTerrain();
    EXPECT_EQ(Modules::indexRunTerrain, static_cast<int>(expected.y));
    EXPECT_FLOAT_EQ(Modules::pointRunTerrain, expected.z);
    EXPECT_EQ(Modules::listCodeTerrain, codes);
    EXPECT_FALSE(codes.empty());
    // What the next launch reads back.
    const int saved = Modules::indexRunTerrain;
    Modules::ResetAllFields();
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::indexRunTerrain, saved);
    EXPECT_EQ(Modules::listCodeTerrain, codes);
}

}  // namespace
}  // namespace velmora::game::testing
