#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "server/embedded_server.h"
#include "tests/server/http_client.h"

namespace velmora::server::testing {

// The velmora-server executable of this build: $VELMORA_BINARY_DIR/bin, or
// beside this test executable when the variable is not passed on.
std::string VelmoraServerBinary();

// Which store a test runs on: every server test runs on both.
enum class Backend { sqlite, postgres };
std::string BackendName(const ::testing::TestParamInfo<Backend>& info);
inline void PrintTo(Backend backend, std::ostream* out) {
    *out << (backend == Backend::sqlite ? "sqlite" : "postgres");
}

// A fresh database for one test: an SQLite file in its own folder, or a
// schema of its own in the PostgreSQL cluster that scripts/with-postgres
// starts (VELMORA_TEST_PG).
class TestDatabase {
  public:
    // Empty url and a reason in skipReason when the backend is unavailable.
    explicit TestDatabase(Backend backend);
    ~TestDatabase();
    const std::string& url() const { return url_; }
    const std::filesystem::path& dir() const { return dir_; }
    const std::string& unavailable() const { return unavailable_; }

  private:
    std::filesystem::path dir_;
    std::string url_;
    std::string schema_;
    std::string pgBase_;
    std::string unavailable_;
};

// A server of its own for tests of limits: config on db, port 0, two
// threads unless set. Fails the test when it does not start.
std::unique_ptr<Server> StartServer(const TestDatabase& db, ServerConfig config);

// Polls condition until it holds or the deadline passes; false then.
bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds deadline = std::chrono::seconds(10));

// A real velmora-server on 127.0.0.1 and a free port.
class ServerTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::uint16_t port() const { return server_->Port(); }
    std::string Upload(const std::string& id, const std::string& name, int score,
                       const std::string& country, int win = 0, int lose = 0, int fail = 0);
    std::string Board(const std::string& script, const std::string& extra = "");

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<Server> server_;
    ServerConfig config_;
};

}  // namespace velmora::server::testing
