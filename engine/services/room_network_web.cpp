// The room client's network in the browser: the page's WebSocket to the
// room relay and the page's timers, all on the page's one thread, so the
// events reach the provider directly (it still queues them for the main
// thread's next frame, as natively). The session keeps the same rules as
// the native network: a Hello first, pings that measure the round trip and
// detect a silent server, the lobby's room list refreshed, stream ticks at
// the send rate while in a room. With several regions and none cached, the
// first is taken: the browser cannot open the probes' sockets any faster
// than the session's own.
#include <emscripten.h>
#include <emscripten/websocket.h>

#include <algorithm>

#include "engine/services/room_network.h"
#include "protocol/rooms/room_codec.h"

namespace velmora::engine {

namespace proto = protocol::rooms;
using Clock = std::chrono::steady_clock;

namespace {

std::uint64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
        .count();
}

// clang-format off
EM_JS(int, PageIsSecure, (), { return location.protocol === "https:" ? 1 : 0; });
// clang-format on

}  // namespace

struct RoomNetwork::Browser {
    RoomNetwork* owner = nullptr;
    EMSCRIPTEN_WEBSOCKET_T socket = 0;
    bool open = false;
    // Sent once the socket opens; the browser refuses sends before that.
    std::vector<std::string> queued;
    long pingTimer = 0;
    long streamTimer = 0;
    int session = 0;

    void CancelTimers() {
        if (pingTimer != 0) emscripten_clear_timeout(pingTimer);
        if (streamTimer != 0) emscripten_clear_timeout(streamTimer);
        pingTimer = streamTimer = 0;
    }
    void Close() {
        CancelTimers();
        if (socket > 0) {
            emscripten_websocket_close(socket, 1000, "bye");
            emscripten_websocket_delete(socket);
        }
        socket = 0;
        open = false;
        queued.clear();
    }
    void Send(std::string message) {
        if (socket <= 0) return;
        if (!open) {
            queued.push_back(std::move(message));
            return;
        }
        emscripten_websocket_send_binary(socket, message.data(),
                                         static_cast<std::uint32_t>(message.size()));
    }

    static EM_BOOL OnOpen(int, const EmscriptenWebSocketOpenEvent*, void* self) {
        auto& browser = *static_cast<Browser*>(self);
        browser.open = true;
        for (std::string& message : browser.queued) {
            emscripten_websocket_send_binary(browser.socket, message.data(),
                                             static_cast<std::uint32_t>(message.size()));
        }
        browser.queued.clear();
        return EM_TRUE;
    }
    static EM_BOOL OnMessage(int, const EmscriptenWebSocketMessageEvent* event, void* self) {
        auto& browser = *static_cast<Browser*>(self);
        if (event->numBytes > browser.owner->settings_.maxMessageBytes) {
            browser.owner->OnClosed(browser.session, "message from the server too large");
            return EM_TRUE;
        }
        browser.owner->OnMessage(
            browser.session,
            std::string_view(reinterpret_cast<const char*>(event->data), event->numBytes));
        return EM_TRUE;
    }
    static EM_BOOL OnClose(int, const EmscriptenWebSocketCloseEvent* event, void* self) {
        auto& browser = *static_cast<Browser*>(self);
        std::string reason = "the room server closed the connection";
        if (event->reason[0] != '\0') reason += std::string(": ") + event->reason;
        browser.owner->OnClosed(browser.session, reason);
        return EM_TRUE;
    }
    static EM_BOOL OnError(int, const EmscriptenWebSocketErrorEvent*, void* self) {
        auto& browser = *static_cast<Browser*>(self);
        browser.owner->OnClosed(browser.session, "cannot reach the room server");
        return EM_TRUE;
    }
    static void OnPing(void* self) {
        auto& browser = *static_cast<Browser*>(self);
        browser.pingTimer = 0;
        browser.owner->Tick(browser.session);
    }
    static void OnStream(void* self) {
        auto& browser = *static_cast<Browser*>(self);
        browser.streamTimer = 0;
        RoomNetwork& owner = *browser.owner;
        if (browser.session != owner.session_ || !owner.inRoom_) return;
        owner.events_.streamTick(browser.session);
        owner.ScheduleStream(browser.session);
    }
};

RoomNetwork::RoomNetwork(RoomClientSettings settings, Events events)
    : settings_(std::move(settings)),
      events_(std::move(events)),
      browser_(std::make_unique<Browser>()) {
    browser_->owner = this;
}

RoomNetwork::~RoomNetwork() { Stop(); }

void RoomNetwork::Stop() {
    browser_->Close();
    welcomed_ = inRoom_ = false;
    roundTripMs_ = -1;
}

