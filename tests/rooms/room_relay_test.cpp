// The relay against raw protocol clients over real sockets on 127.0.0.1.
#include <gtest/gtest.h>

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <optional>
#include <string>

#include "tests/rooms/raw_room_client.h"
#include "tests/rooms/relay_harness.h"

namespace velmora::tests {
namespace {

namespace proto = protocol::rooms;
using namespace std::chrono_literals;

// The view id is fixed at 1, which the delivery check on viewId relies on. Leaving out the
// argument sends a default-constructed one.
proto::SendCall CallOf(proto::CallTarget target, std::string method,
                       proto::Argument argument = {}) {
    return {target, 1, std::move(method), std::move(argument)};
}

// Two players in one room, the first its creator.
struct Pair {
    // Members are initialised in the order they are declared, not the order written here. Both
    // clients must stay declared above the actor ids, because Hello is called on them to obtain
    // those ids.
    Pair(std::uint16_t port, const std::string& room)
        : host(port), guest(port), hostActor(host.Hello("Ann")), guestActor(guest.Hello("Bob")) {
        // The creator waits for Joined before the guest asks to join. The two use separate
        // connections, so without the wait the join could reach the relay before the room exists.
        host.Send(proto::CreateRoom{room, 2});
        EXPECT_TRUE(host.NextOf<proto::Joined>());
        guest.Send(proto::JoinRoom{room});
        EXPECT_TRUE(guest.NextOf<proto::Joined>());
        // Taking the arrival notice here keeps it from turning up later in tests that expect the
        // host to receive nothing. These are EXPECT checks because a constructor cannot use the
        // fatal ASSERT form, so a failed setup is recorded and the test body still runs.
        EXPECT_TRUE(host.NextOf<proto::PlayerJoined>());
    }
    RawRoomClient host;
    RawRoomClient guest;
    std::uint32_t hostActor;
    std::uint32_t guestActor;
};

// Three players follow one room from creation to removal: Ann creates it, Bob fills it, and Cid
// stays outside to observe the list and the refusal.
TEST(RoomRelay, createJoinListAndMasterHandOver) {
    RelayHarness harness;
    RawRoomClient ann(harness.Port()), bob(harness.Port()), cid(harness.Port());
    const auto annActor = ann.Hello("Ann");
    const auto bobActor = bob.Hello("Bob");
    // Cid's id is not needed, but the hello is: a client that sends another request first is
    // disconnected.
    cid.Hello("Cid");

    ann.Send(proto::CreateRoom{"", 2});  // unnamed: the relay names it
    auto created = ann.NextOf<proto::Joined>();
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->created);
    EXPECT_EQ(created->master, annActor);
    EXPECT_FALSE(created->roomName.empty());

    cid.Send(proto::ListRooms{});
    auto list = cid.NextOf<proto::RoomList>();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->rooms.size(), 1u);
    // One player is present out of a limit of two. The name comes from the creator's reply, since
    // the relay chose it.
    EXPECT_EQ(list->rooms[0], (proto::RoomSummary{created->roomName, 1, 2}));

    bob.Send(proto::JoinRoom{created->roomName});
    auto joined = bob.NextOf<proto::Joined>();
    ASSERT_TRUE(joined);
    EXPECT_FALSE(joined->created);
    EXPECT_EQ(joined->master, annActor);
    // Vector equality also checks the order: the creator comes first, then the player who joined.
    EXPECT_EQ(joined->players, (std::vector<proto::Player>{{annActor, "Ann"}, {bobActor, "Bob"}}));
    auto arrival = ann.NextOf<proto::PlayerJoined>();
    ASSERT_TRUE(arrival);
    EXPECT_EQ(arrival->player, (proto::Player{bobActor, "Bob"}));

    // Ann and Bob occupy both places of the two-player room, so a third join has to fail as full.
    cid.Send(proto::JoinRoom{created->roomName});
    auto full = cid.NextOf<proto::JoinFailed>();
    ASSERT_TRUE(full);
    EXPECT_EQ(full->failure, proto::JoinFailure::full);

