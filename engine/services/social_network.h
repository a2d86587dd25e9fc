#pragma once
// The social network as the game reaches it: log-in, graph requests, link
// sharing and app requests. This local provider speaks to the development
// social graph of velmora-server over HTTP. The access token and the secret
// of the player's name stay inside the provider (and its file in the data
// folder); they are never logged, shown or handed to the game.
//
// Replies are delivered by Pump(), which the game calls once a frame on the
// main thread, in the order they arrived.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/web_client.h"
#include "engine/services/graph_session_store.h"

namespace velmora::engine {

struct GraphResult {
    std::string error;  // empty on success
    std::string rawText;
    // The reply parsed as JSON; discarded (is_discarded()) when it is not JSON.
    nlohmann::json parsed = nlohmann::json(nlohmann::json::value_t::discarded);
    // The body as bytes (a picture when the reply is one).
    std::vector<std::uint8_t> bytes;
};

struct LoginResult {
    std::string error;  // empty when logged in
    bool cancelled = false;
    // The graph turned the name down: it belongs to another player (whose
    // secret this device does not hold). Any other error may pass on a retry.
    bool refused = false;
};

enum class GraphMethod { get, post };

struct ShareLinkContent {
    std::string contentUrl;
    std::string title;
    std::string description;
    std::string photoUrl;
};

class SocialNetwork {
  public:
    using GraphCallback = std::function<void(const GraphResult&)>;
    using LoginCallback = std::function<void(const LoginResult&)>;

    // graphAddress: base of the graph ("http://host:port/graph/"); the
    // session file goes to dataDir.
    static void Configure(const std::string& graphAddress, const std::string& dataDir);
    static const std::string& GraphAddress();

    static bool IsInitialized();
    // Reads the stored session; done runs at the next Pump().
    static void Initialize(std::function<void()> done);
    static void ActivateApp();

    static bool IsLoggedIn();
    // The id of the current token's user; empty when logged out.
    static std::string UserId();

    // Logs in as name (the name the game's dialog asked for). An empty name
    // is a cancelled log-in. Permissions are recorded, the graph grants all.
    static void LogIn(const std::string& name, const std::vector<std::string>& permissions,
                      LoginCallback callback);
    static void RequestPublish(const std::string& permission, LoginCallback callback);
    static void LogOut();

    // path: relative to the graph address, with or without a leading "/".
    static void Graph(const std::string& path, GraphMethod method, const FormFields& form,
                      GraphCallback callback);

    // Opens the share address in the browser (through the device's opener);
    // the callback learns whether the address was opened.
    static void ShareLink(const ShareLinkContent& content, GraphCallback callback);
    // Sends an app request to the given user ids; the reply's "to" lists
    // those it reached. No recipients is a cancelled dialog (no "to").
    static void AppRequest(const std::string& message, const std::vector<std::string>& to,
                           GraphCallback callback);

    static void Pump();
    // Forgets configuration, session and pending replies (tests, relaunch).
    static void Reset();
    static std::size_t Pending();
};

}  // namespace velmora::engine
