// The attacks of issue 10 on the HTTP side, as an outsider makes them: raw
// bytes to a velmora-server child process on 127.0.0.1, each bounded in time.
// Point VELMORA_BINARY_DIR at another build to run them against it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "protocol/form_fields.h"
#include "tests/server/server_fixture.h"
#include "tests/server/server_process.h"

namespace velmora::server::testing {
namespace {

std::string Post(const std::string& script, const std::string& body,
                 const std::string& extraHeaders = "") {
    return "POST /" + script + " HTTP/1.1\r\nHost: x\r\n" + extraHeaders +
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string UploadBody(const std::string& id, const std::string& name, int score, int win,
                       const std::string& uploadId = "") {
    protocol::FormFields form;
    form.Add("table", "useVelmora");
    form.Add("idUser", id);
    form.Add("name", name);
    form.Add("avatar", "Null");
    form.Add("score", std::to_string(score));
    form.Add("country", "VN");
    form.Add("win", std::to_string(win));
    form.Add("lose", "0");
    form.Add("fail", "0");
    if (!uploadId.empty()) form.Add("uploadId", uploadId);
    return form.Encode();
}

std::string BodyOf(const std::string& response) {
    const std::size_t end = response.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : response.substr(end + 4);
}

// One request on a fresh connection; the whole response ("" when none).
std::string Exchange(std::uint16_t port, const std::string& request, Millis most = Millis(3000)) {
    RawClient client(port);
    if (!client.Send(request)) return {};
    return client.ReadResponse(most);
}

std::size_t CountOf(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

const char kChunkedHead[] =
    "POST /GetScoreVL.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\n\r\n"
    "19\r\ntable=useVelmora&limit=30\r\n0\r\n";

// Four connections each send a trailer without end (up to 64 MiB): each must
// be answered 413 and closed long before, and the server must not grow.
TEST(Attack, chunkedTrailersAreBoundedLikeHeaders) {
    ServerProcess server;
    ASSERT_TRUE(server.up());
    const std::size_t rssBefore = server.RssKiB();
    constexpr std::size_t kMost = 64u << 20;
    std::string lines;
    while (lines.size() < (64u << 10)) lines += "X-Pad: " + std::string(1000, 'p') + "\r\n";
    struct Result {
        std::string reply;
        std::size_t sent = 0;
        bool closed = false;
    };
    std::vector<Result> results(4);
    std::vector<std::thread> attackers;
    for (Result& result : results) {
        attackers.emplace_back([&, &result = result] {
            RawClient client(server.port());
            std::atomic<bool> answered{false};
            std::thread sender([&] {
                if (!client.Send(kChunkedHead)) return;
                while (!answered && result.sent < kMost && client.Send(lines))
                    result.sent += lines.size();
            });
            result.reply = client.ReadResponse(Millis(8000));
            answered = true;
            result.closed = client.ClosedWithin(Millis(3000));
            sender.join();
        });
    }
    for (auto& t : attackers) t.join();
    const std::size_t rssAfter = server.RssKiB();
    std::printf("RSS after the trailer attack: %zu KiB (before %zu KiB)\n", rssAfter, rssBefore);
    for (const Result& result : results) {
        EXPECT_EQ(StatusOf(result.reply), 413) << result.reply.substr(0, 200);
        EXPECT_LT(result.sent, kMost) << "the server read the whole trailer";
        EXPECT_TRUE(result.closed);
    }
    EXPECT_LT(rssAfter, rssBefore + 32 * 1024);
    EXPECT_EQ(StatusOf(Exchange(server.port(), BoardRequest())), 200);
}

// A single trailer field over 64 KiB once made a worker fail without a reply
// and hold the socket until the idle close.
TEST(Attack, aHugeTrailerFieldIsAnswered413AndTheSocketLetGo) {
    ServerProcess server;
    ASSERT_TRUE(server.up());
    RawClient client(server.port());
    client.Send(std::string(kChunkedHead) + "X-Big: " + std::string(70 * 1024, 'b') + "\r\n\r\n");
    EXPECT_EQ(StatusOf(client.ReadResponse(Millis(3000))), 413);
    EXPECT_TRUE(client.ClosedWithin(Millis(3000)));
    EXPECT_EQ(StatusOf(Exchange(server.port(), BoardRequest())), 200);
}

// A coding other than chunked was read as an empty body, and what followed
// was served as a second request: behind a proxy that reads it otherwise,
// a smuggled request.
TEST(Attack, transferCodingsOtherThanChunkedAreRefusedNotSmuggled) {
    ServerProcess server;
    ASSERT_TRUE(server.up());
    const std::string smuggled = "GET /Others/Icons/IconTramolo.png HTTP/1.1\r\nHost: x\r\n\r\n";
    for (const char* codings : {"Transfer-Encoding: gzip\r\n", "Transfer-Encoding: identity\r\n",
                                "Transfer-Encoding: gzip, chunked\r\n",
                                "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n",
                                "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n"}) {
        RawClient client(server.port());
        client.Send(std::string("POST /GetScoreVL.php HTTP/1.1\r\nHost: x\r\n") + codings +
                    "\r\n0\r\n\r\n" + smuggled);
        const std::string answer = client.ReadFor(Millis(3000));
        EXPECT_EQ(CountOf(answer, "HTTP/1.1 "), 1u) << codings << answer.substr(0, 300);
        const int status = StatusOf(answer);
        EXPECT_TRUE(status == 400 || status == 501) << codings << answer.substr(0, 300);
        EXPECT_EQ(answer.find("image/png"), std::string::npos) << codings;
        EXPECT_TRUE(client.ClosedWithin(Millis(500))) << codings;
    }
}

TEST(Attack, malformedRequestsAreAnswered400) {
    ServerProcess server;
    ASSERT_TRUE(server.up());
    for (const std::string& bytes : std::vector<std::string>{
             "GARBAGE\r\n\r\n",
             "GET / HTTP/1.1\r\nNo colon here\r\n\r\n",
             "POST /PostScoreVL.php HTTP/1.1\r\nContent-Length: zz\r\n\r\n",
             "POST /PostScoreVL.php HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab",
             "POST /GetScoreVL.php HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
             "GET /\x01 HTTP/1.1\r\n\r\n",
             "GET / HTTP/1.1\r\nHost: x\x7f\r\n\r\n",
         }) {
        RawClient client(server.port());
        client.Send(bytes);
        const std::string reply = client.ReadResponse(Millis(2000));
        EXPECT_EQ(StatusOf(reply), 400) << bytes;
        EXPECT_NE(BodyOf(reply).rfind("Error:", 0), std::string::npos) << bytes;
        EXPECT_TRUE(client.ClosedWithin(Millis(2000))) << bytes;
    }
}

// A client that asks before sending its body was left waiting (curl waits
// a second, then sends anyway).
TEST(Attack, expectContinueIsAnsweredAtOnce) {
    ServerProcess server;
    ASSERT_TRUE(server.up());
    const std::string body = "table=useVelmora&limit=30";
    RawClient client(server.port());
    client.Send(
        "POST /GetScoreVL.php HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n");
    EXPECT_EQ(StatusOf(client.ReadResponse(Millis(900))), 100);
    client.Send(body);
    const std::string reply = client.ReadResponse(Millis(2000));
    EXPECT_EQ(StatusOf(reply), 200);
    EXPECT_EQ(BodyOf(reply), "null");
}

// Readers that follow Unicode break lines at NEL and the line and paragraph
// separators: in a board reply those would split a row.
TEST(Attack, unicodeLineBreaksNeverReachABoardRow) {
    ServerProcess server;
    ASSERT_TRUE(server.up());
    const std::string name =
        "A\xC2\x85"
        "B\xE2\x80\xA8"
        "C\xE2\x80\xA9"
        "D\xC2\x9F"
        "E";
    ASSERT_EQ(
        BodyOf(Exchange(server.port(), Post("PostScoreVL.php", UploadBody("u1", name, 5, 0)))),
        "Done");
    EXPECT_EQ(BodyOf(Exchange(server.port(), BoardRequest())), "A B C D E;Null;5");
}

std::string MultiplayerBoard(std::uint16_t port) {
    return BodyOf(Exchange(port, Post("GetDataMultiplayerVL.php", "table=useVelmora")));
}

// A client that lost a reply and sends its upload again must not have its
// races added twice: with an upload id it is answered "Done" once more and
// counted once; without one it behaves as before.
TEST(Attack, aRetriedUploadWithAnIdCountsOnce) {
    ServerProcess server;
    ASSERT_TRUE(server.up());
    const std::string id = "5f0c1e2d3a4b59687766554433221100";
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(BodyOf(Exchange(server.port(),
                                  Post("PostScoreVL.php", UploadBody("u1", "Ann", 10, 1, id)))),
                  "Done");
    }
    EXPECT_EQ(MultiplayerBoard(server.port()), "Ann;Null;1");
    // Copies sent at once, as a client that retries early might.
    std::vector<std::thread> copies;
    std::atomic<int> done{0};
    for (int i = 0; i < 4; ++i) {
        copies.emplace_back([&] {
            done += BodyOf(Exchange(server.port(),
                                    Post("PostScoreVL.php", UploadBody("u2", "Bob", 10, 3, id)))) ==
                    "Done";
        });
    }
    for (auto& t : copies) t.join();
    EXPECT_EQ(done, 4);
    EXPECT_EQ(MultiplayerBoard(server.port()), "Bob;Null;3\nAnn;Null;1");
    // Without an id, every upload is applied, as always.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(BodyOf(Exchange(server.port(),
                                  Post("PostScoreVL.php", UploadBody("u3", "Cid", 10, 2)))),
                  "Done");
    }
    EXPECT_EQ(MultiplayerBoard(server.port()), "Cid;Null;4\nBob;Null;3\nAnn;Null;1");
    for (const std::string& bad : std::vector<std::string>{"short", "has space in it",
                                                           "semi;colon;id", std::string(65, 'a')}) {
        const std::string reply =
            Exchange(server.port(), Post("PostScoreVL.php", UploadBody("u4", "Dee", 1, 1, bad)));
        EXPECT_EQ(StatusOf(reply), 400) << bad;
    }
}

