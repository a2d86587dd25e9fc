#pragma once
// Relay latency under load: N two-player rooms, each host sending M remote
// calls per second to its guest for D seconds; the guest times each call
// from send to arrival. Used by velmora-load's "rooms" mode. In race mode
// the rooms are racing pairs instead: both players create their stream
// object and stream live pictures of payloadBytes to each other at M per
// second, as the game does during an online race.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

namespace velmora::bench {

struct RoomLatencyOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;  // 0: start a relay in this process on a free loopback port
    std::string path = "/rooms";
    int rooms = 1000;
    double messagesPerSecond = 10;  // per room
    double seconds = 10;
    int clientThreads = 4;
    int relayThreads = 4;           // in-process relay only
    std::size_t payloadBytes = 64;  // argument size of each call
    // Against a loopback host, clients connect from 127.0.0.2 and up, this
    // many from each, so the relay's bound per address (64) lets them in.
    int clientsPerAddress = 32;
    bool race = false;
};

struct RoomLatencyReport {
    bool ok = false;
    std::string error;  // why the run could not be made
    std::size_t sent = 0;
    std::size_t received = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double maxMs = 0;
    // What the clients wrote to the relay while measuring, per room and second.
    double bytesPerRoomPerSecond = 0;
};

// Runs the load and prints one summary line to out.
RoomLatencyReport RunRoomLatency(const RoomLatencyOptions& options, std::ostream& out);

}  // namespace velmora::bench
