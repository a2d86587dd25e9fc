/*
 * Opens a socket to each region in parallel and times pings over it. On each socket the hello goes
 * out first, the welcome triggers a ping, and a pong triggers the next until the count is used up.
 * Success, failure and the shared deadline all go through Finish, which closes that region's
 * socket once and counts down pending_. The last region to finish hands the results to the
 * callback; Cancel ends the run without calling it.
 */
#include "engine/services/room_region_probe.h"

#include <algorithm>
#include <chrono>

#include "engine/services/room_socket.h"
#include "protocol/rooms/room_codec.h"

namespace velmora::engine {

namespace proto = protocol::rooms;

namespace {
std::uint64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

RoomRegionProbe::RoomRegionProbe(boost::asio::io_context& io, const RoomClientSettings& settings,
                                 std::string gameVersion, std::string playerName, Done done)
    : io_(io),
      settings_(settings),
      gameVersion_(std::move(gameVersion)),
      playerName_(std::move(playerName)),
      done_(std::move(done)),
      deadline_(io),
      regions_(settings.regions) {}

void RoomRegionProbe::Start() {
    probes_.resize(regions_.size());
    pending_ = regions_.size();
    if (pending_ == 0) {
        done_({}, "no region configured");
        return;
    }
    for (std::size_t i = 0; i < regions_.size(); ++i) {
        regions_[i].roundTripMs = -1;
        // The probe owns the sockets and the sockets own these handlers, so a strong pointer here
        // would form a cycle. The probe itself must be held by a shared_ptr for this to work.
        std::weak_ptr<RoomRegionProbe> weak = weak_from_this();
        RoomSocket::Handlers handlers;
        handlers.message = [weak, i](std::string_view bytes) {
            if (auto self = weak.lock()) self->OnMessage(i, bytes);
        };
        handlers.closed = [weak, i](const std::string& reason) {
            if (auto self = weak.lock()) self->Finish(i, reason);
        };
        probes_[i].socket =
            std::make_shared<RoomSocket>(io_, settings_.maxMessageBytes, std::move(handlers));
        probes_[i].socket->Open(regions_[i].host, regions_[i].port, regions_[i].path,
                                settings_.connectTimeout);
        probes_[i].socket->Send(proto::Encode(proto::ClientMessage{
            proto::Hello{proto::kProtocolRevision, gameVersion_, playerName_}}));
    }
    // A region that neither answers nor fails in time counts as unreachable.
    deadline_.expires_after(settings_.connectTimeout * 2);
    deadline_.async_wait([weak = weak_from_this()](boost::system::error_code error) {
        // self holds the probe through the loop, even if the callback releases it. Finish skips
        // regions that are already done.
        auto self = weak.lock();
        if (error || !self) return;
        for (std::size_t i = 0; i < self->probes_.size(); ++i)
            self->Finish(i, "region " + self->regions_[i].name + " did not answer in time");
    });
}

void RoomRegionProbe::OnMessage(std::size_t index, std::string_view bytes) {
    auto parsed = proto::ParseRelayMessage(bytes);
    if (!parsed.message) return Finish(index, "bad reply: " + parsed.error);
    if (std::holds_alternative<proto::Welcome>(*parsed.message)) return SendPing(index);
    if (const auto* pong = std::get_if<proto::Pong>(&*parsed.message)) {
        // Rounds up to whole milliseconds, so 12001 microseconds count as 13 ms. The lowest sample
        // is kept: 42, 38 and 40 give 38.
        const int roundTrip = static_cast<int>((NowMicros() - pong->stamp + 999) / 1000);
        int& best = regions_[index].roundTripMs;
        best = best < 0 ? roundTrip : std::min(best, roundTrip);
        if (--probes_[index].pingsLeft > 0) return SendPing(index);
        Finish(index, {});
    }
}

void RoomRegionProbe::SendPing(std::size_t index) {
    probes_[index].socket->Send(proto::Encode(proto::ClientMessage{proto::Ping{NowMicros()}}));
}

void RoomRegionProbe::Finish(std::size_t index, std::string failure) {
    Probe& probe = probes_[index];
    if (probe.finished) return;
    probe.finished = true;
    probe.socket->Close();
    // A failure after some pongs voids the time measured so far, so that region cannot be chosen.
    if (!failure.empty()) {
        regions_[index].roundTripMs = -1;
        if (failure_.empty()) failure_ = std::move(failure);
    }
    if (--pending_ > 0) return;
    deadline_.cancel();
    // Moved to a local first, because the callback may release its owner's pointer to this probe.
    auto done = std::move(done_);
    done(regions_, failure_);
}

void RoomRegionProbe::Cancel() {
    deadline_.cancel();
    for (auto& probe : probes_) {
        probe.finished = true;
        if (probe.socket) probe.socket->Close();
    }
    done_ = nullptr;
}

}  // namespace velmora::engine