std::set<std::string> StoredPlayers(const std::string& path) {
    std::set<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT id_user FROM scores", -1, &statement, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows.insert(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// SIGTERM under load: every upload the server committed must have been
// answered, or a client that retries counts its races twice.
TEST(Attack, aGracefulStopAnswersEveryUploadItCommits) {
    // Enough writers on enough threads that stopping lands in the middle
    // of commits, reconnects and replies, round after round.
    constexpr int kRounds = 6;
    constexpr int kWriters = 200;
    std::size_t answered = 0, lost = 0;
    for (int round = 0; round < kRounds; ++round) {
        ServerProcess::Options options;
        options.threads = 4;
        ServerProcess server(options);
        ASSERT_TRUE(server.up());
        std::mutex mutex;
        std::set<std::string> done;
        std::atomic<bool> stopped{false};
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            writers.emplace_back([&, w] {
                RawClient client(server.port());
                for (int i = 0;; ++i) {
                    const std::string id = "w" + std::to_string(w) + "-" + std::to_string(i);
                    std::string reply;
                    if (client.Send(Post("PostScoreVL.php", UploadBody(id, "N", i, 1))))
                        reply = client.ReadResponse(Millis(5000));
                    if (BodyOf(reply) == "Done") {
                        std::lock_guard lock(mutex);
                        done.insert(id);
                        continue;
                    }
                    if (stopped) return;
                    client = RawClient(server.port());
                    if (!client.connected()) return;
                }
            });
        }
        // Stop once uploads are flowing, however slow the machine is today,
        // and then a little later, in the middle of them.
        EXPECT_TRUE(WaitFor([&] {
            std::lock_guard lock(mutex);
            return done.size() >= 50;
        }));
        std::this_thread::sleep_for(Millis(300));
        stopped = true;
        EXPECT_EQ(server.Terminate(Millis(15000)), 0);
        for (auto& t : writers) t.join();
        for (const std::string& id : StoredPlayers(server.Database().string())) {
            if (done.count(id)) {
                ++answered;
            } else {
                ++lost;
                ADD_FAILURE() << "round " << round << ": " << id << " committed, never answered";
            }
        }
    }
    EXPECT_EQ(lost, 0u);
    EXPECT_GT(answered, 100u);
}