    ann.Send(proto::LeaveRoom{});
    EXPECT_TRUE(ann.NextOf<proto::Left>());
    auto left = bob.NextOf<proto::PlayerLeft>();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->actor, annActor);
    EXPECT_EQ(left->master, bobActor);  // handed over to the one who stays
    // The room outlives its creator because Bob is still in it.
    EXPECT_EQ(harness.Relay().RoomCount(), 1u);

    bob.Send(proto::LeaveRoom{});
    // Bob's confirmation is awaited before Cid asks for the list. Requests on different
    // connections have no order between them, so an earlier list could still show the room.
    EXPECT_TRUE(bob.NextOf<proto::Left>());
    cid.Send(proto::ListRooms{});
    list = cid.NextOf<proto::RoomList>();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->rooms.empty());  // the last one out removes the room
}

TEST(RoomRelay, refusesRoomRequestsItCannotHonour) {
    RelayHarness harness;
    Pair pair(harness.Port(), "Race");
    RawRoomClient cid(harness.Port());
    cid.Hello("Cid");

    // A guest cannot close the room; the master can, and then it is unlisted.
    pair.guest.Send(proto::SetRoomOpen{false});
    // No reply to SetRoomOpen is awaited. The Left that follows on the same connection shows the
    // guest is still connected after asking. Leaving also frees a place, so the later join of
    // "Race" is refused for being closed and not for being full.
    pair.guest.Send(proto::LeaveRoom{});
    EXPECT_TRUE(pair.guest.NextOf<proto::Left>());
    EXPECT_TRUE(pair.host.NextOf<proto::PlayerLeft>());
    pair.host.Send(proto::SetRoomOpen{false});
    // Sync makes sure the relay has handled the host's request before Cid lists rooms on another
    // connection. Without it the list could still contain "Race".
    ASSERT_TRUE(pair.host.Sync());
    cid.Send(proto::ListRooms{});
    auto list = cid.NextOf<proto::RoomList>();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->rooms.empty());

    struct Case {
        proto::ClientMessage request;
        proto::JoinRequest kind;
        proto::JoinFailure failure;
    };
    // "Race" still exists, closed, with one of its two places taken. Its name is therefore still
    // reserved, joining it by name is refused as closed, and a random join finds no open room. Cid
    // stays outside any room after each refusal, so one client can run all the cases.
    const Case cases[] = {
        {proto::CreateRoom{"Race", 2}, proto::JoinRequest::create, proto::JoinFailure::nameTaken},
        {proto::JoinRoom{"Nowhere"}, proto::JoinRequest::join, proto::JoinFailure::notFound},
        {proto::JoinRoom{"Race"}, proto::JoinRequest::join, proto::JoinFailure::closed},
        {proto::JoinRandom{}, proto::JoinRequest::random, proto::JoinFailure::noneOpen},
    };
    for (const auto& c : cases) {
        cid.Send(c.request);
        auto failed = cid.NextOf<proto::JoinFailed>();
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->request, c.kind);
        EXPECT_EQ(failed->failure, c.failure);
    }
    // The host never left "Race", so its own state is reported before the lack of open rooms
    // matters.
    pair.host.Send(proto::JoinRandom{});
    auto busy = pair.host.NextOf<proto::JoinFailed>();
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->failure, proto::JoinFailure::alreadyInRoom);
}

