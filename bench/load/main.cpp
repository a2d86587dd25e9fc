// velmora-load: throughput and latency of score uploads and board reads,
// and relay latency of many concurrent rooms, against a running server or
// (with --short) a throwaway embedded one.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "bench/load/http_load.h"
#include "server/embedded_server.h"

#ifdef VELMORA_LOAD_ROOMS
#include "bench/load/room_latency.h"
#endif

namespace {

using velmora::load::HttpLoadOptions;
using velmora::load::HttpScenario;

bool ParseUrl(const std::string& url, HttpLoadOptions& options) {
    const std::string prefix = "http://";
    if (url.rfind(prefix, 0) != 0) return false;
    const std::size_t slash = url.find('/', prefix.size());
    // With no slash after the prefix, slash is npos; npos minus 7 still exceeds what is left of
    // the text, so substr takes the whole rest.
    const std::string authority = url.substr(prefix.size(), slash - prefix.size());
    options.basePath = slash == std::string::npos ? "/" : url.substr(slash);
    if (options.basePath.back() != '/') options.basePath += '/';
    const std::size_t colon = authority.rfind(':');
    // Without a colon this is substr(0, npos), the whole authority.
    options.host = authority.substr(0, colon);
    if (colon != std::string::npos) {
        options.port = static_cast<std::uint16_t>(std::stoi(authority.substr(colon + 1)));
    }
    return !options.host.empty();
}

void Report(const char* what, const HttpLoadOptions& options) {
    // Not const, because Summary sorts the samples in place when it first asks for a percentile.
    auto result = velmora::load::RunHttpLoad(options);
    std::printf(
        "%-8s %9.0f good/s  (%llu good, %llu bad, %llu errors, %d connections, %.1f s)\n", what,
        static_cast<double>(result.good) / result.seconds,
        static_cast<unsigned long long>(result.good), static_cast<unsigned long long>(result.bad),
        static_cast<unsigned long long>(result.errors), options.connections, result.seconds);
    std::printf("         latency %s\n", result.latency.Summary().c_str());
}

}  // namespace