// More connections than descriptors: HTTP keep-alives and room sockets from
// many addresses, each under its per-address cap. Accepting must neither
// spin nor stop: a new client is served or told 503.
TEST(Attack, runningOutOfDescriptorsLeavesTheServerAnswering) {
    ServerProcess::Options options;
    options.softFiles = 256;
    options.hardFiles = 512;
    ServerProcess server(options);
    ASSERT_TRUE(server.up());
    std::vector<RawClient> flood;
    for (int a = 0; a < 4; ++a) {
        for (int i = 0; i < 50; ++i) {
            RawClient client(server.port(), "127.0.1." + std::to_string(a + 1));
            client.Send(
                "GET /rooms HTTP/1.1\r\nHost: x\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
                "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n");
            flood.push_back(std::move(client));
        }
    }
    for (int a = 0; a < 8; ++a) {
        for (int i = 0; i < 80; ++i) {
            RawClient client(server.port(), "127.0.2." + std::to_string(a + 1));
            client.Send(BoardRequest());
            flood.push_back(std::move(client));
        }
    }
    // Let the flood settle (every connection accepted, shed or refused)
    // before watching the server's CPU: a loaded machine takes longer.
    std::size_t open = 0;
    int stillFor = 0;
    WaitFor(
        [&] {
            const std::size_t now = server.OpenDescriptors();
            stillFor = now == open ? stillFor + 1 : 0;
            open = now;
            return stillFor >= 30;  // unchanged for 300 ms
        },
        std::chrono::seconds(15));
    const double cpu = server.CpuSeconds();
    std::this_thread::sleep_for(Millis(1000));
    const double spent = server.CpuSeconds() - cpu;
    const auto started = std::chrono::steady_clock::now();
    const std::string reply = [&] {
        RawClient client(server.port(), "127.0.3.1");
        client.Send(BoardRequest());
        return client.ReadResponse(Millis(3000));
    }();
    const auto waited = std::chrono::steady_clock::now() - started;
    std::printf(
        "RSS after the descriptor attack: %zu KiB, %zu descriptors open, %.2f s CPU in 1 s\n",
        server.RssKiB(), server.OpenDescriptors(), spent);
    EXPECT_LT(spent, 0.5) << "accept spins";
    const int status = StatusOf(reply);
    EXPECT_TRUE(status == 200 || status == 503)
        << "no answer in " << std::chrono::duration<double>(waited).count();
    EXPECT_LE(server.OpenDescriptors(), 512u);
}

}  // namespace
}  // namespace velmora::server::testing
