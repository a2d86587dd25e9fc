#pragma once
// A clean engine, a clean game state store and a fresh save store in a
// temporary data folder for every test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/engine_reset.h"
#include "engine/core/frame_loop.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "tests/engine/core/engine_reset_fixture.h"

namespace velmora::game::testing {

class StateFixture : public engine::testing::EngineResetTest {
  protected:
    StateFixture() : EngineResetTest(7) {}

    void SetUp() override {
        engine::log::SetQuiet(true);
        EngineResetTest::SetUp();
        engine::Device::Reset();
        Modules::ResetAllFields();
        SaveLoadData::CloseStore();
        // The key LoadDataSave takes from the device identifier below.
        SaveLoadData::khoaBiMat = "abc12";
        // A parameterised case's name holds a '/'.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("velmora-state-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        engine::Device::SetDataDir(dataDir_.string());
        engine::Device::SetUniqueIdentifier("abc123xyz");
        engine::Device::SetSystemLanguage(engine::SystemLanguage::English);
        OpenStore();
    }

    void TearDown() override {
        EngineResetTest::TearDown();
        SaveLoadData::CloseStore();
        Modules::ResetAllFields();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    void OpenStore() {
        std::string error;
        ASSERT_TRUE(SaveLoadData::OpenStore(StorePath(), error)) << error;
    }
    std::string StorePath() const { return (dataDir_ / "save.sqlite").string(); }

    // A new launch of the game on the same data folder: the store is closed
    // and opened again and the state store starts from its defaults.
    void Relaunch() {
        engine::ResetEngineCore(7);  // as the app does at every launch
        Modules::ResetAllFields();
        SaveLoadData::khoaBiMat = std::string(SaveLoadData::kInitialKey);
        SaveLoadData::CloseStore();
        OpenStore();
    }

    static void RunFrames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) engine::FrameLoop::RunFrame(dt);
    }
    static void RunSeconds(float seconds, float dt = 1.0f / 60) {
        RunFrames(static_cast<int>(seconds / dt + 0.5f), dt);
    }

    std::filesystem::path dataDir_;
};

}  // namespace velmora::game::testing