// Exit status is 2 for a --url that does not parse, and 1 when the embedded server does not start,
// fewer players are seeded than asked or the room run reports failure. Board, upload and log-in
// results are only printed: bad replies or broken connections there leave the status as it is.
int main(int argc, char** argv) {
    CLI::App app{"velmora-load: load tool for velmora-server"};
    app.require_subcommand(0, 1);
    std::string url = "http://127.0.0.1:8642/";
    HttpLoadOptions options;
    int players = 5000;
    bool shortRun = false;
    int rooms = 1000, rate = 10, clientsPerAddress = 32;
    app.add_flag("--short", shortRun, "bounded run against a throwaway embedded server");
    app.add_option("--url", url, "server base address");
    app.add_option("--connections", options.connections);
    app.add_option("--threads", options.threads);
    app.add_option("--seconds", options.seconds);
    // Lets the shared options follow a subcommand, as in "board --seconds 5". Subcommands take
    // this setting over when they are created, so it has to come before the add_subcommand calls.
    app.fallthrough();
    auto* board = app.add_subcommand("board", "world board reads");
    auto* upload = app.add_subcommand("upload", "score uploads from many devices");
    auto* logins = app.add_subcommand("logins", "a flood of development graph log-ins");
    auto* seed = app.add_subcommand("seed", "seed players like the peers' seed script");
    seed->add_option("--players", players);
    auto* roomsCommand = app.add_subcommand("rooms", "relay latency of concurrent rooms");
    roomsCommand->add_option("--rooms", rooms);
    roomsCommand->add_option("--rate", rate, "messages per second per room");
    roomsCommand->add_option("--clients-per-address", clientsPerAddress,
                             "room clients per loopback address (127.0.0.2 and up)");
    bool race = false;
    std::size_t payload = 64;
    roomsCommand->add_flag("--race", race,
                           "racing pairs: both players stream live pictures to each other");
    roomsCommand->add_option("--payload", payload, "bytes per message (a live picture: ~2900)");
    CLI11_PARSE(app, argc, argv);

    velmora::server::Server embedded;
    std::filesystem::path scratch;
    if (shortRun) {
        // The process id keeps the data directories of runs going on at the same time apart.
        scratch =
            std::filesystem::temp_directory_path() / ("velmora-load-" + std::to_string(::getpid()));
        velmora::server::ServerConfig config;
        // Port 0 lets the system pick a free port, so the url can only be built from Port() once
        // Start has succeeded.
        config.port = 0;
        config.dataDir = scratch.string();
        // Every room client of the load comes from loopback.
        config.limits.roomConnectionsPerAddress = 2 * static_cast<std::size_t>(rooms) + 16;
        config.limits.maxConnectionsPerAddress = 4096;
        if (auto started = embedded.Start(config); !started) {
            std::cerr << "velmora-load: " << started.error() << "\n";
            return 1;
        }
        // Replaces whatever --url gave. The limits that follow are upper bounds, so smaller values
        // asked for on the command line still hold, while the default 1000 rooms become 50.
        url = "http://127.0.0.1:" + std::to_string(embedded.Port()) + "/";
        options.seconds = std::min(options.seconds, 1.0);
        options.connections = std::min(options.connections, 16);
        players = std::min(players, 500);
        rooms = std::min(rooms, 50);
    }
    if (!ParseUrl(url, options)) {
        std::cerr << "velmora-load: --url wants http://HOST:PORT/\n";
        return 2;
    }
    // Only --short without a subcommand runs the whole set, which is seed, board, upload and rooms
    // in that order. The log-in flood is not part of it, but is tested here so that "--short
    // logins" runs nothing else.
    const bool all = shortRun && !app.got_subcommand(board) && !app.got_subcommand(upload) &&
                     !app.got_subcommand(seed) && !app.got_subcommand(roomsCommand) &&
                     !app.got_subcommand(logins);
    int status = 0;
    if (*seed || all) {
        const auto seeded = velmora::load::SeedPlayers(options, players);
        std::printf("seeded   %llu of %d players\n", static_cast<unsigned long long>(seeded),
                    players);
        if (static_cast<int>(seeded) != players) status = 1;
    }
    if (*board || all) {
        options.scenario = HttpScenario::boardRead;
        Report("board", options);
    }
    if (*upload || all) {
        options.scenario = HttpScenario::scoreUpload;
        Report("upload", options);
    }
    if (*logins) {
        options.scenario = HttpScenario::graphLogin;
        Report("logins", options);
    }
    if (*roomsCommand || all) {
#ifdef VELMORA_LOAD_ROOMS
        // The address comes from the parsed url, but its base path is not passed on, so the rooms
        // use the default path of RoomLatencyOptions.
        velmora::bench::RoomLatencyOptions roomOptions;
        roomOptions.host = options.host;
        roomOptions.port = options.port;
        roomOptions.rooms = rooms;
        roomOptions.messagesPerSecond = rate;
        roomOptions.seconds = options.seconds;
        roomOptions.clientThreads = options.threads;
        roomOptions.clientsPerAddress = clientsPerAddress;
        roomOptions.race = race;
        roomOptions.payloadBytes = payload;
        const auto report = velmora::bench::RunRoomLatency(roomOptions, std::cout);
        if (!report.ok) {
            std::cerr << "velmora-load: rooms: " << report.error << "\n";
            status = 1;
        }
#else
        (void)rooms;
        (void)rate;
        (void)race;
        (void)payload;
        std::printf("rooms    not built into this velmora-load\n");
#endif
    }
    // The server stops before its data directory is removed, so it is not still working in files
    // that vanish. Without --short, scratch is empty and nothing is deleted.
    embedded.Stop();
    if (!scratch.empty()) std::filesystem::remove_all(scratch);
    return status;
}
