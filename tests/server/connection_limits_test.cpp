// The rules behind the attack tests, on an embedded server with small
// numbers: HTTP and room connections draw on one budget, idle connections
// make room for newcomers, upload ids are remembered within bounds.
#include <gtest/gtest.h>

#include <thread>

#include "server/connection_budget.h"
#include "server/embedded_server.h"
#include "server/recent_uploads.h"
#include "tests/server/server_fixture.h"
#include "tests/server/server_process.h"

namespace velmora::server::testing {
namespace {

constexpr char kUpgrade[] =
    "GET /rooms HTTP/1.1\r\nHost: x\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
    "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";

struct SmallServer {
    explicit SmallServer(std::size_t connections, int shedIdleMillis) {
        config.port = 0;
        config.threads = 2;
        config.dbUrl = db.url();
        config.limits.maxConnections = connections;
        config.limits.shedIdleMillis = shedIdleMillis;
        started = server.Start(config);
    }
    ~SmallServer() { server.Stop(); }
    TestDatabase db{Backend::sqlite};
    ServerConfig config;
    Server server;
    Status started = Ok();
};

// Waits (bounded) until `done` holds.
template <class Condition>
bool Eventually(Condition done, Millis most = Millis(3000)) {
    const auto deadline = std::chrono::steady_clock::now() + most;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(Millis(5));
    }
    return true;
}

TEST(ConnectionBudget, slotsAreCountedUntilGivenBack) {
    ConnectionBudget budget(2);
    auto a = budget.Take();
    auto b = budget.Take();
    EXPECT_TRUE(a && b);
    EXPECT_FALSE(budget.Take());
    EXPECT_TRUE(budget.Take(1));  // one beyond, while an idle one is being closed
    EXPECT_EQ(budget.InUse(), 2u);
    ConnectionSlot moved = std::move(a);
    EXPECT_EQ(budget.InUse(), 2u);
    moved.Reset();
    EXPECT_EQ(budget.InUse(), 1u);
    EXPECT_TRUE(budget.Take());
}

TEST(ConnectionLimits, theCapFitsTheDescriptorLimit) {
    SmallServer small(1'000'000'000, 60'000);
    ASSERT_TRUE(small.started) << small.started.error();
    EXPECT_LT(small.server.ConnectionCapacity(), 1'000'000'000u);
    EXPECT_GT(small.server.ConnectionCapacity(), 0u);
}

TEST(ConnectionLimits, httpAndRoomConnectionsShareOneBudget) {
    SmallServer small(4, 60'000);
    ASSERT_TRUE(small.started) << small.started.error();
    ASSERT_EQ(small.server.ConnectionCapacity(), 4u);
    const std::uint16_t port = small.server.Port();
    std::vector<RawClient> rooms;
    for (int i = 0; i < 3; ++i) {
        RawClient client(port);
        client.Send(kUpgrade);
        const std::string reply = client.ReadResponse(Millis(2000));
        if (StatusOf(reply) != 101) GTEST_SKIP() << "no room relay in this build: " << reply;
        rooms.push_back(std::move(client));
    }
    RawClient http(port);
    http.Send(BoardRequest());
    EXPECT_EQ(StatusOf(http.ReadResponse(Millis(2000))), 200);
    // Three room sockets and one keep-alive: the budget is spent.
    RawClient refused(port);
    refused.Send(BoardRequest());
    EXPECT_EQ(StatusOf(refused.ReadResponse(Millis(2000))), 503);
    // A room socket that closes gives its slot back.
    rooms.front().Close();
    RawClient admitted(port);
    ASSERT_TRUE(Eventually([&] {
        admitted = RawClient(port);
        admitted.Send(BoardRequest());
        return StatusOf(admitted.ReadResponse(Millis(2000))) == 200;
    }));
}

TEST(ConnectionLimits, anIdleConnectionMakesRoomForANewcomer) {
    SmallServer small(2, 100);
    ASSERT_TRUE(small.started) << small.started.error();
    const std::uint16_t port = small.server.Port();
    // Replies and the close come in milliseconds; the bound only ends a test
    // whose reply never comes, so it leaves room for a loaded machine.
    const Millis bound(15'000);
    RawClient first(port), second(port);
    // Well apart, so that which one is idle longer never depends on when the
    // server gets round to marking a reply written.
    for (RawClient* client : {&first, &second}) {
        client->Send(BoardRequest());
        ASSERT_EQ(StatusOf(client->ReadResponse(bound)), 200);
        std::this_thread::sleep_for(Millis(300));  // idle past shedIdleMillis
    }
    RawClient newcomer(port);
    newcomer.Send(BoardRequest());
    EXPECT_EQ(StatusOf(newcomer.ReadResponse(bound)), 200);
    // The one idle longest made room.
    EXPECT_TRUE(first.ClosedWithin(bound));
    second.Send(BoardRequest());
    EXPECT_EQ(StatusOf(second.ReadResponse(bound)), 200);
}

protocol::ScoreUpload Upload(const std::string& player, const std::string& id) {
    protocol::ScoreUpload upload;
    upload.table = "useVelmora";
    upload.idUser = player;
    upload.uploadId = id;
    return upload;
}

TEST(RecentUploads, answersRepeatsAndWaitersAsTheFirstCopyEnded) {
    RecentUploads recent(100, std::chrono::seconds(600));
    const auto key = RecentUploads::KeyOf(Upload("p1", "id-00000001"));
    EXPECT_NE(key, RecentUploads::KeyOf(Upload("p2", "id-00000001")));
    RecentUploads::Waiter none = [](RecentUploads::Outcome) {};
    std::vector<RecentUploads::Outcome> heard;
    RecentUploads::Waiter waiter = [&](RecentUploads::Outcome o) { heard.push_back(o); };
    ASSERT_EQ(recent.Begin(key, none), RecentUploads::Claim::fresh);
    EXPECT_EQ(recent.Begin(key, waiter), RecentUploads::Claim::waiting);
    recent.Settle(key, RecentUploads::Outcome::committed);
    EXPECT_EQ(heard, std::vector{RecentUploads::Outcome::committed});
    EXPECT_EQ(recent.Begin(key, none), RecentUploads::Claim::committed);
    // A failed first copy is forgotten: the retry is applied.
    const auto other = RecentUploads::KeyOf(Upload("p1", "id-00000002"));
    ASSERT_EQ(recent.Begin(other, none), RecentUploads::Claim::fresh);
    recent.Settle(other, RecentUploads::Outcome::failed);
    EXPECT_EQ(recent.Begin(other, none), RecentUploads::Claim::fresh);
}

TEST(RecentUploads, memoryIsBoundedInCountAndTime) {
    RecentUploads recent(4, std::chrono::seconds(600));
    RecentUploads::Waiter none = [](RecentUploads::Outcome) {};
    for (int i = 0; i < 10; ++i) {
        const auto key = RecentUploads::KeyOf(Upload("p", "upload-" + std::to_string(i)));
        ASSERT_EQ(recent.Begin(key, none), RecentUploads::Claim::fresh);
        recent.Settle(key, RecentUploads::Outcome::committed);
    }
    EXPECT_LE(recent.Size(), 4u);
    const auto newest = RecentUploads::KeyOf(Upload("p", "upload-9"));
    EXPECT_EQ(recent.Begin(newest, none), RecentUploads::Claim::committed);
    const auto oldest = RecentUploads::KeyOf(Upload("p", "upload-0"));
    EXPECT_EQ(recent.Begin(oldest, none), RecentUploads::Claim::fresh);

    RecentUploads brief(100, std::chrono::seconds(0));
    const auto key = RecentUploads::KeyOf(Upload("p", "upload-x"));
    ASSERT_EQ(brief.Begin(key, none), RecentUploads::Claim::fresh);
    brief.Settle(key, RecentUploads::Outcome::committed);
    EXPECT_EQ(brief.Begin(key, none), RecentUploads::Claim::fresh);
}

}  // namespace
}  // namespace velmora::server::testing
