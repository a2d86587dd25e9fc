// The room client's network in the browser: the page's WebSocket to the
// room relay and the page's timers, all on the page's one thread, so the
// events reach the provider directly (it still queues them for the main
// thread's next frame, as natively). The session's rules are the native
// network's (RoomSession). With several regions and none cached, the
// first is taken: the browser cannot open the probes' sockets any faster
// than the session's own.
#include <emscripten.h>
#include <emscripten/websocket.h>

#include <algorithm>

#include "engine/services/room_network.h"

namespace velmora::engine {

using Clock = std::chrono::steady_clock;

namespace {

// clang-format off
EM_JS(int, PageIsSecure, (), { return location.protocol === "https:" ? 1 : 0; });
// clang-format on

}  // namespace

// Holds the browser's side of the one connection: the socket handle, the timers and the session
// they belong to. The callbacks are static because Emscripten's C interface hands back a plain
// void pointer, here this object; those that reach the owner pass on the stored session number.
// The object lives as long as its owner and is reused by each connect.
struct RoomNetwork::Browser {
    RoomNetwork* owner = nullptr;
    EMSCRIPTEN_WEBSOCKET_T socket = 0;
    bool open = false;
    // Sent once the socket opens; the browser refuses sends before that.
    std::vector<std::string> queued;
    // Zero means none is pending. A callback resets its own id when it fires, so CancelTimers does
    // not clear a timeout that has already run.
    long pingTimer = 0;
    long streamTimer = 0;
    int session = 0;

    void CancelTimers() {
        if (pingTimer != 0) emscripten_clear_timeout(pingTimer);
        if (streamTimer != 0) emscripten_clear_timeout(streamTimer);
        pingTimer = streamTimer = 0;
    }
    // Can be called with nothing open, as on the first Connect. Resetting the handle makes later
    // Send and Tick calls return at once, and clearing the queue keeps an old session's messages
    // out of the next socket.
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

    // Queued messages go out in the order they were sent, the hello first, since StartSession
    // queues it before anything else. Later sends skip the queue.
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
        // The limit is checked by hand here, while the native socket sets it on its stream. A
        // message of exactly the limit, 65536 bytes by default, still passes.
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
    // A browser error event carries no cause, hence the fixed text. A close event that follows it
    // finds the session already ended, and OnClosed drops it.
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
        if (!owner.session_.Streaming(browser.session)) return;
        // The next timeout is set only after the game's tick has run, so a slow tick delays the
        // stream rather than piling up timeouts.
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

void RoomNetwork::Stop() { browser_->Close(); }

void RoomNetwork::Connect(int session, std::string gameVersion, std::string playerName,
                          std::string cachedRegion) {
    Stop();
    session_.Open(session, std::move(gameVersion), std::move(playerName));
    if (settings_.regions.empty()) {
        events_.closed(session, "no region to connect to", false);
        return;
    }
    auto chosen = std::find_if(settings_.regions.begin(), settings_.regions.end(),
                               [&](const RoomRegion& r) { return r.name == cachedRegion; });
    // A name that matches nothing falls back to the first region, which exists because an empty
    // list has returned above.
    if (chosen == settings_.regions.end()) chosen = settings_.regions.begin();
    events_.regions(session, settings_.regions, chosen->name);
    StartSession(session, *chosen);
}

void RoomNetwork::StartSession(int session, const RoomRegion& region) {
    if (!emscripten_websocket_is_supported()) {
        events_.closed(session, "this browser has no WebSocket", false);
        return;
    }
    // Browsers block a plain ws socket on a page served over https, so the scheme follows the
    // page.
    const std::string url = std::string(PageIsSecure() ? "wss://" : "ws://") + region.host + ":" +
                            std::to_string(region.port) + region.path;
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    // attributes only borrows the text, so url has to stay alive through the call that creates the
    // socket.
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
    // The socket is still connecting, so the hello is queued. Hello also starts the reply timeout
    // that Tick checks, so the two keep this order.
    browser.Send(session_.Hello(Clock::now()));
    Tick(session);
}

void RoomNetwork::Tick(int session) {
    if (!session_.IsCurrent(session) || browser_->socket <= 0) return;
    RoomSession::Due due = session_.Tick(Clock::now());
    if (due.silent) return OnClosed(session, "no reply from the server");
    for (std::string& message : due.send) browser_->Send(std::move(message));
    // Each tick arms a new one-shot timeout for the shorter of the ping and room list intervals,
    // 1000 ms with the defaults.
    browser_->pingTimer =
        emscripten_set_timeout(&Browser::OnPing, double(due.next.count()), browser_.get());
}

void RoomNetwork::OnMessage(int session, std::string_view bytes) {
    if (!session_.IsCurrent(session)) return;
    RoomSession::Received received = session_.Receive(bytes, Clock::now());
    if (!received.error.empty()) return OnClosed(session, received.error);
    for (std::string& message : received.send) browser_->Send(std::move(message));
    if (received.stream == RoomSession::Stream::start) ScheduleStream(session);
    // The id is checked because a Left message asks for a stop even when no stream timeout is
    // pending.
    if (received.stream == RoomSession::Stream::stop && browser_->streamTimer != 0) {
        emscripten_clear_timeout(browser_->streamTimer);
        browser_->streamTimer = 0;
    }
    if (received.message) events_.message(session, std::move(*received.message));
}

void RoomNetwork::ScheduleStream(int session) {
    // streamTick may call Disconnect directly on this thread; without this check OnStream would
    // then arm a timer for an ended session.
    if (!session_.IsCurrent(session)) return;
    browser_->streamTimer = emscripten_set_timeout(
        &Browser::OnStream, double(session_.StreamInterval().count()), browser_.get());
}

// Errors, closes, oversized messages and reply timeouts meet here, and the first one ends the
// session. The event goes last, so a handler that connects again at once finds the old socket
// gone, and Stop does not close its new one.
void RoomNetwork::OnClosed(int session, const std::string& reason) {
    const std::optional<bool> wasWelcomed = session_.Close(session);
    if (!wasWelcomed) return;
    Stop();
    events_.closed(session, reason, *wasWelcomed);
}

void RoomNetwork::Send(int session, std::string message) {
    if (session_.IsCurrent(session)) browser_->Send(std::move(message));
}

void RoomNetwork::Disconnect(int session) {
    // A late call for an old number leaves a newer connection running. No closed event follows.
    if (session_.Close(session).has_value()) Stop();
}

}  // namespace velmora::engine
