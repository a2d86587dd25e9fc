#pragma once
// The online game through the headless driver: a real velmora-server on
// 127.0.0.1 that every launch of the test uses, players with data folders of
// their own, and what a player sees on the leaderboard page and the rival
// marker read off the live scene just before the launch ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_wiring.h"
#include "app/velmora_app.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "game/online/facebook_controller.h"
#include "game/online/page_achievement.h"
#include "game/state/modules.h"
#include "server/embedded_server.h"
#include "tests/scenario/scenario_support.h"

namespace velmora::testing {

// The names of a finished board's rows, top to bottom; none when not built.
inline std::vector<std::string> RowNames(engine::SceneObject* board) {
    std::vector<std::string> names;
    engine::SceneObject* content = board ? board->FindChild("Content") : nullptr;
    for (size_t i = 0; content && i < content->childCount(); ++i)
        if (engine::SceneObject* name = content->GetChild(i)->FindChild("Name"))
            if (auto* label = name->GetComponent<engine::Label>()) names.push_back(label->text);
    return names;
}

// What the player sees at the end of a launch.
struct Seen {
    nlohmann::json state;                                    // the driver's dump
    std::map<std::string, std::vector<std::string>> boards;  // friends, country, world, multiplayer
    bool markerShown = false;
    std::string markerName;
    // The page's figures as shown, and whether the double-coins offer is open.
    std::string shownScore, shownCoins, shownTotalCoins;
    bool offerOpen = false;
};

class OnlineScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("velmora-online-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "server");
        server::ServerConfig config;
        config.port = 0;
        config.threads = 2;
        config.dataDir = (root_ / "server").string();
        server_ = std::make_unique<server::Server>();
        const auto status = server_->Start(config);
        ASSERT_TRUE(status.ok()) << status.error();
    }
    void TearDown() override {
        if (server_) server_->Stop();
        std::filesystem::remove_all(root_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(server_->Port()) + "/"; }

    // One launch of `player` (its own data folder and device) running the
    // script; the dump and the page's boards come back.
    Seen Play(const std::string& player, const std::string& script,
              std::vector<std::string> more = {}) {
        const std::filesystem::path dir = root_ / player;
        std::filesystem::create_directories(dir);
        const std::string file = (dir / "script.txt").string();
        std::ofstream(file) << script;
        std::vector<std::string> args{"--headless", "--server",     Url(),  "--data-dir",
                                      dir.string(), "--device-id",  player, "--script",
                                      file,         "--dump-state", "-"};
        args.insert(args.end(), more.begin(), more.end());
        Seen seen;
        app::GameHooks hooks = app::GameWiring();
        const auto shown = hooks.shown;
        // The dump reads the scene while it still stands: so does this.
        hooks.shown = [shown, &seen] {
            Look(seen);
            return shown();
        };
        std::ostringstream out, err;
        rc_ = app::RunVelmora(args, hooks, out, err);
        err_ = err.str();
        EXPECT_EQ(rc_, 0) << player << ": " << err_;
        seen.state = nlohmann::json::parse(out.str(), nullptr, false);
        return seen;
    }

    static void Look(Seen& seen) {
        using game::Modules;
        engine::SceneObject* page = Modules::containAchievement.Get();
        engine::SceneObject* camera = page ? page->FindChild("MainCamera") : nullptr;
        if (auto* p = camera ? camera->GetComponent<game::PageAchievement>() : nullptr) {
            seen.boards["country"] = RowNames(p->country.panelTop.Get());
            seen.boards["world"] = RowNames(p->world.panelTop.Get());
            seen.boards["multiplayer"] = RowNames(p->multiplayer.panelTop.Get());
            if (p->textHighScore) seen.shownScore = p->textHighScore->text;
            if (p->textHighCoin) seen.shownCoins = p->textHighCoin->text;
            if (p->textCoin) seen.shownTotalCoins = p->textCoin->text;
            seen.offerOpen = p->doubleCoin && p->doubleCoin->interactable;
            // The friends board counts once the page holds it.
            seen.boards["friends"] = {};
            game::FacebookController* fb = Modules::facebookController.Get();
            engine::SceneObject* friends = fb ? fb->panelGetInfo.Get() : nullptr;
            if (friends && friends->parent() == p->parentListFriend.Get())
                seen.boards["friends"] = RowNames(friends);
        }
        if (engine::SceneObject* marker = Modules::panelHighScoreNow.Get()) {
            seen.markerShown = marker->activeInHierarchy();
            if (engine::SceneObject* name = marker->FindChild("TextHighScore"))
                if (auto* label = name->GetComponent<engine::Label>())
                    seen.markerName = label->text;
        }
    }

    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        for (const std::string& n : names)
            if (n == name) return true;
        return false;
    }

    std::filesystem::path root_;
    std::unique_ptr<server::Server> server_;
    int rc_ = 0;
    std::string err_;
};

}  // namespace velmora::testing