TEST(RoomRelay, callsReachTheirTargetsStampedWithTheSender) {
    RelayHarness harness;
    Pair pair(harness.Port(), "Race");
    const proto::Argument name{proto::ArgumentKind::text, "Bob"};
    // The length of 6 keeps the zero in the middle. Without it the payload would stop after two
    // bytes and binary delivery would go untested.
    const proto::Argument jpeg{proto::ArgumentKind::bytes,
                               std::string("\xFF\xD8\x00\x01\xFF\xD9", 6)};

    pair.guest.Send(CallOf(proto::CallTarget::master, "AskJoinRoom", name));
    auto ask = pair.host.NextOf<proto::CallDelivery>();
    ASSERT_TRUE(ask);
    // The client does not put a sender in its SendCall. The id is added by the relay and must
    // match the one given at hello.
    EXPECT_EQ(ask->sender, pair.guestActor);
    EXPECT_EQ(ask->method, "AskJoinRoom");
    EXPECT_EQ(ask->argument, name);
    EXPECT_EQ(ask->viewId, 1u);

    pair.host.Send(CallOf(proto::CallTarget::others, "SendSyncAvatar", jpeg));
    auto avatar = pair.guest.NextOf<proto::CallDelivery>();
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->sender, pair.hostActor);
    EXPECT_EQ(avatar->argument, jpeg);

    // "Everybody" includes the sender; "master" from the master reaches itself.
    pair.host.Send(CallOf(proto::CallTarget::all, "SendStartGame"));
    // Both calls are sent before anything is read. The host should therefore receive
    // "SendStartGame" and then "Self", while the guest receives just the first.
    pair.host.Send(CallOf(proto::CallTarget::master, "Self"));
    for (auto* client : {&pair.host, &pair.guest}) {
        auto start = client->NextOf<proto::CallDelivery>();
        ASSERT_TRUE(start);
        EXPECT_EQ(start->method, "SendStartGame");
        EXPECT_EQ(start->sender, pair.hostActor);
    }
    auto self = pair.host.NextOf<proto::CallDelivery>();
    ASSERT_TRUE(self);
    EXPECT_EQ(self->method, "Self");
    EXPECT_FALSE(pair.guest.Next(200ms));  // others-only and master-only calls stayed put
}

TEST(RoomRelay, creationArrivesBeforeLaterCallsAndStreamsInOrder) {
    RelayHarness harness;
    Pair pair(harness.Port(), "Race");
    // The object is created first on the same connection as its streams. Streaming to an id the
    // sender did not create gets the connection closed.
    pair.host.Send(proto::CreateObject{7, "PreSyncServer"});
    pair.host.Send(CallOf(proto::CallTarget::others, "SendSyncServer"));
    // Twenty one-byte values, 0 to 19, number themselves. The explicit count of 1 makes the first
    // a string holding a zero byte, not an empty string.
    for (int i = 0; i < 20; ++i) pair.host.Send(proto::SendStream{7, std::string(1, char(i))});

    auto created = pair.guest.NextOf<proto::ObjectCreated>();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->owner, pair.hostActor);
    EXPECT_EQ(created->objectId, 7u);
    EXPECT_EQ(created->templateName, "PreSyncServer");
    auto call = pair.guest.NextOf<proto::CallDelivery>();
    ASSERT_TRUE(call);
    EXPECT_EQ(call->method, "SendSyncServer");
    // The value at position i must be the byte i, so a lost, repeated or swapped delivery fails at
    // the first place it shows.
    for (int i = 0; i < 20; ++i) {
        auto value = pair.guest.NextOf<proto::StreamDelivery>();
        ASSERT_TRUE(value);
        EXPECT_EQ(value->owner, pair.hostActor);
        EXPECT_EQ(value->value, std::string(1, char(i)));
    }
    EXPECT_FALSE(pair.host.Next(100ms));  // streams go to the others only
}

TEST(RoomRelay, aDroppedMasterIsReportedAndReplaced) {
    RelayHarness harness;
    // The host is held by pointer so that it can be destroyed in the middle of the test, while the
    // other two clients live on.
    auto host = std::make_unique<RawRoomClient>(harness.Port());
    RawRoomClient guest(harness.Port()), dan(harness.Port());
    const auto hostActor = host->Hello("Ann");
    const auto guestActor = guest.Hello("Bob");
    dan.Hello("Dan");
    host->Send(proto::CreateRoom{"Race", 2});
    ASSERT_TRUE(host->NextOf<proto::Joined>());
    guest.Send(proto::JoinRoom{"Race"});
    ASSERT_TRUE(guest.NextOf<proto::Joined>());

    host.reset();  // gone without a close frame, as when a phone loses its network
    auto left = guest.NextOf<proto::PlayerLeft>();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->actor, hostActor);
    EXPECT_EQ(left->master, guestActor);
    // The room's limit is 2, so Dan gets in only if the dropped host's place was really freed. The
    // roster is then the guest and Dan, with the guest as master.
    dan.Send(proto::JoinRoom{"Race"});
    auto joined = dan.NextOf<proto::Joined>();
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->master, guestActor);
    EXPECT_EQ(joined->players.size(), 2u);
}

