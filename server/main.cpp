// velmora-server: the game's score server, goals, development graph,
// geocoder and room relay; plus the admin commands that publish goals.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "server/embedded_server.h"
#include "server/goal_service.h"
#include "server/store/sql_store.h"

namespace {

using velmora::server::GoalKind;
using velmora::server::GoalService;

// An explicit --db wins; otherwise the default data folder "." gives sqlite:./velmora-server.db.
std::string DefaultDb(const std::string& dataDir, const std::string& db) {
    return db.empty() ? "sqlite:" + dataDir + "/velmora-server.db" : db;
}

// Works on the store directly, with no server started, and leaves the checks to
// GoalService::Publish. Returns the exit code: 0 once stored, 2 on any failure reported here.
int Publish(GoalKind kind, const std::string& url, const std::string& record, std::string day) {
    auto store = velmora::server::SqlStore::Open(url);
    if (!store) {
        std::cerr << "velmora-server: " << store.error() << "\n";
        return 2;
    }
    if (day.empty()) day = GoalService::DayOf(std::chrono::system_clock::now());
    GoalService goals(*store.value());
    if (auto done = goals.Publish(kind, record, day); !done) {
        std::cerr << "velmora-server: " << done.error() << "\n";
        return 2;
    }
    std::cout << "published for " << day << ": " << record << "\n";
    return 0;
}

}  // namespace

// Parses the options, then either stores one record and exits, or runs the server until a stop
// signal. Exit code 2 means a bad --listen value or a failed publish, 1 a server that did not
// start.
int main(int argc, char** argv) {
    CLI::App app{"velmora-server: score server, goals, graph, geocoder and rooms"};
    app.fallthrough();  // --db and --data-dir may follow the admin subcommands
    std::string listen = "127.0.0.1:8642";
    std::string db;
    std::string dataDir = ".";
    int threads = 0;
    int relayThreads = 2;
    app.add_option("--listen", listen, "HOST:PORT to listen on (default 127.0.0.1:8642)");
    app.add_option("--db", db, "sqlite:PATH or postgresql://... (default: SQLite in the data dir)");
    app.add_option("--data-dir", dataDir, "folder of the SQLite file");
    std::string playDir;
    app.add_option("--play-dir", playDir,
                   "the web build's folder, served at /play/ (default: none)");
    app.add_option("--threads", threads, "worker threads (default: one per usable core)");
    app.add_option("--relay-threads", relayThreads, "room relay threads (default 2)");
    std::size_t roomConnections = velmora::server::ServerLimits{}.roomConnectionsPerAddress;
    app.add_option("--room-connections-per-address", roomConnections,
                   "room relay connections one address may hold (default 64)");
    std::int64_t maxLogBytes = velmora::server::ServerLimits{}.maxLogBytes;
    app.add_option("--max-log-bytes", maxLogBytes,
                   "SQLite: the write-ahead log is kept below about this size (default 32 MiB)")
        ->check(CLI::Range(std::int64_t{64 * 1024}, std::int64_t{1} << 40));

    std::string record, day;
    auto* mission = app.add_subcommand("publish-mission", "validate and publish a mission record");
    mission->add_option("RECORD", record, "six ';'-separated fields")->required();
    mission->add_option("--day", day, "YYYY-MM-DD (default: today, UTC)");
    auto* challenge =
        app.add_subcommand("publish-challenge", "validate and publish a challenge record");
    challenge->add_option("RECORD", record, "five ';'-separated fields")->required();
    challenge->add_option("--day", day, "YYYY-MM-DD (default: today, UTC)");
    // Returns from main at once on a parse error or --help, so nothing below runs with half-read
    // options.
    CLI11_PARSE(app, argc, argv);

    if (*mission) return Publish(GoalKind::mission, DefaultDb(dataDir, db), record, day);
    if (*challenge) return Publish(GoalKind::challenge, DefaultDb(dataDir, db), record, day);

    velmora::server::ServerConfig config;
    // The last colon splits host from port, as an IPv6 host has colons of its own. localhost:8642
    // splits at index 9.
    const std::size_t colon = listen.rfind(':');
    if (colon == std::string::npos) {
        std::cerr << "velmora-server: --listen wants HOST:PORT\n";
        return 2;
    }
    config.listenHost = listen.substr(0, colon);
    // Brackets only set an IPv6 host apart from its port, so they are dropped: a bracketed host of
    // five characters keeps its middle three.
    if (config.listenHost.size() > 2 && config.listenHost.front() == '[') {
        config.listenHost = config.listenHost.substr(1, config.listenHost.size() - 2);
    }
    try {
        const int port = std::stoi(listen.substr(colon + 1));
        // stoi throws on text without a number or beyond int, and this throw joins those in the
        // catch below. Port 0 passes: it asks for a free port.
        if (port < 0 || port > 65535) throw std::out_of_range("port");
        config.port = static_cast<std::uint16_t>(port);
    } catch (const std::exception&) {
        std::cerr << "velmora-server: bad port in --listen\n";
        return 2;
    }
    // Passed on as given, even when empty, with dataDir beside it; DefaultDb is applied only for
    // the publish commands.
    config.dbUrl = db;
    config.dataDir = dataDir;
    config.playDir = playDir;
    config.threads = threads;
    config.relayThreads = relayThreads;
    config.limits.roomConnectionsPerAddress = roomConnections;
    config.limits.maxLogBytes = maxLogBytes;

    // Block the stop signals in every thread; main waits for them below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the mask of the thread that creates them, so this must come before Start.
    // Otherwise a worker could be handed SIGTERM, whose default action ends the process without
    // Stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    velmora::server::Server server;
    if (auto started = server.Start(config); !started) {
        std::cerr << "velmora-server: " << started.error() << "\n";
        return 1;
    }
    // The port comes from the server, since config.port is still 0 when a free one was chosen.
    // std::endl flushes, so a script reading a pipe sees the line at once.
    std::cout << "velmora-server listening on " << config.listenHost << ":" << server.Port()
              << std::endl;
    int signal = 0;
    // A signal sent while Start was running stays pending and is taken here.
    sigwait(&stopSignals, &signal);
    std::cout << "velmora-server stopping" << std::endl;
    server.Stop();
    return 0;
}
