#include "app/game_wiring.h"

#include "app/server_link.h"

namespace velmora::app {

const GameHooks& GameWiring() {
    static ServerLink serverLink;
    static const GameHooks hooks = [] {
        GameHooks h;
        h.connectServer = [](bool offline, const std::string& url, const std::string& dataDir, std::string& error) {
            return serverLink.Connect(offline, url, dataDir, error);
        };
        h.disconnectServer = [] { serverLink.Disconnect(); };
        return h;
    }();
    return hooks;
}

}  // namespace velmora::app