// A hostile client is dropped with a reason; the room next door sees nothing.
TEST(RoomRelay, hostileClientsAreDisconnectedWithAReasonAndReachNoOtherRoom) {
    // The limits are small so that the cases can cross them quickly: a 5000-byte payload exceeds
    // 4096, and 200 calls sent back to back exceed a burst of 40. At 20 per second, the remaining
    // 160 would amount to eight seconds of traffic.
    server::rooms::RelayLimits limits;
    limits.maxMessageBytes = 4096;
    limits.messagesPerSecond = 20;
    limits.messageBurst = 40;
    RelayHarness harness(limits);
    // This pair joins before the hostile clients and stays connected throughout, so anything that
    // leaks between rooms would reach it.
    Pair victims(harness.Port(), "Quiet");

    struct Case {
        const char* name;
        // False where the hello itself is being tested, or where its absence is.
        bool hello;    // say hello first
        // Needed where the request must get past the room check, so that the close is due to the
        // object, the size or the rate.
        bool ownRoom;  // be in a room of its own first
        std::function<void(RawRoomClient&)> attack;
        std::string reason;  // expected in the close reason
        // These are standard WebSocket close codes: 1008 is a policy violation and 1009 a message
        // too big.
        int code;
    };
    // The oversized case captures this string by reference, so it must outlive the table.
    const std::string big(5000, 'x');
    const Case cases[] = {
        {"wrong version", false, false,
         [](RawRoomClient& c) {
             c.Send(proto::Hello{proto::kProtocolRevision, "v0.9", "Eve"});
         },
         "version mismatch", 1008},
        {"no hello", false, false, [](RawRoomClient& c) { c.Send(proto::ListRooms{}); },
         "hello expected", 1008},
        {"second hello", true, false,
         [](RawRoomClient& c) {
             c.Send(proto::Hello{proto::kProtocolRevision, "v1.0", "Eve"});
         },
         "hello sent twice", 1008},
        {"garbage", true, false, [](RawRoomClient& c) { c.SendBytes("\x09\x02"); }, "bad message",
         1008},
        {"text frame", true, false, [](RawRoomClient& c) { c.SendBytes("hi", false); },
         "text frames", 1008},
        {"call outside a room", true, false,
         [](RawRoomClient& c) { c.Send(CallOf(proto::CallTarget::all, "SendStartGame")); },
         "call outside a room", 1008},
        {"stream outside a room", true, false,
         [](RawRoomClient& c) {
             c.Send(proto::SendStream{1, "x"});
         },
         "stream outside a room", 1008},
        {"stream of another's object", true, true,
         [](RawRoomClient& c) {
             // Eve is in her own room but has sent no CreateObject, so id 1 is not hers to stream
             // to.
             c.Send(proto::SendStream{1, "x"});
         },
         "did not create", 1008},
        {"reused object id", true, true,
         [](RawRoomClient& c) {
             c.Send(proto::CreateObject{1, "PreSyncServer"});
             // The first creation is valid. It is the repeated id that ends the connection.
             c.Send(proto::CreateObject{1, "PreSyncServer"});
         },
         "reused", 1008},
        {"oversized frame", true, true,
         [&](RawRoomClient& c) {
             c.Send(CallOf(proto::CallTarget::all, "Big", {proto::ArgumentKind::bytes, big}));
         },
         "", 1009},
        {"flood", true, true,
         [](RawRoomClient& c) {
             for (int i = 0; i < 200; ++i) c.Send(CallOf(proto::CallTarget::all, "Flood"));
         },
         "too many messages", 1008},
    };
    int room = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawRoomClient eve(harness.Port());
        if (c.hello) eve.Hello("Eve");
        if (c.ownRoom) {
            // The counter gives names from Den1 to Den4. Unique names keep a case from failing
            // with a taken name if the previous room has not been removed yet.
            eve.Send(proto::CreateRoom{"Den" + std::to_string(++room), 2});
            ASSERT_TRUE(eve.NextOf<proto::Joined>());
        }
        c.attack(eve);
        auto closed = eve.WaitClosed();
        ASSERT_TRUE(closed);
        EXPECT_EQ(closed->code, c.code) << closed->reason;
        // An empty expected reason is found at position 0 in any text, so the oversized frame is
        // judged by its code alone.
        EXPECT_NE(closed->reason.find(c.reason), std::string::npos) << closed->reason;
    }
    EXPECT_FALSE(victims.host.Next(100ms));
    EXPECT_FALSE(victims.guest.Next(100ms));
    // The quiet room still works, and the hostile rooms are gone.
    victims.host.Send(CallOf(proto::CallTarget::others, "StillHere"));
    auto call = victims.guest.NextOf<proto::CallDelivery>();
    ASSERT_TRUE(call);
    EXPECT_EQ(call->method, "StillHere");
    EXPECT_EQ(harness.Relay().RoomCount(), 1u);
}

