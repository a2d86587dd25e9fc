#pragma once
// A real velmora-server on 127.0.0.1 (SQLite in a folder of its own), a
// save store, and frames of the real loop with the web client pumped, for
// the tests of the game's score client.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "server/embedded_server.h"
#include "tests/engine/core/engine_reset_fixture.h"

namespace velmora::game::testing {

// A scene component that owns request routines, as the pages do.
class RequestOwner : public engine::Component {
  public:
    bool statusPost = false;
};

class ScoreServerTest : public engine::testing::EngineResetTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The server's base address ("http://127.0.0.1:PORT/").
    std::string Base() const;
    // Runs frames until done() or about `seconds` of real time passed.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10);
    void Frames(int n);
    RequestOwner* NewOwner(const std::string& name = "Owner");

    std::filesystem::path dir_;
    std::unique_ptr<server::Server> server_;
};

}  // namespace velmora::game::testing
