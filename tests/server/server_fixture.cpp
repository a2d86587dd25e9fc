/*
 * Gives a test its own database and a server running on it, plus helpers that post scores and read
 * boards. TestDatabase makes the folder and url, which ServerTest::SetUp or StartServer puts into
 * the config before starting the server. The database must outlive the server, because its
 * destructor deletes the folder and drops the schema the server works in; TearDown therefore stops
 * the server first. A store that cannot be used is reported through unavailable(), not by an
 * exception.
 */
#include "tests/server/server_fixture.h"

#include <pqxx/pqxx>
#include <random>
#include <thread>

#include "protocol/form_fields.h"

namespace velmora::server::testing {

std::string VelmoraServerBinary() {
    if (const char* dir = std::getenv("VELMORA_BINARY_DIR"); dir && *dir) {
        return std::string(dir) + "/bin/velmora-server";
    }
    std::error_code ec;
    // When the link cannot be read the path is empty, and the result is a bare relative
    // "velmora-server".
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "velmora-server").string();
}

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::sqlite ? "sqlite" : "postgres";
}

namespace {
std::string RandomSuffix() {
    std::random_device device;
    return std::to_string(device()) + std::to_string(device() % 100000);
}
}  // namespace

TestDatabase::TestDatabase(Backend backend) {
    dir_ = std::filesystem::temp_directory_path() / ("velmora-server-test-" + RandomSuffix());
    std::filesystem::create_directories(dir_);
    if (backend == Backend::sqlite) {
        url_ = "sqlite:" + (dir_ / "scores.db").string();
        // schema_ stays empty here, which tells the destructor that there is nothing to drop.
        return;
    }
    const char* pg = std::getenv("VELMORA_TEST_PG");
    if (!pg || !*pg) {
        unavailable_ = "VELMORA_TEST_PG is not set: run the suite through scripts/with-postgres";
        return;
    }
    pgBase_ = pg;
    schema_ = "t" + RandomSuffix();
    pqxx::connection connection(pgBase_);
    pqxx::work txn(connection);
    txn.exec("CREATE SCHEMA " + schema_);
    txn.commit();
    // Every connection made with this url gets the new schema as its search path, so unqualified
    // table names land there. The parameter follows "?" or, when the base already has a query,
    // "&"; %3D is an encoded "=".
    url_ = pgBase_ + (pgBase_.find('?') == std::string::npos ? "?" : "&") +
           "options=-csearch_path%3D" + schema_;
}

TestDatabase::~TestDatabase() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    if (schema_.empty()) return;
    // An exception leaving a destructor would end the whole test program, so a failed drop is
    // ignored.
    try {
        pqxx::connection connection(pgBase_);
        pqxx::work txn(connection);
        txn.exec("DROP SCHEMA " + schema_ + " CASCADE");
        txn.commit();
    } catch (...) {
    }
}

std::unique_ptr<Server> StartServer(const TestDatabase& db, ServerConfig config) {
    // Port 0 lets the system pick a free port; tests read the real one from Port().
    config.port = 0;
    if (config.threads == 0) config.threads = 2;
    config.dataDir = db.dir().string();
    config.dbUrl = db.url();
    auto server = std::make_unique<Server>();
    const Status started = server->Start(config);
    // EXPECT, because ASSERT can only be used in functions that return void. Callers have to check
    // for null.
    EXPECT_TRUE(started) << started.error();
    if (!started) return nullptr;
    return server;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    // The condition is tested before the clock, so it runs at least once even with a deadline of
    // zero.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void ServerTest::SetUp() {
    db_ = std::make_unique<TestDatabase>(GetParam());
    if (!db_->unavailable().empty()) {
        // A missing store may be skipped on a developer's machine but fails under CI. Both macros
        // return from SetUp, so server_ stays null and TearDown has to check it.
        if (std::getenv("CI")) FAIL() << db_->unavailable();
        GTEST_SKIP() << db_->unavailable();
    }
    config_.port = 0;
    config_.threads = 2;
    config_.dataDir = db_->dir().string();
    config_.dbUrl = db_->url();
    server_ = std::make_unique<Server>();
    const Status started = server_->Start(config_);
    ASSERT_TRUE(started) << started.error();
}

void ServerTest::TearDown() {
    if (server_) server_->Stop();
    server_.reset();
    db_.reset();
}

std::string ServerTest::Upload(const std::string& id, const std::string& name, int score,
                               const std::string& country, int win, int lose, int fail) {
    protocol::FormFields form;
    form.Add("table", "useVelmora");
    form.Add("idUser", id);
    form.Add("name", name);
    form.Add("avatar", "Null");
    form.Add("score", std::to_string(score));
    form.Add("country", country);
    form.Add("win", std::to_string(win));
    form.Add("lose", std::to_string(lose));
    form.Add("fail", std::to_string(fail));
    return Post(port(), "/PostScoreVL.php", form.Encode()).body;
}

std::string ServerTest::Board(const std::string& script, const std::string& extra) {
    // extra goes in as it is, so it must start with "&" and be encoded already.
    return Post(port(), "/" + script, "table=useVelmora&limit=30" + extra).body;
}

}  // namespace velmora::server::testing