TEST(RoomRelay, boundsConnectionsPerAddressAndSilentClients) {
    server::rooms::RelayLimits limits;
    limits.connectionsPerAddress = 2;
    limits.idleTimeout = 600ms;
    limits.helloTimeout = 300ms;
    RelayHarness harness(limits);

    RawRoomClient first(harness.Port());
    first.Hello("Ann");  // welcomed, then silent
    // The clients are constructed from left to right, so the second takes the last of the two
    // slots and the third is the one refused. Close code 1013 asks a client to try again later.
    RawRoomClient second(harness.Port()), third(harness.Port());
    auto refused = third.WaitClosed();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, 1013);
    EXPECT_EQ(refused->reason, "too many connections from this address");

    // The second client never says hello and falls to the 300 ms limit. The first did say hello,
    // so the 600 ms idle limit applies to it, and waiting in this order follows the order of the
    // deadlines.
    auto noHello = second.WaitClosed();
    ASSERT_TRUE(noHello);
    EXPECT_EQ(noHello->reason, "no hello in time");
    auto idle = first.WaitClosed();
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->reason, "idle timeout");

    // Freed slots are reusable.
    RawRoomClient again(harness.Port());
    // A nonzero actor id shows that the new client was welcomed and not turned away.
    EXPECT_NE(again.Hello("Ann"), 0u);
}

// This test drives a Beast stream directly, because it has to send ping control frames itself, not
// room messages.
TEST(RoomRelay, pingFramesCountAgainstTheMessageRate) {
    server::rooms::RelayLimits limits;
    limits.messagesPerSecond = 20;
    limits.messageBurst = 40;
    limits.idleTimeout = 3000ms;  // bounds the test should no limit apply
    RelayHarness harness(limits);
    boost::asio::io_context io;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws(io);
    ws.next_layer().connect(
        boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), harness.Port()));
    ws.handshake("127.0.0.1", "/rooms");
    // Room messages must be binary, since the relay closes a connection that sends text frames.
    ws.binary(true);
    const std::string hello =
        proto::Encode(proto::ClientMessage{proto::Hello{proto::kProtocolRevision, "v1.0", "Eve"}});
    ws.write(boost::asio::buffer(hello));
    boost::beast::error_code error;
    // 200 pings are far above the burst of 40. The loop ends at the first write error, as the
    // relay may close the connection while pings are still being sent.
    for (int i = 0; i < 200 && !error; ++i) ws.ping({}, error);
    // Beast handles incoming pongs and close frames inside a read, so the client has to keep
    // reading to learn of the close. The loop ends on error::closed, after which reason() holds
    // the code and text from the relay.
    boost::beast::flat_buffer buffer;
    while (!error) ws.read(buffer, error);  // the welcome, pongs, then the close
    EXPECT_EQ(error, boost::beast::websocket::error::closed);
    EXPECT_EQ(ws.reason().code, 1008);
    EXPECT_EQ(std::string(ws.reason().reason.c_str()), "too many messages");
}

