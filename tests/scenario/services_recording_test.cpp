// A recorded run through the real loop, headless: the frames drawn
// off-screen while the recording runs, encoded at 30 a second with the
// paused stretch left out, the file read back with the codec libraries, and
// its upload landing on a real server on loopback, served back byte for
// byte.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/web_client.h"
#include "engine/platform/web_request.h"
#include "server/embedded_server.h"
#include "tests/engine/services/video_probe.h"
#include "tests/scenario/services_scenario.h"

namespace velmora::testing {
namespace {

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ServicesRecording : public ServicesScenario {
  protected:
    void SetUp() override {
        ServicesScenario::SetUp();
        std::filesystem::create_directories(dir_ / "server");
        server::ServerConfig config;
        config.port = 0;
        config.dataDir = (dir_ / "server").string();
        config.threads = 2;
        auto started = server_.Start(config);
        ASSERT_TRUE(started.ok()) << started.error();
        base_ = "http://127.0.0.1:" + std::to_string(server_.Port());
    }
    void TearDown() override {
        server_.Stop();
        ServicesScenario::TearDown();
    }
    // The game against this test's server instead of offline.
    nlohmann::json PlayOnline(const std::string& lines) {
        const std::string script = (dir_ / "script.txt").string();
        std::ofstream(script) << lines;
        std::vector<std::string> args{"--headless", "--data-dir", (dir_ / "game").string(),
                                      "--server",   base_ + "/",  "--device-id",
                                      "services01", "--seed",     "7",
                                      "--script",   script,       "--dump-state",
                                      "-"};
        std::ostringstream out, err;
        rc_ = app::RunVelmora(args, app::GameWiring(), out, err);
        err_ = err.str();
        EXPECT_EQ(rc_, 0) << err_;
        return nlohmann::json::parse(out.str(), nullptr, false);
    }
    // The same, for a script that must stop with an error.
    void PlayOnlineExpectingFailure(const std::string& lines) {
        const std::string script = (dir_ / "script.txt").string();
        std::ofstream(script) << lines;
        std::vector<std::string> args{"--headless", "--data-dir", (dir_ / "game").string(),
                                      "--server",   base_ + "/",  "--script",
                                      script};
        std::ostringstream out, err;
        rc_ = app::RunVelmora(args, app::GameWiring(), out, err);
        err_ = err.str();
        EXPECT_EQ(rc_, 2) << err_;
    }
    std::string Fetch(const std::string& path) {
        auto request = engine::WebClient::Shared().Get(base_ + path);
        for (int i = 0; i < 50'000 && !request->IsDone(); ++i) {
            engine::WebClient::Shared().Pump();
            usleep(200);
        }
        return request->Text();
    }

    server::Server server_;
    std::string base_;
};

TEST_F(ServicesRecording, aRecordedRunDecodesToTheGamesFramesAndItsShareIsServedBackWhole) {
    // Record 2 s in the menu, pause 20 s, resume, play a little, go home
    // (the reset stops the recording), then share the video.
    const nlohmann::json state = PlayOnline(std::string(kAtMenu) +
                                            "+0 click ButtonRecord\n"
                                            "+2 click ButtonRecord\n"
                                            "+20 click ButtonRecord\n"
                                            "+2 click ButtonPlay\n"
                                            "+0 await statusGame play 8\n"
                                            "+2 click ButtonPauseGameClick\n"
                                            "+0.5 click ButtonHomeClick 5\n"
                                            "+0 await statusGame menu 5\n"
                                            "+0.5 click ButtonUploadVideo\n"
                                            "+0.5 click ButtonShareVideoConfirm 5\n"
                                            "+20 quit\n");
    ASSERT_FALSE(state.is_discarded()) << err_;
    const auto& recorder = state["services"]["recorder"];
    EXPECT_FALSE(recorder["recording"].get<bool>()) << "going home stops the recording";
    EXPECT_EQ(recorder["dropped"], 0) << "a headless recording waits for its encoder";
    const std::string file = recorder["lastVideo"];
    ASSERT_TRUE(std::filesystem::exists(file)) << file;

    const engine::testing::VideoProbe video = engine::testing::ProbeVideo(file);
    ASSERT_EQ(video.error, "");
    EXPECT_EQ(video.codec, "h264");
    EXPECT_EQ(video.width, 480);
    EXPECT_EQ(video.height, 800);
    EXPECT_NEAR(video.framesPerSecond, 30, 1);
    EXPECT_EQ(video.decodedFrames, recorder["accepted"].get<int>());
    // About 2 s in the menu, 2 s more, the intro and 2.5 s of the run; the
    // 20 s of pause are not in it.
    EXPECT_GT(video.durationSeconds, 6.5);
    EXPECT_LT(video.durationSeconds, 12);
    EXPECT_NEAR(video.durationSeconds, video.decodedFrames / 30.0, 0.05);
    // A drawn frame of the game, not an empty screen.
    const unsigned char* centre = video.firstCentre;
    EXPECT_GT(centre[0] + centre[1] + centre[2], 60) << "the first frame is black";
    ASSERT_TRUE(video.metadata.count("name") && video.metadata.count("score"));
    EXPECT_FALSE(video.metadata.at("name").empty());
    EXPECT_EQ(std::stod(video.metadata.at("score")), state["modules"]["totalScore"].get<double>());

    // The server holds the same bytes and serves them back at the link.
    std::filesystem::path stored;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "server" / "videos"))
        if (entry.path().extension() == ".mp4") stored = entry.path();
    ASSERT_FALSE(stored.empty()) << "nothing landed on the server";
    const std::string bytes = Bytes(file);
    EXPECT_EQ(Bytes(stored), bytes);
    EXPECT_EQ(Fetch("/videos/" + stored.filename().string()), bytes);
}

TEST_F(ServicesRecording, thePauseBoxSharesOnlyWhileAVideoCanBeShared) {
    // Before any recording the pause box's share button is disabled, so a
    // press finds no button and the script stops there.
    PlayOnlineExpectingFailure(std::string(kAtMenu) +
                               "+0.5 click ButtonPlay\n"
                               "+0 await statusGame play 8\n"
                               "+2 click ButtonPauseGameClick\n"
                               "+0.5 click ButtonUploadVideo 2\n"
                               "+1 quit\n");
    EXPECT_NE(err_.find("ButtonUploadVideo"), std::string::npos) << err_;

    // While a recording is under way the pause box opens the share dialog.
    const nlohmann::json state = PlayOnline(std::string(kAtMenu) +
                                            "+0.5 click ButtonRecord\n"
                                            "+1 click ButtonPlay\n"
                                            "+0 await statusGame play 8\n"
                                            "+2 click ButtonPauseGameClick\n"
                                            "+0.5 click ButtonUploadVideo 5\n"
                                            "+0.5 click ButtonShareVideoCancel 5\n"
                                            "+0.5 quit\n");
    ASSERT_FALSE(state.is_discarded()) << err_;
    EXPECT_GT(state["services"]["recorder"]["accepted"].get<int>(), 0);
}

}  // namespace
}  // namespace velmora::testing