void RoomNetwork::Connect(int session, std::string gameVersion, std::string playerName,
                          std::string cachedRegion) {
    Stop();
    session_ = session;
    gameVersion_ = std::move(gameVersion);
    playerName_ = std::move(playerName);
    if (settings_.regions.empty()) {
        events_.closed(session, "no region to connect to", false);
        return;
    }
    auto chosen = std::find_if(settings_.regions.begin(), settings_.regions.end(),
                               [&](const RoomRegion& r) { return r.name == cachedRegion; });
    if (chosen == settings_.regions.end()) chosen = settings_.regions.begin();
    events_.regions(session, settings_.regions, chosen->name);
    StartSession(session, *chosen);
}

void RoomNetwork::StartSession(int session, const RoomRegion& region) {
    if (!emscripten_websocket_is_supported()) {
        events_.closed(session, "this browser has no WebSocket", false);
        return;
    }
    const std::string url = std::string(PageIsSecure() ? "wss://" : "ws://") + region.host + ":" +
                            std::to_string(region.port) + region.path;
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = url.c_str();
    attributes.protocols = nullptr;
    attributes.createOnMainThread = EM_TRUE;
    const EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
    if (socket <= 0) {
        events_.closed(session, "cannot open a WebSocket to " + url, false);
        return;
    }
    Browser& browser = *browser_;
    browser.socket = socket;
    browser.session = session;
    emscripten_websocket_set_onopen_callback(socket, &browser, &Browser::OnOpen);
    emscripten_websocket_set_onmessage_callback(socket, &browser, &Browser::OnMessage);
    emscripten_websocket_set_onclose_callback(socket, &browser, &Browser::OnClose);
    emscripten_websocket_set_onerror_callback(socket, &browser, &Browser::OnError);
    browser.Send(proto::Encode(
        proto::ClientMessage{proto::Hello{proto::kProtocolRevision, gameVersion_, playerName_}}));
    lastReply_ = Clock::now();
    Tick(session);
}

// One timer keeps the session alive, measures the round trip, refreshes the
// lobby's room list, and gives up on a server that stopped answering.
void RoomNetwork::Tick(int session) {
    if (session != session_ || browser_->socket <= 0) return;
    const auto now = Clock::now();
    if (now - lastReply_ > settings_.replyTimeout)
        return OnClosed(session, "no reply from the server");
    if (welcomed_) {
        browser_->Send(proto::Encode(proto::ClientMessage{proto::Ping{NowMicros()}}));
        if (!inRoom_ && now - lastList_ >= settings_.roomListInterval) {
            lastList_ = now;
            browser_->Send(proto::Encode(proto::ClientMessage{proto::ListRooms{}}));
        }
    }
    const auto wait = std::min(settings_.pingInterval, settings_.roomListInterval);
    browser_->pingTimer =
        emscripten_set_timeout(&Browser::OnPing, double(wait.count()), browser_.get());
}

void RoomNetwork::OnMessage(int session, std::string_view bytes) {
    if (session != session_) return;
    lastReply_ = Clock::now();
    auto parsed = proto::ParseRelayMessage(bytes);
    if (!parsed.message) return OnClosed(session, "bad message from the server: " + parsed.error);
    auto& message = *parsed.message;
    if (const auto* pong = std::get_if<proto::Pong>(&message)) {
        roundTripMs_ = static_cast<int>((NowMicros() - pong->stamp + 999) / 1000);
        return;
    }
    if (std::holds_alternative<proto::Welcome>(message)) {
        welcomed_ = true;
        lastList_ = Clock::now();
        browser_->Send(proto::Encode(proto::ClientMessage{proto::ListRooms{}}));
        browser_->Send(proto::Encode(proto::ClientMessage{proto::Ping{NowMicros()}}));
    } else if (std::holds_alternative<proto::Joined>(message)) {
        const bool wasInRoom = inRoom_;
        inRoom_ = true;
        if (!wasInRoom) ScheduleStream(session);
    } else if (std::holds_alternative<proto::Left>(message)) {
        inRoom_ = false;
        if (browser_->streamTimer != 0) emscripten_clear_timeout(browser_->streamTimer);
        browser_->streamTimer = 0;
    }
    events_.message(session, std::move(message));
}

void RoomNetwork::ScheduleStream(int session) {
    if (session != session_) return;
    browser_->streamTimer = emscripten_set_timeout(
        &Browser::OnStream, 1000.0 / std::max(1, settings_.sendRatePerSecond), browser_.get());
}

void RoomNetwork::OnClosed(int session, const std::string& reason) {
    if (session != session_) return;
    const bool wasWelcomed = welcomed_;
    Stop();
    session_ = 0;
    events_.closed(session, reason, wasWelcomed);
}

void RoomNetwork::Send(int session, std::string message) {
    if (session == session_) browser_->Send(std::move(message));
}

void RoomNetwork::Disconnect(int session) {
    if (session != session_) return;
    Stop();
    session_ = 0;
}

}  // namespace velmora::engine
