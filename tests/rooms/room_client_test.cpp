// The game's room client against a real relay on 127.0.0.1: every event and
// call arrives on the main thread through MainThreadQueue, as between frames.
#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>  // before Asio under C++20 (Boost 1.74)
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/platform/key_value_store.h"
#include "engine/services/web_socket_room_client.h"
#include "protocol/rooms/room_codec.h"
#include "tests/rooms/relay_harness.h"

namespace velmora::tests {
namespace {

using namespace std::chrono_literals;
using engine::RoomCallTarget;
using engine::WebSocketRoomClient;

// Records what the game would see, in order.
struct Recorder : engine::RoomClientListener {
    // One short text per callback, so a test can compare a whole sequence or the order of two
    // events.
    std::vector<std::string> events;
    std::vector<engine::RoomRemoteCall> calls;
    std::vector<engine::RoomNetworkObject> created;
    std::string lastReason;
    void OnConnected() override { events.push_back("connected"); }
    void OnConnectFailed(const std::string& reason) override {
        events.push_back("connect failed");
        lastReason = reason;
    }
    void OnCreatedRoom() override { events.push_back("created"); }
    void OnJoinedRoom() override { events.push_back("joined"); }
    void OnJoinFailed(engine::RoomJoinKind kind, const std::string& reason) override {
        // The kind goes in as its number: a failed JoinRoom reads "join failed 1" and a failed
        // JoinRandomRoom "join failed 2".
        events.push_back("join failed " + std::to_string(static_cast<int>(kind)));
        lastReason = reason;
    }
    void OnOtherJoined(const engine::RoomPlayer& p) override {
        events.push_back("other joined " + p.name);
    }
    void OnOtherLeft(const engine::RoomPlayer& p) override {
        events.push_back("other left " + p.name);
    }
    void OnMasterChanged(const engine::RoomPlayer& p) override {
        events.push_back("master " + p.name);
    }
    void OnLeftRoom() override { events.push_back("left"); }
    void OnConnectionLost(const std::string& reason) override {
        events.push_back("lost");
        lastReason = reason;
    }
    void OnRemoteCall(const engine::RoomRemoteCall& call) override {
        events.push_back("call " + call.method);
        calls.push_back(call);
    }
    void OnNetworkCreate(const engine::RoomNetworkObject& object) override {
        events.push_back("create " + object.templateName);
        created.push_back(object);
    }
    // Looks through everything since the Recorder was made. Nothing is cleared, so a second event
    // with the same text cannot be waited for this way.
    bool Saw(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

// Drains the main-thread queue, as the app loop does between frames.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5000ms) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // The listener's callbacks run inside this call, on the test's own thread, so the Recorder
        // needs no lock.
        engine::MainThreadQueue::Drain();
        if (done()) return true;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

// One local region and short intervals, so that room lists, pings and stream values come well
// within PumpUntil's timeout. Fifty sends a second means one stream tick every 20 ms.
engine::RoomClientSettings SettingsFor(std::uint16_t port) {
    engine::RoomClientSettings settings;
    settings.regions = {{"local", "127.0.0.1", port, "/rooms", -1}};
    settings.roomListInterval = 100ms;
    settings.pingInterval = 100ms;
    settings.sendRatePerSecond = 50;
    return settings;
}

// A client together with the Recorder that listens to it. The given settings are used only if
// their first region has the given port; otherwise, as with the default argument, they are
// replaced by SettingsFor(port).
struct Player {
    Player(std::uint16_t port, const std::string& name, engine::RoomClientSettings settings = {})
        : client(settings.regions.empty() || settings.regions[0].port != port ? SettingsFor(port)
                                                                              : settings) {
        client.SetListener(&seen);
        client.SetPlayerName(name);
    }
    bool Connect() {
        // A true result from the client's Connect only means that the attempt has begun. Success
        // or refusal arrives later through the queue, so the wait is needed.
        return client.Connect("v1.0") && PumpUntil([this] { return client.IsConnected(); });
    }
    // Declared before the client and so destroyed after it: the client holds this object's address
    // for as long as it lives.
    Recorder seen;
    WebSocketRoomClient client;
};

class RoomClientTest : public ::testing::Test {
  protected:
    // The queue is shared by the whole process. Work left by an earlier test could otherwise run
    // against clients that are already gone.
    void SetUp() override { engine::MainThreadQueue::Clear(); }
    void TearDown() override { engine::MainThreadQueue::Clear(); }

    // Host creates, guest joins by name: both in one room.
    void Meet(Player& host, Player& guest, const std::string& room) {
        // A failed assertion here leaves only Meet, not the test that called it.
        ASSERT_TRUE(host.Connect());
        ASSERT_TRUE(guest.Connect());
        ASSERT_TRUE(host.client.CreateRoom(room, 2));
        ASSERT_TRUE(PumpUntil([&] { return host.client.InRoom(); }));
        ASSERT_TRUE(guest.client.JoinRoom(host.client.RoomName()));
        // Each side learns of the join by its own message, so both views are awaited before the
        // test goes on.
        ASSERT_TRUE(
            PumpUntil([&] { return guest.client.InRoom() && host.client.PlayerCount() == 2; }));
    }

    // Each test gets a fresh relay, so rooms do not carry over. Players local to a test body are
    // destroyed before it.
    RelayHarness relay_;
};

// Connects twice with the same store: first by measuring both regions, then with the best one
// already saved. The unreachable region must keep its -1 and must not stop the connection.
TEST_F(RoomClientTest, connectsMeasuresRegionsAndCachesTheBest) {
    // The process id keeps test runs going on at the same time out of each other's file, and the
    // removal below clears one left by an earlier process with the same id.
    const auto path = std::filesystem::temp_directory_path() /
                      ("rooms-cache-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    auto opened = engine::KeyValueStore::Open(path.string());
    ASSERT_TRUE(opened.store) << opened.error;
    auto settings = SettingsFor(relay_.Port());
    // A second region nobody listens on: measured as unreachable, never chosen.
    settings.regions.push_back({"far", "127.0.0.1", 1, "/rooms", -1});
    settings.regionCache = opened.store.get();
    Player ann(relay_.Port(), "Ann", settings);

    ASSERT_TRUE(ann.Connect());
    EXPECT_FALSE(ann.client.Connect("v1.0"));  // already connected
    EXPECT_TRUE(ann.client.InLobby());
    EXPECT_EQ(ann.client.CurrentRegion(), "local");
    const auto regions = ann.client.Regions();
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_GE(regions[0].roundTripMs, 0);
    EXPECT_EQ(regions[1].roundTripMs, -1);
    EXPECT_EQ(opened.store->GetString("RoomBestRegion"), "local");
    EXPECT_TRUE(PumpUntil([&] { return ann.client.RoundTripMs() >= 0; }));

    ann.client.Disconnect();
    EXPECT_FALSE(ann.client.IsConnected());
    ASSERT_TRUE(ann.Connect());  // from the cached entry this time
    EXPECT_EQ(ann.client.CurrentRegion(), "local");
    // The exact list also shows that a wanted Disconnect is not reported as a lost connection.
    EXPECT_EQ(ann.seen.events, (std::vector<std::string>{"connected", "connected"}));
    // The store is closed before its file is deleted, since some platforms refuse to remove an
    // open file.
    opened.store.reset();
    std::filesystem::remove(path);
}

// Both refusals come as an event after Connect has returned true: once from a relay that answers
// but expects another version, once from a port where nothing answers.
TEST_F(RoomClientTest, refusesAnotherVersionAndUnreachableServers) {
    Player old(relay_.Port(), "Old");
    ASSERT_TRUE(old.client.Connect("v0.9"));
    ASSERT_TRUE(PumpUntil([&] { return old.seen.Saw("connect failed"); }));
    EXPECT_NE(old.seen.lastReason.find("version mismatch"), std::string::npos)
        << old.seen.lastReason;
    EXPECT_FALSE(old.client.IsConnected());

    auto nowhere = SettingsFor(relay_.Port());
    nowhere.regions[0].port = 1;
    // The port is passed as 1 here too, so that it matches the first region and the constructor
    // keeps these settings.
    Player lost(1, "Lost", nowhere);
    ASSERT_TRUE(lost.client.Connect("v1.0"));
    ASSERT_TRUE(PumpUntil([&] { return lost.seen.Saw("connect failed"); }));
    EXPECT_FALSE(lost.client.IsConnected());
}

// The building blocks of the start-of-race handshake, in the order the game uses them.
TEST_F(RoomClientTest, handshakeBuildingBlocksWorkBetweenTwoClients) {
    Player ann(relay_.Port(), "Ann"), bob(relay_.Port(), "Bob");
    ASSERT_TRUE(ann.Connect());
    ASSERT_TRUE(bob.Connect());

    // No room exists yet, so the request is sent but the random join has to fail.
    ASSERT_TRUE(bob.client.JoinRandomRoom());
    ASSERT_TRUE(PumpUntil([&] { return bob.seen.Saw("join failed 2"); }));
    ASSERT_TRUE(ann.client.CreateRoom("", 2));
    EXPECT_FALSE(ann.client.CreateRoom("Other", 2));  // one request at a time
    ASSERT_TRUE(PumpUntil([&] { return ann.client.InRoom(); }));
    // Creating a room reports "created" and then "joined", in that order. The second CreateRoom,
    // refused on the spot, leaves no event behind.
    EXPECT_EQ(ann.seen.events, (std::vector<std::string>{"connected", "created", "joined"}));
    EXPECT_TRUE(ann.client.IsMasterClient());
    EXPECT_EQ(ann.client.MaxPlayers(), 2);
    const std::string room = ann.client.RoomName();

    // The list is refreshed at an interval, so Bob may see it empty for a while. The test waits
    // until the entry has the right name and counts.
    ASSERT_TRUE(PumpUntil([&] {
        const auto list = bob.client.RoomList();
        return list.size() == 1 && list[0].name == room && list[0].playerCount == 1 &&
               list[0].maxPlayers == 2;
    }));
    ASSERT_TRUE(bob.client.JoinRoom(room));
    ASSERT_TRUE(PumpUntil([&] { return bob.client.InRoom() && ann.seen.Saw("other joined Bob"); }));
    EXPECT_FALSE(bob.client.IsMasterClient());
    ASSERT_EQ(bob.client.Players().size(), 2u);
    // The list has Ann first and Bob second on Bob's side as well, so the indices below do not
    // depend on who is asking.
    EXPECT_EQ(bob.client.Players()[0].name, "Ann");
    EXPECT_TRUE(bob.client.Players()[0].isMaster);
    EXPECT_TRUE(bob.client.Players()[1].isLocal);

    // Room membership exchange, with the sender known to the receiver.
    ASSERT_TRUE(bob.client.Call("AskJoinRoom", RoomCallTarget::masterClient, std::string("Bob")));
    ASSERT_TRUE(PumpUntil([&] { return ann.seen.Saw("call AskJoinRoom"); }));
    // A reference into Ann's vector, good only until she records another call; it is used up
    // before the next pump that could bring one.
    const auto& ask = ann.seen.calls.back();
    EXPECT_EQ(std::get<std::string>(ask.argument), "Bob");
    EXPECT_EQ(ask.sender.name, "Bob");
    EXPECT_FALSE(ask.sender.isMaster);
    EXPECT_EQ(ask.viewId, 1);
    // The zero in the middle shows that the bytes travel by length and are not cut off like a C
    // string.
    const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0x00, 0xFF, 0xD9};
    ASSERT_TRUE(ann.client.Call("SendSyncAvatar", RoomCallTarget::others, jpeg));
    ASSERT_TRUE(PumpUntil([&] { return bob.seen.Saw("call SendSyncAvatar"); }));
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(bob.seen.calls.back().argument), jpeg);
    EXPECT_TRUE(bob.seen.calls.back().sender.isMaster);
    // Larger than the service takes: refused here instead of costing the connection.
    EXPECT_FALSE(ann.client.Call("SendSyncAvatar", RoomCallTarget::others,
                                 std::vector<std::uint8_t>(70 * 1024)));

    // Step 1: the host closes the room, creates its stream object and calls.
    ann.client.SetRoomOpen(false);
    const int hostObject = ann.client.CreateNetworkObject("PreSyncServer");
    ASSERT_GT(hostObject, 0);
    // Counts the writer's ticks. Odd ticks send nothing and even ones send the count, so the
    // stream carries 2, 4, 6 and so on.
    int frame = 0;
    ann.client.SetStreamWriter(hostObject, [&]() -> std::optional<std::vector<std::uint8_t>> {
        if (++frame % 2) return std::nullopt;  // nothing new this tick: nothing sent
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(frame)};
    });
    ASSERT_TRUE(ann.client.Call("SendSyncServer", RoomCallTarget::others));
    // Step 2: the guest finds the replica announced before the call.
    ASSERT_TRUE(PumpUntil([&] { return bob.seen.Saw("call SendSyncServer"); }));
    const auto createdAt =
        std::find(bob.seen.events.begin(), bob.seen.events.end(), "create PreSyncServer");
    const auto calledAt =
        std::find(bob.seen.events.begin(), bob.seen.events.end(), "call SendSyncServer");
    ASSERT_NE(createdAt, bob.seen.events.end());
    // The object must be announced before the call, because the guest attaches its reader to the
    // replica when the call arrives.
    EXPECT_LT(createdAt, calledAt);
    // Copied, so that objects announced later cannot invalidate it.
    const auto replica = bob.seen.created.back();
    EXPECT_EQ(replica.ownerActor, ann.client.LocalActor());
    std::vector<int> received;
    // A stream is found by its owner's actor together with the object id, not by the id alone.
    bob.client.SetStreamReader(replica.ownerActor, replica.objectId,
                               [&](const std::vector<std::uint8_t>& value) {
                                   ASSERT_EQ(value.size(), 1u);
                                   received.push_back(value[0]);
                               });
    ASSERT_TRUE(PumpUntil([&] { return received.size() >= 3; }));
    // The reader may join partway, for example at 6, so only the steps are checked. 6, 8, 10
    // passes; a lost value would give a step of 4 and a repeated one a step of 0.
    for (std::size_t i = 1; i < received.size(); ++i) EXPECT_EQ(received[i], received[i - 1] + 2);
    // Step 3: everybody, the host included, starts.
    ASSERT_TRUE(bob.client.Call("SendSyncClient", RoomCallTarget::masterClient));
    ASSERT_TRUE(PumpUntil([&] { return ann.seen.Saw("call SendSyncClient"); }));
    // The target "all" includes the sender, so Ann waits for her own call as well; "others" would
    // leave her out.
    ASSERT_TRUE(ann.client.Call("SendStartGame", RoomCallTarget::all));
    ASSERT_TRUE(PumpUntil(
        [&] { return ann.seen.Saw("call SendStartGame") && bob.seen.Saw("call SendStartGame"); }));

