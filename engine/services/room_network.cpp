/*
 * Public calls post their work to an io_context that one background thread runs, so session,
 * socket and timers are used there without a lock. A connect clears what an earlier session left,
 * settles on a region by cached name or by probe, then opens the socket with a hello. From there
 * the ping tick, incoming messages and the stream timer follow what RoomSession decides. Handlers
 * carry the session number they were made for and do nothing once it is no longer current.
 */
#include "engine/services/room_network.h"

#include <algorithm>
#include <boost/asio/post.hpp>

#include "engine/services/room_region_probe.h"
#include "engine/services/room_socket.h"

namespace velmora::engine {

using Clock = std::chrono::steady_clock;

// The thread starts in the last initializer because thread_ is declared last: its handlers use the
// other members, which must exist by then. work_ keeps run() from returning while nothing is
// pending.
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

// Leaves session_ alone; callers open or close the session themselves. Nothing is reported from
// here, since RoomSocket::Close does not call the closed handler and Cancel drops the probe's
// callback.
void RoomNetwork::Stop() {
    pingTimer_.cancel();
    streamTimer_.cancel();
    if (probe_) probe_->Cancel();
    probe_.reset();
    if (socket_) socket_->Close();
    socket_.reset();
}

void RoomNetwork::Connect(int session, std::string gameVersion, std::string playerName,
                          std::string cachedRegion) {
    boost::asio::post(
        io_, [this, session, gameVersion = std::move(gameVersion),
              playerName = std::move(playerName), cachedRegion = std::move(cachedRegion)] {
            Stop();
            session_.Open(session, gameVersion, playerName);
            // The cached name counts only while it matches a configured region; with several
            // regions, a name that matches none leads to the probe below.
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
                io_, settings_, session_.gameVersion(), session_.playerName(),
                [this, session](std::vector<RoomRegion> regions, std::string failure) {
                    if (!session_.IsCurrent(session)) return;
                    probe_.reset();
                    const RoomRegion* best = nullptr;
                    // A negative time marks a region that failed. The strict comparison keeps the
                    // earlier region on a tie: times of -1, 30 and 30 choose the second.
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
    // The socket holds the hello until its handshake is done. Hello also starts the reply timeout,
    // so it has to come before the first Tick, which checks it.
    socket_->Send(session_.Hello(Clock::now()));
    Tick(session);
}

void RoomNetwork::Tick(int session) {
    // A wait that had already expired when Stop cancelled the timer still arrives without an
    // error; the session number is what stops it then.
    if (!session_.IsCurrent(session) || !socket_) return;
    RoomSession::Due due = session_.Tick(Clock::now());
    if (due.silent) {
        socket_->Close();
        return OnClosed(session, "no reply from the server");
    }
    for (std::string& message : due.send) socket_->Send(std::move(message));
    pingTimer_.expires_after(due.next);
    pingTimer_.async_wait([this, session](boost::system::error_code error) {
        if (!error) Tick(session);
    });
}

void RoomNetwork::OnMessage(int session, std::string_view bytes) {
    if (!session_.IsCurrent(session)) return;
    RoomSession::Received received = session_.Receive(bytes, Clock::now());
    if (!received.error.empty()) {
        socket_->Close();
        return OnClosed(session, received.error);
    }
    for (std::string& message : received.send) socket_->Send(std::move(message));
    if (received.stream == RoomSession::Stream::start) ScheduleStream(session);
    if (received.stream == RoomSession::Stream::stop) streamTimer_.cancel();
    if (received.message) events_.message(session, std::move(*received.message));
}

void RoomNetwork::ScheduleStream(int session) {
    // Setting a new expiry cancels a wait still pending, so one stream runs at a time. The default
    // rate of 10 per second gives 1000 / 10 = 100 ms.
    streamTimer_.expires_after(session_.StreamInterval());
    streamTimer_.async_wait([this, session](boost::system::error_code error) {
        if (error || !session_.Streaming(session)) return;
        events_.streamTick(session);
        ScheduleStream(session);
    });
}

void RoomNetwork::OnClosed(int session, const std::string& reason) {
    // Close gives a value once per session, so the first loss noticed is reported and later ones
    // end here.
    const std::optional<bool> wasWelcomed = session_.Close(session);
    if (!wasWelcomed) return;
    socket_.reset();  // already closed: Stop must not close it again
    Stop();
    events_.closed(session, reason, *wasWelcomed);
}

void RoomNetwork::Send(int session, std::string message) {
    boost::asio::post(io_, [this, session, message = std::move(message)]() mutable {
        if (session_.IsCurrent(session) && socket_) socket_->Send(std::move(message));
    });
}

void RoomNetwork::Disconnect(int session) {
    boost::asio::post(io_, [this, session] {
        // A disconnect the caller asked for raises no closed event, and a stale number must not
        // tear down a newer session.
        if (session_.Close(session).has_value()) Stop();
    });
}

}  // namespace velmora::engine
