// In the browser the game's server is the one that served the page: the
// page's loader passes its origin as --server. There is no embedded server
// and no local port to probe.
#include "app/server_link.h"

namespace velmora::app {

struct ServerLink::Embedded {};

bool LocalPortAnswers(int, int) { return false; }

ServerLink::ServerLink(int localPort) : localPort_(localPort) {}

std::string ServerLink::LocalAddress() const {
    return "http://127.0.0.1:" + std::to_string(localPort_) + "/";
}

ServerLink::~ServerLink() = default;

std::string ServerLink::Connect(bool offline, const std::string& serverUrl, const std::string&,
                                std::string& error) {
    if (offline) return "";
    if (serverUrl.empty()) error = "the page gave no server address";
    return serverUrl;
}

void ServerLink::Disconnect() {}

}  // namespace velmora::app
