/*
 * Holds the one room client the game talks to. Configure sets the server, Client builds the
 * connection object on first demand and returns the same one afterwards, and an installed client
 * takes precedence over it.
 */
#include "game/multiplayer/room_connection.h"

#include <charconv>

#include "engine/services/web_socket_room_client.h"
#include "game/state/save_load_data.h"

namespace velmora::game {
namespace {

struct State {
    std::string host;
    std::uint16_t port = 0;
    std::unique_ptr<engine::RoomClient> owned;
    engine::RoomClient* installed = nullptr;
};

State& Current() {
    static State state;
    return state;
}

// "http://127.0.0.1:8642/" → host and port; false for anything else.
bool SplitBase(const std::string& base, std::string& host, std::uint16_t& port) {
    const std::string scheme = "http://";
    if (base.rfind(scheme, 0) != 0) return false;
    const std::string rest = base.substr(scheme.size());
    const std::size_t colon = rest.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::size_t slash = rest.find('/', colon);
    // For "host:8642/" the colon is at 4 and the slash at 9, so 9 - 4 - 1 = 4 characters are
    // taken, "8642".
    const std::string digits =
        rest.substr(colon + 1, slash == std::string::npos ? std::string::npos : slash - colon - 1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses trailing characters such as "86x", which from_chars alone would read
    // as 86.
    if (error != std::errc{} || end != digits.data() + digits.size() || value == 0 || value > 65535)
        return false;
    host = rest.substr(0, colon);
    port = static_cast<std::uint16_t>(value);
    return true;
}

}  // namespace

void RoomConnection::Configure(const std::string& serverBase) {
    State& state = Current();
    // Dropping the old client makes the next Client() call build one for the new host. Pointers to
    // it end here, and a listener must be set again.
    state.owned.reset();
    state.host.clear();
    state.port = 0;
    if (!SplitBase(serverBase, state.host, state.port)) state.host.clear();
}

// Only the pointer is kept, so the caller must keep the client alive while it is installed.
void RoomConnection::Install(engine::RoomClient* client) { Current().installed = client; }

void RoomConnection::Shutdown() {
    State& state = Current();
    state.owned.reset();
    state.installed = nullptr;
}

engine::RoomClient* RoomConnection::Client() {
    State& state = Current();
    if (state.installed) return state.installed;
    if (state.owned) return state.owned.get();
    if (state.host.empty()) return nullptr;
    engine::RoomClientSettings settings;
    settings.regions = {{"local", state.host, state.port, "/rooms", -1}};
    settings.regionCache = SaveLoadData::store();
    settings.regionCacheKey = kRegionCacheKey;
    state.owned = std::make_unique<engine::WebSocketRoomClient>(settings);
    return state.owned.get();
}

}  // namespace velmora::game
