#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_wiring.h"
#include "app/velmora_app.h"

namespace velmora::testing {

// Runs `velmora --headless --offline --data-dir <fresh folder> ARGS --dump-state -`
// and returns the dump.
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

    nlohmann::json Launch(std::vector<std::string> args) {
        std::vector<std::string> all{"--headless", "--offline", "--data-dir", dir_.string()};
        all.insert(all.end(), args.begin(), args.end());
        all.push_back("--dump-state");
        all.push_back("-");
        std::ostringstream out, err;
        rc_ = app::RunVelmora(all, app::GameWiring(), out, err);
        err_ = err.str();
        EXPECT_EQ(rc_, 0) << err_;
        return nlohmann::json::parse(out.str(), nullptr, false);
    }
    std::filesystem::path dir_;
    int rc_ = 0;
    std::string err_;
};

}  // namespace velmora::testing
