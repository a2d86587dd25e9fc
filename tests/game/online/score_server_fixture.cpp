/*
 * Gives each test a server of its own on loopback, with its database and the save store in one
 * temporary folder, and points the game's state at both. The test thread plays the client: it
 * pumps the web client and runs frames until a condition holds, while the server answers from its
 * own threads. The engine, the state and the folder are reset on both sides of a test.
 */
#include "tests/game/online/score_server_fixture.h"

#include <chrono>
#include <thread>

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/web_client.h"
#include "game/online/score_upload.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace velmora::game::testing {

void ScoreServerTest::SetUp() {
    engine::log::SetQuiet(true);
    EngineResetTest::SetUp();
    Modules::ResetAllFields();
    ScoreUpload::Reset();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Test name and process id keep tests that run side by side out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("velmora-online-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    server::ServerConfig config;
    // Port 0 lets the system pick a free port; Base reads the real one, so it can be called only
    // after Start.
    config.port = 0;
    config.threads = 2;
    config.dataDir = dir_.string();
    server_ = std::make_unique<server::Server>();
    const auto status = server_->Start(config);
    ASSERT_TRUE(status.ok()) << status.error();
    Modules::SetServerBase(Base());
    engine::Device::SetDataDir(dir_.string());
    engine::Device::SetUniqueIdentifier("device-online-test");
    std::string error;
    ASSERT_TRUE(SaveLoadData::OpenStore((dir_ / "save.sqlite").string(), error)) << error;
    SaveLoadData::SetKeyFromDevice("device-online-test");
    Modules::fbName = "Tester";
}

void ScoreServerTest::TearDown() {
    EngineResetTest::TearDown();
    SaveLoadData::CloseStore();
    // A test may have stopped the server already, or SetUp may have ended before making it.
    if (server_) server_->Stop();
    server_.reset();
    engine::Device::Reset();
    Modules::ResetAllFields();
    ScoreUpload::Reset();
    std::filesystem::remove_all(dir_);
}

std::string ScoreServerTest::Base() const {
    return "http://127.0.0.1:" + std::to_string(server_->Port()) + "/";
}

void ScoreServerTest::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Replies are pumped in ahead of the frame, so routines can see them in that same frame.
        engine::WebClient::Shared().Pump();
        engine::FrameLoop::RunFrame(1.0f / 60);
    }
}

bool ScoreServerTest::RunUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is checked before the first frame, so one that already holds costs none.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

RequestOwner* ScoreServerTest::NewOwner(const std::string& name) {
    return engine::World::CreateObject(name)->AddComponent<RequestOwner>();
}

}  // namespace velmora::game::testing
