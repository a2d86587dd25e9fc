#include "engine/services/room_session.h"

#include <algorithm>

#include "protocol/rooms/room_codec.h"

namespace velmora::engine {

namespace proto = protocol::rooms;

namespace {
// Ping stamps come back in the pong: the round trip is measured on the
// real clock, whatever time the caller passes for the timers.
std::uint64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               RoomSession::Clock::now().time_since_epoch())
        .count();
}
}  // namespace

void RoomSession::Open(int session, std::string gameVersion, std::string playerName) {
    session_ = session;
    gameVersion_ = std::move(gameVersion);
    playerName_ = std::move(playerName);
    welcomed_ = inRoom_ = false;
    roundTripMs_ = -1;
}

std::string RoomSession::Hello(Clock::time_point now) {
    lastReply_ = now;
    return proto::Encode(
        proto::ClientMessage{proto::Hello{proto::kProtocolRevision, gameVersion_, playerName_}});
}

std::optional<bool> RoomSession::Close(int session) {
    if (!IsCurrent(session)) return std::nullopt;
    const bool wasWelcomed = welcomed_;
    session_ = 0;
    welcomed_ = inRoom_ = false;
    roundTripMs_ = -1;
    return wasWelcomed;
}

std::string RoomSession::Ping() const {
    return proto::Encode(proto::ClientMessage{proto::Ping{NowMicros()}});
}

// One timer keeps the session alive, measures the round trip, refreshes the
// lobby's room list, and gives up on a server that stopped answering.
RoomSession::Due RoomSession::Tick(Clock::time_point now) {
    Due due;
    due.next = std::min(settings_.pingInterval, settings_.roomListInterval);
    if (now - lastReply_ > settings_.replyTimeout) {
        due.silent = true;
        return due;
    }
    if (welcomed_) {
        due.send.push_back(Ping());
        if (!inRoom_ && now - lastList_ >= settings_.roomListInterval) {
            lastList_ = now;
            due.send.push_back(proto::Encode(proto::ClientMessage{proto::ListRooms{}}));
        }
    }
    return due;
}

RoomSession::Received RoomSession::Receive(std::string_view bytes, Clock::time_point now) {
    Received received;
    lastReply_ = now;
    auto parsed = proto::ParseRelayMessage(bytes);
    if (!parsed.message) {
        received.error = "bad message from the server: " + parsed.error;
        return received;
    }
    auto& message = *parsed.message;
    if (const auto* pong = std::get_if<proto::Pong>(&message)) {
        roundTripMs_ = static_cast<int>((NowMicros() - pong->stamp + 999) / 1000);
        return received;
    }
    if (std::holds_alternative<proto::Welcome>(message)) {
        welcomed_ = true;
        lastList_ = now;
        received.send.push_back(proto::Encode(proto::ClientMessage{proto::ListRooms{}}));
        received.send.push_back(Ping());
    } else if (std::holds_alternative<proto::Joined>(message)) {
        // A second Joined (the room's state again) keeps the one stream going.
        if (!inRoom_) received.stream = Stream::start;
        inRoom_ = true;
    } else if (std::holds_alternative<proto::Left>(message)) {
        inRoom_ = false;
        received.stream = Stream::stop;
    }
    received.message = std::move(message);
    return received;
}

std::chrono::milliseconds RoomSession::StreamInterval() const {
    return std::chrono::milliseconds(1000 / std::max(1, settings_.sendRatePerSecond));
}

}  // namespace velmora::engine
