// The session rules both room transports follow, fed the relay's bytes and
// a clock of the test's own.
#include "engine/services/room_session.h"

#include <gtest/gtest.h>

#include "protocol/rooms/room_codec.h"

namespace velmora::engine {
namespace {

namespace proto = protocol::rooms;
using namespace std::chrono_literals;

// The kinds of the client messages, in order ("Ping", "ListRooms"...).
std::vector<std::string> Kinds(const std::vector<std::string>& sent) {
    std::vector<std::string> kinds;
    for (const std::string& bytes : sent) {
        auto parsed = proto::ParseClientMessage(bytes);
        // Bytes that do not parse stay in the list with their error, so a comparison fails with
        // the reason instead of silently missing an entry.
        if (!parsed.message) {
            kinds.push_back("unparsable: " + parsed.error);
            continue;
        }
        kinds.push_back(std::visit(
            [](const auto& m) -> std::string {
                using M = std::decay_t<decltype(m)>;
                // Just the kinds these tests expect have a name; a message of another type shows
                // up as "other" and breaks the comparison.
                if constexpr (std::is_same_v<M, proto::Hello>) return "Hello";
                if constexpr (std::is_same_v<M, proto::Ping>) return "Ping";
                if constexpr (std::is_same_v<M, proto::ListRooms>) return "ListRooms";
                return "other";
            },
            *parsed.message));
    }
    return kinds;
}

using Kind = std::vector<std::string>;

// Each test starts with session 7 opened and its Hello made at t0_, but not yet welcomed. Times
// are offsets from t0_ passed in by hand, so nothing sleeps.
class RoomSessionTest : public ::testing::Test {
  protected:
    RoomSessionTest() {
        settings_.pingInterval = 1000ms;
        settings_.roomListInterval = 2000ms;
        settings_.replyTimeout = 6000ms;
        session_.Open(7, "v1.0", "Ann");
        EXPECT_EQ(Kinds({session_.Hello(t0_)}), Kind{"Hello"});
    }
    RoomSession::Received Get(const proto::RelayMessage& message, std::chrono::milliseconds at) {
        return session_.Receive(proto::Encode(message), t0_ + at);
    }

    // Must stay declared before session_, which is initialized from it.
    RoomClientSettings settings_;
    RoomSession session_{settings_};
    const RoomSession::Clock::time_point t0_ = RoomSession::Clock::now();
};

TEST_F(RoomSessionTest, pingsAndRefreshesTheLobbyOnlyOnceWelcomed) {
    // A full ping interval has passed, yet nothing is sent because no Welcome has come.
    EXPECT_EQ(Kinds(session_.Tick(t0_ + 1000ms).send), Kind{});
    RoomSession::Received welcome = Get(proto::Welcome{3}, 1100ms);
    EXPECT_EQ(Kinds(welcome.send), (Kind{"ListRooms", "Ping"}));
    ASSERT_TRUE(welcome.message);  // the game hears of it too
    // Counted from the Welcome at 1100 ms: pings fall due at 2100 and 3100, and the room list,
    // every 2000 ms, at 3100.
    EXPECT_EQ(Kinds(session_.Tick(t0_ + 2100ms).send), Kind{"Ping"});
    EXPECT_EQ(Kinds(session_.Tick(t0_ + 3100ms).send), (Kind{"Ping", "ListRooms"}));
    // Both were just sent, so the nearer deadline is the ping in 1000 ms, not the list in 2000.
    EXPECT_EQ(session_.Tick(t0_ + 3100ms).next, 1000ms);
}

TEST_F(RoomSessionTest, inARoomOneStreamRunsAndTheListRests) {
    Get(proto::Welcome{3}, 0ms);
    EXPECT_EQ(Get(proto::Joined{"r", true, 2, 3, {{3, "Ann"}}}, 100ms).stream,
              RoomSession::Stream::start);
    // The room's state again (a second Joined) keeps the one stream.
    EXPECT_EQ(Get(proto::Joined{"r", true, 2, 3, {{3, "Ann"}}}, 200ms).stream,
              RoomSession::Stream::keep);
    EXPECT_TRUE(session_.Streaming(7));
    EXPECT_FALSE(session_.Streaming(8));
    // The list interval of 2000 ms is long past, but inside a room only the ping goes out.
    EXPECT_EQ(Kinds(session_.Tick(t0_ + 5000ms).send), Kind{"Ping"});
    EXPECT_EQ(Get(proto::Left{}, 5100ms).stream, RoomSession::Stream::stop);
    EXPECT_FALSE(session_.Streaming(7));
    // Both are expected 200 ms after the last ping, without waiting for another full interval.
    EXPECT_EQ(Kinds(session_.Tick(t0_ + 5200ms).send), (Kind{"Ping", "ListRooms"}));
}

TEST_F(RoomSessionTest, aServerSilentPastTheTimeoutIsGivenUp) {
    // Silence must exceed the 6000 ms timeout, not just reach it. The Welcome at 6000 restarts the
    // count, so 12000 is still in time and 12001 is not.
    EXPECT_FALSE(session_.Tick(t0_ + 6000ms).silent);
    Get(proto::Welcome{3}, 6000ms);  // any reply counts
    EXPECT_FALSE(session_.Tick(t0_ + 12000ms).silent);
    EXPECT_TRUE(session_.Tick(t0_ + 12001ms).silent);
}

TEST_F(RoomSessionTest, aPongMeasuresTheRoundTripAndStaysWithTheSession) {
    // -1 until the first Pong has been measured.
    EXPECT_EQ(session_.RoundTripMs(), -1);
    // A Pong returns the sender's time stamp in microseconds. This one is dated 30 ms back on the
    // real clock, so the measured trip is at least 30 ms; the upper bound is loose to allow for a
    // slow machine.
    const auto stamp = std::chrono::duration_cast<std::chrono::microseconds>(
                           RoomSession::Clock::now().time_since_epoch() - 30ms)
                           .count();
    RoomSession::Received pong = Get(proto::Pong{static_cast<std::uint64_t>(stamp)}, 0ms);
    // The session uses up the Pong itself and passes nothing on to the game.
    EXPECT_FALSE(pong.message);
    EXPECT_GE(session_.RoundTripMs(), 30);
    EXPECT_LT(session_.RoundTripMs(), 30000);
}

TEST_F(RoomSessionTest, aBadMessageClosesAndOnlyTheCurrentSessionEnds) {
    RoomSession::Received bad = session_.Receive("\xff\x01garbage", t0_);
    EXPECT_NE(bad.error.find("bad message from the server"), std::string::npos) << bad.error;
    EXPECT_FALSE(bad.message);
    // A number other than the current session's yields no value, so a late close of an old
    // connection ends nothing.
    EXPECT_FALSE(session_.Close(6).has_value());
    EXPECT_EQ(session_.Close(7), std::optional<bool>(false));  // never welcomed: a failed connect

    session_.Open(8, "v1.0", "Ann");
    Get(proto::Welcome{3}, 0ms);
    EXPECT_EQ(session_.Close(8), std::optional<bool>(true));  // a loss
    EXPECT_FALSE(session_.IsCurrent(8));
    // Closing a second time yields no value either, so one loss is reported once.
    EXPECT_FALSE(session_.Close(8).has_value());
}

}  // namespace
}  // namespace velmora::engine