TEST(RoomRelay, aPlayerThatStopsReadingIsDroppedNotBuffered) {
    server::rooms::RelayLimits limits;
    limits.maxQueuedBytesPerConnection = 64 * 1024;
    // The host sends a hello, a room, an object and 300 streams, 303 messages in all. A burst of
    // 400 keeps it from being dropped for its own rate.
    limits.messageBurst = 400;
    RelayHarness harness(limits);
    RawRoomClient host(harness.Port());
    RawRoomClient stalled(harness.Port(), false);
    host.Hello("Ann");
    host.Send(proto::CreateRoom{"Race", 2});
    ASSERT_TRUE(host.NextOf<proto::Joined>());
    stalled.Send(proto::Hello{proto::kProtocolRevision, "v1.0", "Bob"});
    stalled.Send(proto::JoinRoom{"Race"});
    // The stalled client does not read, so its entry is confirmed through the notice sent to the
    // host.
    ASSERT_TRUE(host.NextOf<proto::PlayerJoined>());

    host.Send(proto::CreateObject{1, "PreSyncServer"});
    // Two pictures of 32 KiB fill the 64 KiB queue limit. The 300 together come to more than 9
    // MiB, enough to go beyond what the sockets themselves can absorb.
    const std::string picture(32 * 1024, 'p');
    for (int i = 0; i < 300; ++i) host.Send(proto::SendStream{1, picture});
    // The long wait leaves time for the socket buffers and then the queue to fill before the drop
    // happens.
    auto left = host.NextOf<proto::PlayerLeft>(10000ms);
    ASSERT_TRUE(left);
    EXPECT_EQ(harness.Relay().ConnectionCount(), 1u);
}

// Plain GET requests without upgrade headers are sent to both paths. "/rooms" has the right path
// but is not an upgrade, "/other" is neither, and both must get a 404.
TEST(RoomRelay, theListenerServesOnlyWebSocketUpgradesOnRooms) {
    namespace http = boost::beast::http;
    RelayHarness harness;
    for (const char* target : {"/rooms", "/other"}) {
        boost::asio::io_context io;
        boost::asio::ip::tcp::socket socket(io);
        socket.connect({boost::asio::ip::make_address("127.0.0.1"), harness.Port()});
        // Beast writes the HTTP version as a number, so 11 means HTTP/1.1.
        http::request<http::empty_body> request(http::verb::get, target, 11);
        request.set(http::field::host, "127.0.0.1");
        http::write(socket, request);
        boost::beast::flat_buffer buffer;
        http::response<http::string_body> reply;
        http::read(socket, buffer, reply);
        EXPECT_EQ(reply.result(), http::status::not_found) << target;
    }
    // Neither refused request may take up a place among the relay's connections.
    EXPECT_EQ(harness.Relay().ConnectionCount(), 0u);
}

TEST(RoomRelay, shutdownClosesEveryConnectionAndRefusesNewOnes) {
    RelayHarness harness;
    Pair pair(harness.Port(), "Race");
    harness.Relay().Shutdown();
    for (auto* client : {&pair.host, &pair.guest}) {
        auto closed = client->WaitClosed();
        ASSERT_TRUE(closed);
        // Code 1001 is the standard "going away", which tells clients the server is leaving and
        // not that they broke a rule.
        EXPECT_EQ(closed->code, 1001);
        EXPECT_EQ(closed->reason, "server shutting down");
    }
    // The counts are read after both clients have seen their close, and the room must have gone
    // along with its players.
    EXPECT_EQ(harness.Relay().ConnectionCount(), 0u);
    EXPECT_EQ(harness.Relay().RoomCount(), 0u);
}

}  // namespace
}  // namespace velmora::tests
