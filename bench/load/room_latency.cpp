/*
 * Fills many two-player rooms over real sockets, sends messages stamped with their send time and
 * turns the stamps seen by the receivers into percentiles. A run sets up all rooms, waits until
 * each guest is in, measures for the given time, then closes everything and reports. A room
 * belongs to the worker at its index modulo the worker count, and its sockets and timer are used
 * on that worker's one thread, so they need no lock. The calling thread shares atomics and a
 * locked error text with the workers, and reads their samples only after joining them.
 */
#include "bench/load/room_latency.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <utility>  // before Asio under C++20 (Boost 1.74)
#include <vector>

#include "engine/services/room_socket.h"
#include "protocol/rooms/room_codec.h"
#include "server/rooms/relay_listener.h"
#include "server/rooms/room_relay.h"

namespace velmora::bench {
namespace {

namespace proto = protocol::rooms;
using Clock = std::chrono::steady_clock;

// Sender and receiver share this process, so their steady clock readings can be subtracted
// directly, and a change of the wall clock does not disturb them.
std::int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
        .count();
}

// One io_context per client thread; every socket of a room lives on one.
struct Worker {
    boost::asio::io_context io;
    // Appended to without a lock by the worker's own thread, and read by the caller after that
    // thread has been joined.
    std::vector<std::uint32_t> latenciesMicros;
};

struct Room {
    std::shared_ptr<engine::RoomSocket> host;
    std::shared_ptr<engine::RoomSocket> guest;
    std::unique_ptr<boost::asio::steady_timer> timer;
    std::string name;
};

// A relay of our own when no server address is given, bounded for this run.
struct LocalRelay {
    // The connection bounds cover all clients even if they share one address: 1000 rooms give 2016
    // connections and 1016 rooms. The threads start last, once relay and listener exist.
    explicit LocalRelay(const RoomLatencyOptions& options) {
        server::rooms::RelayLimits limits;
        limits.connectionsPerAddress = static_cast<std::size_t>(options.rooms) * 2 + 16;
        limits.maxConnections = limits.connectionsPerAddress;
        limits.maxRooms = static_cast<std::size_t>(options.rooms) + 16;
        limits.roomEntriesPerMinute = 1000;
        relay.emplace(io, limits);
        listener.emplace(
            io, *relay,
            boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
        for (int i = 0; i < std::max(1, options.relayThreads); ++i)
            threads.emplace_back([this] { io.run(); });
    }
    // The threads keep running for 100 ms after Stop and Shutdown to work off what these leave
    // pending, as io.stop() would cut it short. All must be joined before the vector of threads is
    // destroyed.
    ~LocalRelay() {
        listener->Stop();
        relay->Shutdown();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        io.stop();
        for (auto& thread : threads) thread.join();
    }
    // Declared first so that it is destroyed last, after the relay and listener that were built on
    // it.
    boost::asio::io_context io;
    std::optional<server::rooms::RoomRelay> relay;
    std::optional<server::rooms::RelayListener> listener;
    std::vector<std::thread> threads;
};

// Linux routes all of 127/8 to the loopback device.
boost::asio::ip::address LoopbackClientAddress(std::size_t client, int perAddress) {
    // The constant is 127.0.0.2. With 32 per address, clients 0 to 31 get it and clients 32 to 63
    // get 127.0.0.3. perAddress must not be 0, which the caller's spread flag ensures.
    return boost::asio::ip::address_v4(0x7F000002u +
                                       static_cast<std::uint32_t>(client / perAddress));
}

// Takes microseconds in ascending order and returns milliseconds. The rank is rounded to the
// nearest: 10 samples at 0.99 give 8.91 + 0.5, so index 9, the largest.
double Percentile(const std::vector<std::uint32_t>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    const auto index =
        static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)] / 1000.0;
}

}  // namespace