    // A closed room is no longer listed or joinable.
    Player cid(relay_.Port(), "Cid");
    ASSERT_TRUE(cid.Connect());
    // The request itself is accepted; the refusal comes back as an event with its reason.
    ASSERT_TRUE(cid.client.JoinRoom(room));
    ASSERT_TRUE(PumpUntil([&] { return cid.seen.Saw("join failed 1"); }));
    EXPECT_EQ(cid.seen.lastReason, "the room is closed to joiners");
    EXPECT_TRUE(cid.client.RoomList().empty());
}

// Covers two ways out of a room: leaving by request, where the client stays connected and returns
// to the lobby, and vanishing when the client object is destroyed.
TEST_F(RoomClientTest, leavingHandsTheMasterOverAndDroppingIsSeen) {
    Player ann(relay_.Port(), "Ann"), bob(relay_.Port(), "Bob");
    Meet(ann, bob, "Race");
    ASSERT_TRUE(ann.client.LeaveRoom());
    EXPECT_FALSE(ann.client.Call("Late", RoomCallTarget::all));  // leaving: nothing more is sent
    ASSERT_TRUE(PumpUntil([&] { return ann.seen.Saw("left") && bob.seen.Saw("master Bob"); }));
    EXPECT_FALSE(ann.client.InRoom());
    EXPECT_TRUE(ann.client.InLobby());
    // Checked without pumping again, so the departure has to be reported no later than the change
    // of master.
    EXPECT_TRUE(bob.seen.Saw("other left Ann"));
    EXPECT_TRUE(bob.client.IsMasterClient());
    EXPECT_EQ(bob.client.PlayerCount(), 1);

    // Held by pointer so that the whole client can be destroyed in the middle of the test.
    auto cid = std::make_unique<Player>(relay_.Port(), "Cid");
    ASSERT_TRUE(cid->Connect());
    // The room outlives its creator. It holds two and Bob is alone in it, so there is a place for
    // Cid.
    ASSERT_TRUE(cid->client.JoinRoom("Race"));
    ASSERT_TRUE(PumpUntil([&] { return bob.seen.Saw("other joined Cid"); }));
    cid.reset();  // the game quits mid-room
    ASSERT_TRUE(PumpUntil([&] { return bob.seen.Saw("other left Cid"); }));
    EXPECT_TRUE(bob.client.IsMasterClient());
}

// Does without the fixture because the relay has to be destroyed while its clients live on. The
// queue is therefore cleared by hand at both ends.
TEST(RoomClientLoss, losingTheServerIsReportedAsConnectionLost) {
    engine::MainThreadQueue::Clear();
    auto relay = std::make_unique<RelayHarness>();
    Player ann(relay->Port(), "Ann"), bob(relay->Port(), "Bob");
    ASSERT_TRUE(ann.Connect());
    ASSERT_TRUE(ann.client.CreateRoom("Race", 2));
    ASSERT_TRUE(PumpUntil([&] { return ann.client.InRoom(); }));
    // The harness shuts the relay down and leaves a moment for the close frames, which is how the
    // reason checked below gets to the client.
    relay.reset();
    ASSERT_TRUE(PumpUntil([&] { return ann.seen.Saw("lost"); }));
    EXPECT_FALSE(ann.client.InRoom());
    EXPECT_FALSE(ann.client.IsConnected());
    EXPECT_EQ(ann.seen.lastReason, "server shutting down");
    EXPECT_FALSE(ann.client.Call("SendStartGame", RoomCallTarget::all));
    engine::MainThreadQueue::Clear();
}

// A server that welcomes the client and then never answers again, as when
// the network vanishes without closing anything.
TEST(RoomClientLoss, aServerThatFallsSilentIsGivenUpOn) {
    engine::MainThreadQueue::Clear();
    namespace websocket = boost::beast::websocket;
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    // Serves a single connection. The jthread joins when it is destroyed, after Ann, who is
    // declared later; her closed connection ends the read loop and lets the join finish.
    std::jthread silent([&] {
        websocket::stream<boost::beast::tcp_stream> ws(acceptor.accept());
        ws.accept();
        boost::beast::flat_buffer buffer;
        ws.read(buffer);  // the Hello
        ws.binary(true);
        ws.write(boost::asio::buffer(
            protocol::rooms::Encode(protocol::rooms::RelayMessage{protocol::rooms::Welcome{9}})));
        boost::system::error_code error;
        while (!error) {
            ws.read(buffer, error);  // pings, never answered
            buffer.consume(buffer.size());
        }
    });
    auto settings = SettingsFor(acceptor.local_endpoint().port());
    // Longer than several 100 ms pings, so the client has asked more than once before giving up,
    // yet far below the 5 s PumpUntil waits.
    settings.replyTimeout = 400ms;
    Player ann(acceptor.local_endpoint().port(), "Ann", settings);
    ASSERT_TRUE(ann.Connect());
    EXPECT_EQ(ann.client.LocalActor(), 9);
    ASSERT_TRUE(PumpUntil([&] { return ann.seen.Saw("lost"); }));
    EXPECT_EQ(ann.seen.lastReason, "no reply from the server");
    EXPECT_FALSE(ann.client.IsConnected());
    engine::MainThreadQueue::Clear();
}

// Many players pairing up at once: every call stays inside its own room.
TEST_F(RoomClientTest, manyClientsPairUpAndCallsStayInTheirRooms) {
    constexpr int kRooms = 6;
    // Held by pointer because each client keeps the address of its Player's Recorder, which must
    // not move when the vector grows.
    std::vector<std::unique_ptr<Player>> hosts, guests;
    for (int i = 0; i < kRooms; ++i) {
        hosts.push_back(std::make_unique<Player>(relay_.Port(), "Host" + std::to_string(i)));
        guests.push_back(std::make_unique<Player>(relay_.Port(), "Guest" + std::to_string(i)));
        ASSERT_TRUE(hosts.back()->Connect());
        ASSERT_TRUE(guests.back()->Connect());
        ASSERT_TRUE(hosts.back()->client.CreateRoom("", 2));
    }
    ASSERT_TRUE(PumpUntil([&] {
        return std::all_of(hosts.begin(), hosts.end(), [](auto& h) { return h->client.InRoom(); });
    }));
    // Every host is in its room by now, so six places are open for six guests. All requests go out
    // before the next pump, so the joins compete with each other.
    for (auto& guest : guests) ASSERT_TRUE(guest->client.JoinRandomRoom());
    ASSERT_TRUE(PumpUntil([&] {
        return std::all_of(guests.begin(), guests.end(), [](auto& g) {
            // A failed join also ends the wait, so the assertion below reports it at once instead
            // of after the timeout.
            return g->client.InRoom() || g->seen.Saw("join failed 2");
        });
    }));
    for (auto& guest : guests) ASSERT_TRUE(guest->client.InRoom()) << "every room had a free place";
    // A host calls only after it has counted its guest, since the call is meant for the others in
    // the room at that time.
    ASSERT_TRUE(PumpUntil([&] {
        return std::all_of(hosts.begin(), hosts.end(),
                           [](auto& h) { return h->client.PlayerCount() == 2; });
    }));
    for (auto& host : hosts) {
        // The argument names the room it was sent in, so a guest can compare it with its own.
        host->client.Call("RoomIs", RoomCallTarget::others, host->client.RoomName());
    }
    ASSERT_TRUE(PumpUntil([&] {
        return std::all_of(guests.begin(), guests.end(),
                           [](auto& g) { return !g->seen.calls.empty(); });
    }));
    // The condition is never true, so this keeps draining for the full 100 ms. The false result is
    // expected and ignored.
    PumpUntil([] { return false; }, 100ms);  // anything misrouted would arrive by now
    for (auto& guest : guests) {
        // Exactly one call rules out both a repeated delivery and a call from another room.
        ASSERT_EQ(guest->seen.calls.size(), 1u);
        EXPECT_EQ(std::get<std::string>(guest->seen.calls[0].argument), guest->client.RoomName());
    }
}

}  // namespace
}  // namespace velmora::tests
