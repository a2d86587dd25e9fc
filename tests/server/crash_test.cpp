// kill -9 of velmora-server in the middle of uploads: the database must
// pass an integrity check and hold every upload that was answered "Done".
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "tests/server/server_fixture.h"

namespace velmora::server::testing {
namespace {

std::uint16_t FreePort() {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor(
        io, boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
    return acceptor.local_endpoint().port();
}

TEST(CrashSafety, killDashNineKeepsEveryUploadAnsweredDoneAndTheLogSmall) {
    constexpr std::int64_t kMaxLogBytes = 64 * 1024;
    const auto dir =
        std::filesystem::temp_directory_path() / ("velmora-crash-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    struct Cleanup {
        std::filesystem::path dir;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } cleanup{dir};
    const std::uint16_t port = FreePort();
    const std::string binary = VelmoraServerBinary();
    const std::string listen = "127.0.0.1:" + std::to_string(port);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        freopen("/dev/null", "w", stdout);
        // A small log, so that it starts over again and again before the kill.
        execl(binary.c_str(), binary.c_str(), "--listen", listen.c_str(), "--data-dir", dir.c_str(),
              "--threads", "2", "--max-log-bytes", std::to_string(kMaxLogBytes).c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Never leave the child behind, whatever assertion fails.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (pid <= 0) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } reaper{child};
    const bool up = WaitFor([&] {
        try {
            return Get(port, "/Others/Icons/IconTramolo.png").status == 200;
        } catch (...) {
            return false;  // not listening yet
        }
    });
    ASSERT_TRUE(up) << "velmora-server did not start";

    std::mutex mutex;
    std::set<std::string> done;
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < 6; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 0; !stop; ++i) {
                const std::string id = "w" + std::to_string(w) + "-" + std::to_string(i);
                try {
                    const HttpReply reply =
                        Post(port, "/PostScoreVL.php",
                             "table=useVelmora&idUser=" + id + "&name=N&avatar=Null&score=" +
                                 std::to_string(i) + "&country=VN&win=1&lose=0&fail=0");
                    if (reply.body == "Done") {
                        std::lock_guard lock(mutex);
                        done.insert(id);
                    }
                } catch (...) {
                    return;  // the server is gone
                }
            }
        });
    }
    // Kill it in the middle of the uploads, once a good number were answered.
    EXPECT_TRUE(WaitFor(
        [&] {
            std::lock_guard lock(mutex);
            return done.size() > 1000;
        },
        std::chrono::seconds(30)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    reaper.pid = 0;
    stop = true;
    for (auto& t : writers) t.join();
    ASSERT_GT(done.size(), 20u);
    // Those uploads wrote the bound many times over; what a kill leaves is
    // the bound and what the commits in flight added.
    std::error_code ec;
    const auto logBytes = std::filesystem::file_size(dir / "velmora-server.db-wal", ec);
    EXPECT_LT(ec ? 0 : logBytes, 4u * kMaxLogBytes);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "velmora-server.db").c_str(), &db), SQLITE_OK);
    auto single = [&](const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK);
        std::set<std::string> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            rows.insert(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return rows;
    };
    EXPECT_EQ(single("PRAGMA integrity_check"), std::set<std::string>{"ok"});
    const std::set<std::string> stored = single("SELECT id_user FROM scores");
    std::size_t missing = 0;
    for (const std::string& id : done) missing += stored.count(id) ? 0 : 1;
    EXPECT_EQ(missing, 0u) << "of " << done.size() << " uploads answered Done";
    sqlite3_close(db);
}

}  // namespace
}  // namespace velmora::server::testing
