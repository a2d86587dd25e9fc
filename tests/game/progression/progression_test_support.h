#pragma once
// Helpers the progression tests share: a date stamp set in the save data,
// and a real velmora-server on 127.0.0.1 whose goals the admin command
// publishes.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/frame_loop.h"
#include "engine/platform/web_client.h"
#include "game/progression/goal_box_controller.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "tests/game/state/date_stamp.h"
#include "tests/server/server_fixture.h"

namespace velmora::game::testing {

// A server on a free port with its own SQLite file; the game's addresses
// point at it and the catalogues hold three mission items and R, U, N.
class GoalServer {
  public:
    GoalServer() : db_(server::testing::Backend::sqlite) {
        server::ServerConfig config;
        config.port = 0;
        config.dataDir = db_.dir().string();
        server_ = server::testing::StartServer(db_, config);
    }
    bool Running() const { return server_ != nullptr; }
    void Stop() { server_.reset(); }
    void PointGameAtIt() const {
        Modules::SetServerBase("http://127.0.0.1:" + std::to_string(server_->Port()) + "/");
        Modules::listMissions.resize(3);
        for (const char* letter : {"R", "U", "N"}) Modules::listChallenge.push_back({letter, {}});
    }
    // "publish-mission" or "publish-challenge"; the command's exit status.
    int Publish(const std::string& command, const std::string& record) const {
        const std::string line = server::testing::VelmoraServerBinary() + " " + command + " '" +
                                 record + "' --db '" + db_.url() + "' >/dev/null 2>&1";
        return std::system(line.c_str());
    }
    // Frames, with the web client pumped between them as the app does,
    // until the box's fetch has ended (or 20 s have passed).
    static bool AwaitFetch(const GoalBoxController& box) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (box.Fetching() && std::chrono::steady_clock::now() < deadline) {
            engine::WebClient::Shared().Pump();
            engine::FrameLoop::RunFrame(1.0f / 60);
        }
        return !box.Fetching();
    }

  private:
    server::testing::TestDatabase db_;
    std::unique_ptr<server::Server> server_;
};

}  // namespace velmora::game::testing
