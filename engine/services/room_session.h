#pragma once
// The rules of one room session, the same whatever carries its bytes (Beast
// natively, the page's WebSocket in the browser):
//   - a Hello first;
//   - after the Welcome, pings that measure the round trip, and a server
//     that stays silent longer than the reply timeout is given up on;
//   - the lobby's room list asked for at once and then refreshed, while in
//     no room;
//   - stream ticks at the send rate while in a room.
// The transport sends what it is handed, keeps the timers and closes when
// told. Every call but RoundTripMs comes from the transport's one thread;
// RoundTripMs may be read from any thread. A session number tells a
// current report from a stale one; 0 is no session.
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/room_client_settings.h"
#include "protocol/rooms/room_messages.h"

namespace velmora::engine {

class RoomSession {
  public:
    using Clock = std::chrono::steady_clock;

    // What a keep-alive tick asks of the transport.
    struct Due {
        bool silent = false;  // close: the server stopped answering
        std::vector<std::string> send;
        std::chrono::milliseconds next{0};  // when to tick again
    };
    enum class Stream { keep, start, stop };
    // What a message from the server asks of the transport.
    struct Received {
        std::string error;  // set: close with this reason, nothing else holds
        std::vector<std::string> send;
        Stream stream = Stream::keep;
        // For the game; none for the session's own pongs.
        std::optional<protocol::rooms::RelayMessage> message;
    };

    explicit RoomSession(const RoomClientSettings& settings) : settings_(settings) {}
    RoomSession(const RoomSession&) = delete;
    RoomSession& operator=(const RoomSession&) = delete;

    // A new session replaces any other; nothing is sent yet.
    void Open(int session, std::string gameVersion, std::string playerName);
    bool IsCurrent(int session) const { return session != 0 && session == session_; }
    const std::string& gameVersion() const { return gameVersion_; }
    const std::string& playerName() const { return playerName_; }
    // The first message once the socket is asked to open; the reply
    // timeout counts from now.
    std::string Hello(Clock::time_point now);
    // Ends `session` when it is the current one: whether it had been
    // welcomed (a loss rather than a failed connect). Nothing when stale.
    std::optional<bool> Close(int session);

    Due Tick(Clock::time_point now);
    Received Receive(std::string_view bytes, Clock::time_point now);
    // Whether stream ticks of `session` go on.
    bool Streaming(int session) const { return IsCurrent(session) && inRoom_; }
    std::chrono::milliseconds StreamInterval() const;
    int RoundTripMs() const { return roundTripMs_; }

  private:
    std::string Ping() const;

    const RoomClientSettings& settings_;
    int session_ = 0;
    std::string gameVersion_;
    std::string playerName_;
    bool welcomed_ = false;
    bool inRoom_ = false;
    Clock::time_point lastReply_;
    Clock::time_point lastList_;
    std::atomic<int> roundTripMs_{-1};
};

}  // namespace velmora::engine
