#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora::server {

// Bounds on what one client may cost the server.
struct ServerLimits {
    std::size_t maxHeaderBytes = 8 * 1024;
    std::size_t maxBodyBytes = 16 * 1024;
    int idleSeconds = 30;
    // Client connections, HTTP and room relay together. Start lowers it to
    // what the descriptor limit allows (after raising the soft limit to the
    // hard one), keeping descriptorReserve or 1/32 of the limit, whichever
    // is more, for everything else: the store's files, refusals being
    // written, lingering closes.
    std::size_t maxConnections = 20'000;
    std::size_t descriptorReserve = 128;
    std::size_t maxConnectionsPerAddress = 1'024;
    // With every connection taken, one idle at least this long is closed to
    // let a newcomer in; with none, the newcomer is answered 503.
    int shedIdleMillis = 2'000;
    // After an error reply that ends a connection in the middle of a
    // request, what the client still sends is read and dropped for at most
    // this long, so that the reply is not lost to a reset.
    int lingerMillis = 1'000;
    // Uploads waiting for their commit; past this the server answers "busy".
    std::size_t maxQueuedUploads = 50'000;
    std::size_t maxUploadsPerCommit = 4'096;
    // Upload ids (protocol::kUploadIdField) remembered, so that a retry is
    // answered "Done" without being applied twice: the most recent ones, for
    // at most uploadIdSeconds.
    std::size_t rememberedUploadIds = 100'000;
    int uploadIdSeconds = 600;
    int maxBoardRows = 100;
    // Room relay connections from one address (players behind one NAT, or
    // a load test on loopback); the relay's other bounds are its own.
    std::size_t roomConnectionsPerAddress = 64;
    // Development graph log-ins per client address: each one is a write, and
    // a game logs in once per launch.
    double graphLoginsPerSecond = 1;
    double graphLoginBurst = 20;
    // The SQLite write-ahead log is copied back into the database whenever
    // a commit leaves it longer than this, so it stays near this size. A
    // page that several uploads rewrite between two copies is copied once,
    // so a longer log means fewer pages copied and synced per upload
    // (measured: a third more uploads per second than with 8 MiB), while a
    // restart after a crash still replays it in a few hundredths of a second.
    std::int64_t maxLogBytes = 32 * 1024 * 1024;
    // Drawn graph pictures kept in memory (each is about 64 KiB).
    std::size_t pictureCacheBytes = 16 * 1024 * 1024;
};

struct ServerConfig {
    std::string listenHost = "127.0.0.1";
    std::uint16_t port = 8642;  // 0: any free port (see Server::Port)
    // "sqlite:PATH" or "postgresql://..."; empty: SQLite file in dataDir.
    std::string dbUrl;
    std::string dataDir = ".";
    // The web build's folder, served at /play/; empty: not served.
    std::string playDir;
    int threads = 0;  // 0: one per core the process may run on
    // The room relay runs on threads of its own: a few are enough for
    // thousands of rooms, and keeping them off the HTTP pool keeps relay
    // latency low while boards and uploads are busy.
    int relayThreads = 2;
    ServerLimits limits;
    // Game tables the score scripts accept, and the goal scripts' tables.
    std::vector<std::string> scoreTables = {"useVelmora"};
    std::string missionTable = "MissionskDash";
    std::string challengeTable = "ChallengekDash";
    // Where Others/ChangeLink.php sends players; it redirects to this host only.
    std::string storeUrl = "https://store.velmora.invalid/app/velmora";
    // Lifetime of a development graph login.
    std::int64_t tokenSeconds = 30LL * 24 * 3600;
};

}  // namespace velmora::server
