#include "engine/services/room_network.h"

#include <algorithm>
#include <boost/asio/post.hpp>

#include "engine/services/room_region_probe.h"
#include "engine/services/room_socket.h"
#include "protocol/rooms/room_codec.h"

namespace velmora::engine {

namespace proto = protocol::rooms;
using Clock = std::chrono::steady_clock;

namespace {
std::uint64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
        .count();
}
}  // namespace

RoomNetwork::RoomNetwork(RoomClientSettings settings, Events events)
    : settings_(std::move(settings)),
      events_(std::move(events)),
      work_(io_.get_executor()),
      pingTimer_(io_),
      streamTimer_(io_),
      thread_([this] { io_.run(); }) {}

RoomNetwork::~RoomNetwork() {
    boost::asio::post(io_, [this] { Stop(); });
    work_.reset();
    // A close handshake with a slow server must not hold the game up.
    io_.stop();
    thread_.join();
}

void RoomNetwork::Stop() {
    pingTimer_.cancel();
    streamTimer_.cancel();
    if (probe_) probe_->Cancel();
    probe_.reset();
    if (socket_) socket_->Close();
    socket_.reset();
    welcomed_ = inRoom_ = false;
    roundTripMs_ = -1;
}

void RoomNetwork::Connect(int session, std::string gameVersion, std::string playerName,
                          std::string cachedRegion) {
    boost::asio::post(
        io_, [this, session, gameVersion = std::move(gameVersion),
              playerName = std::move(playerName), cachedRegion = std::move(cachedRegion)] {
            Stop();
            session_ = session;
            gameVersion_ = gameVersion;
            playerName_ = playerName;
            auto cached = std::find_if(settings_.regions.begin(), settings_.regions.end(),
                                       [&](const RoomRegion& r) { return r.name == cachedRegion; });
            // With one region there is nothing to choose: its round trip
            // comes from the session's own pings.
            if (settings_.regions.size() == 1) cached = settings_.regions.begin();
            if (cached != settings_.regions.end()) {
                events_.regions(session, settings_.regions, cached->name);
                return StartSession(session, *cached);
            }
            probe_ = std::make_shared<RoomRegionProbe>(
                io_, settings_, gameVersion_, playerName_,
                [this, session](std::vector<RoomRegion> regions, std::string failure) {
                    if (session != session_) return;
                    probe_.reset();
                    const RoomRegion* best = nullptr;
                    for (const auto& region : regions)
                        if (region.roundTripMs >= 0 &&
                            (!best || region.roundTripMs < best->roundTripMs))
                            best = &region;
                    if (best == nullptr) {
                        events_.closed(session, failure.empty() ? "no region answered" : failure,
                                       false);
                        return;
                    }
                    const RoomRegion chosen = *best;
                    events_.regions(session, regions, chosen.name);
                    StartSession(session, chosen);
                });
            probe_->Start();
        });
}

void RoomNetwork::StartSession(int session, const RoomRegion& region) {
    RoomSocket::Handlers handlers;
    handlers.message = [this, session](std::string_view bytes) { OnMessage(session, bytes); };
    handlers.closed = [this, session](const std::string& reason) { OnClosed(session, reason); };
    socket_ = std::make_shared<RoomSocket>(io_, settings_.maxMessageBytes, std::move(handlers));
    socket_->Open(region.host, region.port, region.path, settings_.connectTimeout);
    socket_->Send(proto::Encode(
        proto::ClientMessage{proto::Hello{proto::kProtocolRevision, gameVersion_, playerName_}}));
    lastReply_ = Clock::now();
    Tick(session);
}

// One timer keeps the session alive, measures the round trip, refreshes the
// lobby's room list, and gives up on a server that stopped answering.
void RoomNetwork::Tick(int session) {
    if (session != session_ || !socket_) return;
    const auto now = Clock::now();
    if (now - lastReply_ > settings_.replyTimeout) {
        socket_->Close();
        return OnClosed(session, "no reply from the server");
    }
    if (welcomed_) {
        socket_->Send(proto::Encode(proto::ClientMessage{proto::Ping{NowMicros()}}));
        if (!inRoom_ && now - lastList_ >= settings_.roomListInterval) {
            lastList_ = now;
            socket_->Send(proto::Encode(proto::ClientMessage{proto::ListRooms{}}));
        }
    }
    pingTimer_.expires_after(std::min(settings_.pingInterval, settings_.roomListInterval));
    pingTimer_.async_wait([this, session](boost::system::error_code error) {
        if (!error) Tick(session);
    });
}

void RoomNetwork::OnMessage(int session, std::string_view bytes) {
    if (session != session_) return;
    lastReply_ = Clock::now();
    auto parsed = proto::ParseRelayMessage(bytes);
    if (!parsed.message) {
        socket_->Close();
        return OnClosed(session, "bad message from the server: " + parsed.error);
    }
    auto& message = *parsed.message;
    if (const auto* pong = std::get_if<proto::Pong>(&message)) {
        roundTripMs_ = static_cast<int>((NowMicros() - pong->stamp + 999) / 1000);
        return;
    }
    if (std::holds_alternative<proto::Welcome>(message)) {
        welcomed_ = true;
        lastList_ = Clock::now();
        socket_->Send(proto::Encode(proto::ClientMessage{proto::ListRooms{}}));
        socket_->Send(proto::Encode(proto::ClientMessage{proto::Ping{NowMicros()}}));
    } else if (std::holds_alternative<proto::Joined>(message)) {
        const bool wasInRoom = inRoom_;
        inRoom_ = true;
        if (!wasInRoom) ScheduleStream(session);
    } else if (std::holds_alternative<proto::Left>(message)) {
        inRoom_ = false;
        streamTimer_.cancel();
    }
    events_.message(session, std::move(message));
}

void RoomNetwork::ScheduleStream(int session) {
    streamTimer_.expires_after(
        std::chrono::milliseconds(1000 / std::max(1, settings_.sendRatePerSecond)));
    streamTimer_.async_wait([this, session](boost::system::error_code error) {
        if (error || session != session_ || !inRoom_) return;
        events_.streamTick(session);
        ScheduleStream(session);
    });
}

void RoomNetwork::OnClosed(int session, const std::string& reason) {
    if (session != session_) return;
    const bool wasWelcomed = welcomed_;
    socket_.reset();
    Stop();
    session_ = 0;
    events_.closed(session, reason, wasWelcomed);
}

void RoomNetwork::Send(int session, std::string message) {
    boost::asio::post(io_, [this, session, message = std::move(message)]() mutable {
        if (session == session_ && socket_) socket_->Send(std::move(message));
    });
}

void RoomNetwork::Disconnect(int session) {
    boost::asio::post(io_, [this, session] {
        if (session != session_) return;
        Stop();
        session_ = 0;
    });
}

}  // namespace velmora::engine
