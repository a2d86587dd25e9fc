// A recording shared from the recorder's dialog lands on a real server over
// loopback and is served back byte for byte; a server that refuses is
// reported as a failed upload, never as completed.
#include "app/video_uploader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/platform/web_client.h"
#include "engine/platform/web_request.h"
#include "engine/services/local_video_recorder.h"
#include "server/embedded_server.h"

namespace velmora::app {
namespace {

// Gives each test its own running server and an empty directory. Nothing moves by itself on the
// client side: uploads and fetches advance only while a test pumps them.
class VideoUploaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::log::SetQuiet(true);
        // The process id keeps test processes running side by side out of each other's files; the
        // removal below clears what an earlier process with the same id may have left.
        dir = std::filesystem::temp_directory_path() /
              ("velmora-share-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "server");
        server::ServerConfig config;
        // Port 0 lets the system pick a free port, so the real number can be read from Port() only
        // after Start has succeeded.
        config.port = 0;
        config.dataDir = (dir / "server").string();
        config.threads = 2;
        auto started = server.Start(config);
        ASSERT_TRUE(started.ok()) << started.error();
        base = "http://127.0.0.1:" + std::to_string(server.Port());
    }
    void TearDown() override {
        // The server goes first, since its data directory lies inside the one being removed.
        server.Stop();
        std::filesystem::remove_all(dir);
    }
    // Frames until the upload ends, as the app loop pumps it.
    void PumpUntilIdle(VideoUploader& uploader) {
        // The bound keeps a stuck upload from hanging the test: 20,000 rounds of 200 microseconds
        // are at least 4 seconds of sleep. Running out is not reported here, so callers must check
        // the outcome.
        for (int i = 0; i < 20'000 && uploader.Busy(); ++i) {
            engine::WebClient::Shared().Pump();
            uploader.Pump();
            usleep(200);
        }
    }
    std::string Fetch(const std::string& url) {
        auto request = engine::WebClient::Shared().Get(url);
        for (int i = 0; i < 20'000 && !request->IsDone(); ++i) {
            engine::WebClient::Shared().Pump();
            usleep(200);
        }
        return request->Text();
    }

    std::filesystem::path dir;
    server::Server server;
    std::string base;
};

struct Listener : engine::RecorderListener {
    std::vector<int> uploads;
    void OnReadyForRecording(bool) override {}
    void OnUploadCompleted(int videoId) override { uploads.push_back(videoId); }
};

TEST_F(VideoUploaderTest, sharedRecordingIsServedBackByteForByte) {
    VideoUploader uploader;
    uploader.SetServer(base);
    engine::LocalRecorderSettings settings;
    settings.folder = (dir / "videos").string();
    // The recorder knows nothing of the network; it calls this with the file's path and a callback
    // for the resulting id. The uploader is captured by reference, so it is declared before the
    // recorder and outlives it.
    settings.upload = [&](const std::string& path, std::function<void(int)> done) {
        uploader.Start(path, std::move(done));
    };
    engine::LocalVideoRecorder recorder(settings);
    Listener listener;
    recorder.SetListener(&listener);
    ASSERT_TRUE(recorder.StartRecording(240, 400));
    // Four bytes a pixel, 384,000 in all. The buffer is refilled for each frame, after waiting for
    // the previous one to be written.
    std::vector<std::uint8_t> frame(240 * 400 * 4);
    for (int i = 1; i <= 60; ++i) {
        for (std::size_t p = 0; p < frame.size(); ++p)
            frame[p] = static_cast<std::uint8_t>(p * 13 + i * 7);
        recorder.SubmitFrame(frame.data(), 240, 400, 240 * 4, i / 30.0);
        recorder.WaitUntilWritten();
    }
    recorder.StopRecording();
    ASSERT_TRUE(recorder.ShowShareDialog());
    recorder.ConfirmShare();
    PumpUntilIdle(uploader);
    // Exactly one completion, carrying the id 1: the server starts with an empty directory, and a
    // second report would lengthen the list.
    EXPECT_EQ(listener.uploads, std::vector<int>{1});
    ASSERT_FALSE(uploader.LastLink().empty());

    std::ifstream file(recorder.LastRecordingPath(), std::ios::binary);
    const std::string local((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    ASSERT_GT(local.size(), VideoUploader::kPartBytes) << "too small to need parts";
    const std::string served = Fetch(base + uploader.LastLink());
    EXPECT_EQ(served.size(), local.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole videos.
    EXPECT_TRUE(served == local) << "not byte for byte";
}

TEST_F(VideoUploaderTest, refusedUploadIsReportedAsFailed) {
    const auto notVideo = dir / "note.mp4";
    std::ofstream(notVideo) << "<html>this is not a video, whatever its name says</html>";
    VideoUploader uploader;
    uploader.SetServer(base);
    // Zero is neither outcome expected below, so a callback that never ran would show.
    int result = 0;
    ASSERT_TRUE(uploader.Start(notVideo.string(), [&](int id) { result = id; }));
    PumpUntilIdle(uploader);
    EXPECT_EQ(result, -1);

    VideoUploader offline;
    ASSERT_TRUE(offline.Start(notVideo.string(), [&](int id) { result = id + 10; }));
    // No pumping happens in between, so the callback must run inside Start: the failure id -1 plus
    // 10 gives 9, which also tells it apart from the -1 left by the first upload.
    EXPECT_EQ(result, 9) << "no server must fail at once";
}

}  // namespace
}  // namespace velmora::app
