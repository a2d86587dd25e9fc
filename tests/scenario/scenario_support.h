#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_wiring.h"
#include "app/velmora_app.h"

namespace velmora::testing {

// How far a new player's first launch goes before a test's own lines.
enum class FirstRunUntil {
    tutorialDone,  // the tutorial's last step taken; the run goes on
    bonusClosed,   // the crash, save-me refused for want of keys, the first-run bonus taken
    leaderboard,   // past the new-best page, on the leaderboard page
    menu,          // home again
};

// A new player's first launch: the tutorial in its order (left, right, up,
// down, the double tap for the hoverboard, then the head start's buy
// button), then the run's end step by step. Each click waits for its dialog,
// so a missing step fails the launch. The later the first swipe, the longer
// the run; `duringRun` are lines run after the tutorial, before the crash.
inline std::string FirstRunScript(FirstRunUntil until, double firstSwipe = 0.5,
                                  const std::string& duringRun = "") {
    std::string script =
        "0 await statusGame menu 10\n"
        "+0 click ButtonPlay 20\n"
        "+0 await statusGame play 8\n"
        "+" +
        std::to_string(firstSwipe) +
        " swipe left\n"
        "+0.8 swipe right\n"
        "+0.8 swipe up\n"
        "+1.2 swipe down\n"
        "+1.0 doubletap 240 400\n"
        "+1 click headStart\n"
        "+0 await gameGuide NO 10\n";
    if (until == FirstRunUntil::tutorialDone) return script;
    script += duringRun +
              "+0 await statusGame over 60\n"
              "+0 click ButtonSaveMeClick 8\n"  // no keys: the keys box
              "+0.5 click ButtonCancel 5\n"
              "+0.5 click ButtonCloseBox 5\n";  // the first-run bonus
    if (until == FirstRunUntil::bonusClosed) return script;
    script += "+0.5 click TapToContinue 8\n";  // the new-best page
    if (until == FirstRunUntil::leaderboard) return script;
    return script +
           "+0.5 click ButtonGoHomeClick 8\n"
           "+0 await statusGame menu 10\n";
}

// Runs `velmora --headless --offline --data-dir <fresh folder> ARGS --dump-state -`
// and returns the dump; `online` leaves out --offline, so the game starts
// (or finds) the server it embeds.
class Scenario : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("velmora-scenario-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    nlohmann::json Launch(std::vector<std::string> args, bool online = false) {
        std::vector<std::string> all{"--headless", "--data-dir", dir_.string()};
        if (!online) all.push_back("--offline");
        all.insert(all.end(), args.begin(), args.end());
        all.push_back("--dump-state");
        all.push_back("-");
        std::ostringstream out, err;
        rc_ = app::RunVelmora(all, app::GameWiring(), out, err);
        err_ = err.str();
        EXPECT_EQ(rc_, 0) << err_;
        return nlohmann::json::parse(out.str(), nullptr, false);
    }
    // A launch running `lines` as its script.
    nlohmann::json LaunchScript(const std::string& lines, std::vector<std::string> args,
                                bool online = false) {
        const std::string script = (dir_ / "script.txt").string();
        std::ofstream(script) << lines;
        args.push_back("--script");
        args.push_back(script);
        return Launch(std::move(args), online);
    }
    // Whether the dump lists the page or dialog `name` as shown.
    static bool Shown(const nlohmann::json& state, const std::string& name) {
        const auto& shown = state["shown"];
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    }

    std::filesystem::path dir_;
    int rc_ = 0;
    std::string err_;
};

}  // namespace velmora::testing