RoomLatencyReport RunRoomLatency(const RoomLatencyOptions& options, std::ostream& out) {
    RoomLatencyReport report;
    // Declared before the workers and rooms, so an in-process relay outlives the clients connected
    // to it.
    std::optional<LocalRelay> local;
    std::string host = options.host;
    std::uint16_t port = options.port;
    if (port == 0) {
        local.emplace(options);
        host = "127.0.0.1";
        port = local->listener->Port();
    }

    boost::system::error_code notAnAddress;
    const auto target = boost::asio::ip::make_address(host, notAnAddress);
    // Loopback source addresses only work towards a loopback target. The host must be a literal
    // IPv4 address: a name such as "localhost" does not parse here, and its clients are not
    // spread.
    const bool spread =
        !notAnAddress && target.is_v4() && target.is_loopback() && options.clientsPerAddress > 0;
    const int workerCount = std::max(1, options.clientThreads);
    std::vector<std::unique_ptr<Worker>> workers;
    for (int i = 0; i < workerCount; ++i) workers.push_back(std::make_unique<Worker>());
    // Declared after the workers, so the timers and sockets are destroyed before the io_contexts
    // they use.
    std::vector<Room> rooms(static_cast<std::size_t>(std::max(0, options.rooms)));
    std::atomic<int> ready{0};
    std::atomic<int> failed{0};
    std::atomic<std::size_t> sent{0};
    std::atomic<std::size_t> bytes{0};
    std::atomic<bool> measuring{false};
    // A load message carries its send time in its first eight bytes.
    const auto Arrived = [&measuring](Worker& worker, const std::string& data) {
        std::int64_t stamp = 0;
        // Anything that arrives outside the measuring window, or is too short to hold a stamp, is
        // not counted.
        if (data.size() < sizeof stamp || !measuring) return;
        std::memcpy(&stamp, data.data(), sizeof stamp);
        // 32 bits of microseconds hold a delay of about 71 minutes.
        worker.latenciesMicros.push_back(static_cast<std::uint32_t>(NowMicros() - stamp));
    };
    std::mutex errorMutex;
    std::string firstError;
    // Called from several worker threads. The first reason is kept for the report, and the count
    // ends the wait for setup early. A failure during measuring does not stop the run, but still
    // makes the report not ok.
    auto fail = [&](const std::string& reason) {
        std::lock_guard lock(errorMutex);
        if (firstError.empty()) firstError = reason;
        ++failed;
    };
    // Keeps room names distinct between load processes that use the same server.
    const std::string runTag = std::to_string(::getpid());
    const auto hello = [](const std::string& name) {
        return proto::Encode(
            proto::ClientMessage{proto::Hello{proto::kProtocolRevision, "v1.0", name}});
    };

    // Build every room on its worker: host creates, guest joins once it exists.
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        Worker& worker = *workers[i % workers.size()];
        Room& room = rooms[i];
        room.name = "load-" + runTag + "-" + std::to_string(i);
        room.timer = std::make_unique<boost::asio::steady_timer>(worker.io);
        // These jobs queue up until the worker threads start below. The index is captured by value
        // because the loop has moved on by then; the locals captured by reference outlive the
        // threads, which are joined before the function returns.
        boost::asio::post(worker.io, [&, i] {
            Room& r = rooms[i];
            Worker& w = *workers[i % workers.size()];
            engine::RoomSocket::Handlers guestHandlers;
            guestHandlers.message = [&, i](std::string_view bytes) {
                auto parsed = proto::ParseRelayMessage(bytes);
                if (!parsed.message) return fail("bad relay message: " + parsed.error);
                // The guest enters last, so its Joined means the room is complete and counts as
                // ready.
                if (std::holds_alternative<proto::Joined>(*parsed.message)) {
                    if (options.race) {
                        // The handshake's two stream objects: the guest's is made
                        // once both are in, the host's when it hears of the guest.
                        rooms[i].guest->Send(proto::Encode(
                            proto::ClientMessage{proto::CreateObject{1, "PreSyncClient"}}));
                    }
                    ++ready;
                } else if (const auto* call = std::get_if<proto::CallDelivery>(&*parsed.message)) {
                    Arrived(w, call->argument.data);
                } else if (const auto* value =
                               std::get_if<proto::StreamDelivery>(&*parsed.message)) {
                    Arrived(w, value->value);
                } else if (const auto* refused = std::get_if<proto::JoinFailed>(&*parsed.message)) {
                    fail("join refused (" + std::to_string(static_cast<int>(refused->failure)) +
                         ")");
                }
            };
            guestHandlers.closed = [&](const std::string& reason) {
                fail("guest closed: " + reason);
            };
            engine::RoomSocket::Handlers hostHandlers;
            hostHandlers.message = [&, i](std::string_view bytes) {
                auto parsed = proto::ParseRelayMessage(bytes);
                if (!parsed.message) return fail("bad relay message: " + parsed.error);
                if (std::holds_alternative<proto::Joined>(*parsed.message)) {
                    // The host's own Joined shows that the room exists. A join sent earlier, on
                    // the guest's separate connection, could overtake the creation and be refused.
                    Room& joined = rooms[i];
                    joined.guest->Send(hello("Guest" + std::to_string(i)));
                    joined.guest->Send(
                        proto::Encode(proto::ClientMessage{proto::JoinRoom{joined.name}}));
                } else if (const auto* value =
                               std::get_if<proto::StreamDelivery>(&*parsed.message)) {
                    Arrived(w, value->value);
                } else if (std::holds_alternative<proto::PlayerJoined>(*parsed.message)) {
                    if (options.race)
                        rooms[i].host->Send(proto::Encode(
                            proto::ClientMessage{proto::CreateObject{1, "PreSyncServer"}}));
                } else if (const auto* refused = std::get_if<proto::JoinFailed>(&*parsed.message)) {
                    fail("create refused (" + std::to_string(static_cast<int>(refused->failure)) +
                         ")");
                }
            };
            hostHandlers.closed = [&](const std::string& reason) {
                fail("host closed: " + reason);
            };
            r.host = std::make_shared<engine::RoomSocket>(w.io, 64 * 1024, std::move(hostHandlers));
            r.guest =
                std::make_shared<engine::RoomSocket>(w.io, 64 * 1024, std::move(guestHandlers));
            if (spread) {
                // Host and guest take neighbouring numbers, 2i and 2i + 1, so addresses fill up
                // evenly. The source address has to be set before the socket connects.
                r.host->SetLocalAddress(LoopbackClientAddress(2 * i, options.clientsPerAddress));
                r.guest->SetLocalAddress(
                    LoopbackClientAddress(2 * i + 1, options.clientsPerAddress));
            }
            r.host->Open(host, port, options.path, std::chrono::seconds(10));
            r.guest->Open(host, port, options.path, std::chrono::seconds(10));
            r.host->Send(hello("Host" + std::to_string(i)));
            r.host->Send(proto::Encode(proto::ClientMessage{proto::CreateRoom{r.name, 2}}));
        });
    }
    std::vector<std::thread> threads;
    std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> guards;
    for (auto& worker : workers) {
        // Without a guard, run() would return as soon as a worker had nothing pending, for example
        // with more workers than rooms, and later posts would never run.
        guards.push_back(boost::asio::make_work_guard(worker->io));
        threads.emplace_back([&io = worker->io] { io.run(); });
    }

    // The wait ends when all rooms are ready, at the first failure or after 60 seconds. Unless
    // every room is ready without a failure, measuring is skipped and the run goes straight to
    // closing.
    const auto setupDeadline = Clock::now() + std::chrono::seconds(60);
    while (ready < static_cast<int>(rooms.size()) && failed == 0 && Clock::now() < setupDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    if (ready == static_cast<int>(rooms.size()) && failed == 0) {
        // Each host sends at its own pace, phases spread over one period.
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / std::max(0.001, options.messagesPerSecond)));
        const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(options.seconds));
        // A fixed seed gives the same sequence of phases in every run.
        std::mt19937 phases(7);
        // Holds the lasting strong references to the send chains. Once it goes out of scope, a
        // timer that still fires finds its weak pointer expired and stops.
        std::vector<std::shared_ptr<std::function<void(Clock::time_point)>>> ticks;
        measuring = true;
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            // At 10 messages per second the first send falls 0 to 100 ms from now, so the rooms do
            // not all send in one burst.
            const auto start =
                Clock::now() + Clock::duration(std::uniform_int_distribution<long long>(
                                   0, period.count())(phases));
            auto tick = std::make_shared<std::function<void(Clock::time_point)>>();
            *tick = [&, i, period, end, weak = std::weak_ptr(tick)](Clock::time_point due) {
                if (due >= end) return;
                Room& r = rooms[i];
                // An absolute time, and the next one is due + period rather than now + period, so
                // late wake-ups do not add up and the average rate holds. A chain that falls
                // behind sends at once until it has caught up.
                r.timer->expires_at(due);
                r.timer->async_wait([&, i, due, period, weak](boost::system::error_code error) {
                    auto next = weak.lock();
                    if (error || !next) return;
                    // At least eight bytes, whatever payloadBytes says, to have room for the
                    // stamp.
                    std::string payload(std::max(options.payloadBytes, sizeof(std::int64_t)), '\0');
                    // Taken when sending, not from due, so a timer that fires late on the client
                    // does not count as relay latency.
                    const std::int64_t stamp = NowMicros();
                    std::memcpy(payload.data(), &stamp, sizeof stamp);
                    if (options.race) {
                        // The host's timer drives both players, so a race sends two frames per
                        // period, both with the same stamp.
                        for (const auto& player : {rooms[i].host, rooms[i].guest}) {
                            std::string frame =
                                proto::Encode(proto::ClientMessage{proto::SendStream{1, payload}});
                            // Counted before the move, after which the frame's size can no longer
                            // be relied on.
                            bytes += frame.size();
                            player->Send(std::move(frame));
                            ++sent;
                        }
                    } else {
                        std::string frame = proto::Encode(proto::ClientMessage{
                            proto::SendCall{proto::CallTarget::others,
                                            1,
                                            "Load",
                                            {proto::ArgumentKind::bytes, std::move(payload)}}});
                        bytes += frame.size();
                        rooms[i].host->Send(std::move(frame));
                        ++sent;
                    }
                    (*next)(due + period);
                });
            };
            // The first tick is posted so that the timer is armed on its worker's thread, not on
            // this one.
            boost::asio::post(workers[i % workers.size()]->io, [tick, start] { (*tick)(start); });
            ticks.push_back(std::move(tick));  // each chain holds itself weakly
        }
        // The extra half second lets the last messages arrive while they still count.
        std::this_thread::sleep_for(std::chrono::duration<double>(options.seconds) +
                                    std::chrono::milliseconds(500));
        measuring = false;
    }

    // Timers and sockets are used on their worker's thread, so each worker closes its own rooms,
    // found by the same modulo as in setup.
    for (auto& worker : workers)
        boost::asio::post(worker->io, [&rooms, &worker, &workers] {
            for (std::size_t i = 0; i < rooms.size(); ++i) {
                if (workers[i % workers.size()].get() != worker.get()) continue;
                if (rooms[i].timer) rooms[i].timer->cancel();
                if (rooms[i].host) rooms[i].host->Close();
                if (rooms[i].guest) rooms[i].guest->Close();
            }
        });
    // Gives the posted closes time to run before stop() drops whatever is still queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    guards.clear();
    for (auto& worker : workers) worker->io.stop();
    for (auto& thread : threads) thread.join();

    // The threads have been joined, so the samples and firstError can be read without a lock.
    std::vector<std::uint32_t> all;
    for (auto& worker : workers)
        all.insert(all.end(), worker->latenciesMicros.begin(), worker->latenciesMicros.end());
    std::sort(all.begin(), all.end());
    report.sent = sent;
    report.received = all.size();
    report.p50Ms = Percentile(all, 0.50);
    report.p99Ms = Percentile(all, 0.99);
    report.maxMs = all.empty() ? 0 : all.back() / 1000.0;
    // Avoids a division by zero; the rate then stays 0.
    if (!rooms.empty() && options.seconds > 0)
        report.bytesPerRoomPerSecond =
            static_cast<double>(bytes) / static_cast<double>(rooms.size()) / options.seconds;
    report.error = firstError;
    // A run without failures also needs at least one sample, so zero rooms, or a setup that timed
    // out silently, end as "no message was relayed".
    report.ok = firstError.empty() && !all.empty();
    if (!report.ok && report.error.empty()) report.error = "no message was relayed";
    out << (options.race ? "race: " : "rooms: ") << rooms.size()
        << (options.race ? " racing pairs x 2 x " : " rooms x ") << options.messagesPerSecond
        << " msg/s of " << options.payloadBytes << " B for " << options.seconds << " s"
        << (local ? " (in-process relay)" : "") << ": sent " << report.sent << ", received "
        << report.received << ", relay latency p50 " << report.p50Ms << " ms, p99 " << report.p99Ms
        << " ms, max " << report.maxMs << " ms, " << report.bytesPerRoomPerSecond
        << " B/s sent per room";
    if (!report.ok) out << " FAILED: " << report.error;
    out << "\n";
    return report;
}

}  // namespace velmora::bench
