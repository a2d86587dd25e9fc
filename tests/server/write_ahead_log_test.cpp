// The SQLite write-ahead log under uploads at full speed while boards are
// read: it must stay near its bound, not grow with the upload rate.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "tests/server/server_fixture.h"

namespace velmora::server::testing {
namespace {

TEST(WriteAheadLog, staysNearItsBoundUnderFullSpeedUploadsAndReads) {
    TestDatabase db(Backend::sqlite);
    ServerConfig config;
    config.limits.maxLogBytes = 256 * 1024;
    const auto server = StartServer(db, config);
    ASSERT_TRUE(server);
    const std::uint16_t port = server->Port();
    const std::filesystem::path log = db.dir() / "scores.db-wal";

    std::atomic<bool> finished{false};
    std::atomic<std::uintmax_t> largest{0};
    std::thread watcher([&] {
        while (!finished) {
            std::error_code ec;
            const std::uintmax_t size = std::filesystem::file_size(log, ec);
            if (!ec && size > largest) largest = size;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    // Readers take a snapshot for every board read after a commit.
    std::vector<std::thread> readers;
    for (int r = 0; r < 2; ++r) {
        readers.emplace_back([&] {
            while (!finished) Post(port, "/GetScoreVL.php", "table=useVelmora&limit=100");
        });
    }
    constexpr int kWriters = 6, kUploads = 800;
    std::atomic<int> done{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 0; i < kUploads; ++i) {
                const std::string id = "p" + std::to_string(w) + "-" + std::to_string(i);
                const HttpReply reply =
                    Post(port, "/PostScoreVL.php",
                         "table=useVelmora&idUser=" + id + "&name=N&avatar=Null&score=" +
                             std::to_string(i * 7919 % 100000) + "&country=VN&win=1&lose=0&fail=0");
                if (reply.body == "Done") ++done;
            }
        });
    }
    for (auto& writer : writers) writer.join();
    finished = true;
    for (auto& reader : readers) reader.join();
    watcher.join();

    EXPECT_EQ(done, kWriters * kUploads);
    // The bound plus what one group commit of these few clients can add.
    EXPECT_LT(largest, 2u * 256 * 1024);
}

}  // namespace
}  // namespace velmora::server::testing
