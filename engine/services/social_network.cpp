/*
 * Turns log-in, graph and sharing calls into entries on one pending list and answers them from
 * Pump, so a callback does not run inside the call that asked for it. An entry holds a web
 * request, or none when the answer is already known. ResultOf turns a finished request into a
 * GraphResult, and the log-in callback stores the session whose token later graph calls send. All
 * of this shares one Provider without a lock. Configure comes first, then Initialize, since
 * IsLoggedIn stays false until then.
 */
#include "engine/services/social_network.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/device.h"

namespace velmora::engine {
namespace {

struct Waiting {
    std::shared_ptr<WebRequest> request;  // none: answered at the next Pump
    std::function<void(const WebRequest*)> onDone;
};

struct Provider {
    std::string graphAddress;
    std::string dataDir;
    bool initialized = false;
    std::optional<GraphSessionStore> store;
    std::vector<Waiting> pending;
};

// Built on first use, so it does not depend on the order in which other statics are set up.
Provider& State() {
    static Provider provider;
    return provider;
}

// Configure leaves a non-empty base ending in "/", so leading slashes are dropped here: "/me" and
// "me" both give the base followed by "me".
std::string Address(const std::string& path) {
    const std::string& base = State().graphAddress;
    std::string_view relative = path;
    while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    return base + std::string(relative);
}

GraphResult ResultOf(const WebRequest* request) {
    GraphResult result;
    // Graph sends nothing without a session and ends up here with null; rawText then stays empty
    // and parsed stays discarded.
    if (!request) {
        result.error = "not logged in";
        return result;
    }
    result.rawText = request->Text();
    const auto bytes = request->Bytes();
    result.bytes.assign(bytes.begin(), bytes.end());
    // The false turns exceptions off: a body that is not JSON, such as a picture, gives a
    // discarded value instead of a throw.
    result.parsed = nlohmann::json::parse(result.rawText, nullptr, false);
    if (!request->Error().empty()) {
        // The graph's own error message when it sent one, else the transport's.
        const auto& parsed = result.parsed;
        // value() throws on anything but an object, so the is_object tests have to come first.
        if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_object() &&
            parsed["error"].value("message", nlohmann::json()).is_string())
            result.error = parsed["error"]["message"].get<std::string>();
        else
            result.error = request->Error();
    }
    return result;
}

void Queue(std::shared_ptr<WebRequest> request, std::function<void(const WebRequest*)> onDone) {
    State().pending.push_back({std::move(request), std::move(onDone)});
}

// Opened and loaded on first need, then kept until Configure or Reset drops it; a reference held
// across either of them would dangle.
GraphSessionStore& Store() {
    Provider& p = State();
    if (!p.store) {
        p.store.emplace((std::filesystem::path(p.dataDir.empty() ? Device::DataDir() : p.dataDir) /
                         "social-graph.json")
                            .string());
        p.store->Load();
    }
    return *p.store;
}

}  // namespace

void SocialNetwork::Configure(const std::string& graphAddress, const std::string& dataDir) {
    Provider& p = State();
    p.graphAddress = graphAddress;
    if (!p.graphAddress.empty() && p.graphAddress.back() != '/') p.graphAddress += '/';
    p.dataDir = dataDir;
    // Makes the next Store() call load the file from the new folder.
    p.store.reset();
}

const std::string& SocialNetwork::GraphAddress() { return State().graphAddress; }

bool SocialNetwork::IsInitialized() { return State().initialized; }

void SocialNetwork::Initialize(std::function<void()> done) {
    Store();
    State().initialized = true;
    Queue(nullptr, [done = std::move(done)](const WebRequest*) {
        if (done) done();
    });
}

void SocialNetwork::ActivateApp() {}

// Before Initialize the first test fails, so asking does not open the store.
bool SocialNetwork::IsLoggedIn() { return State().initialized && Store().session().has_value(); }

std::string SocialNetwork::UserId() { return IsLoggedIn() ? Store().session()->id : std::string(); }

void SocialNetwork::LogIn(const std::string& name, const std::vector<std::string>&,
                          LoginCallback callback) {
    if (name.empty()) {
        Queue(nullptr, [callback](const WebRequest*) {
            if (callback) callback({"", true});
        });
        return;
    }
    FormFields form = {{"name", name}};
    if (const auto secret = Store().SecretOf(name)) form.emplace_back("secret", *secret);
    auto request = WebClient::Shared().Post(Address("login"), form);
    Queue(request, [name, callback](const WebRequest* done) {
        GraphResult result = ResultOf(done);
        const auto& reply = result.parsed;
        // Checked in full before anything is stored, because the plain get calls below rely on
        // both fields being strings.
        const bool good = result.error.empty() && reply.is_object() &&
                          reply.value("access_token", nlohmann::json()).is_string() &&
                          reply.value("id", nlohmann::json()).is_string();
        if (!good) {
            // Status 401 alone marks the name as refused; a malformed reply with another status
            // does not.
            if (callback)
                callback({result.error.empty() ? "malformed log-in reply" : result.error, false,
                          done && done->StatusCode() == 401});
            return;
        }
        GraphSessionStore& store = Store();
        // A reply without a secret leaves the stored one as it was.
        if (const auto secret = reply.find("secret"); secret != reply.end() && secret->is_string())
            store.SetSecret(name, secret->get<std::string>());
        store.SetSession(GraphSession{reply["id"].get<std::string>(), name,
                                      reply["access_token"].get<std::string>()});
        // A failed save still leaves the player logged in for this run.
        if (!store.Save())
            log::Warn("social graph: the session could not be kept for the next launch");
        if (callback) callback({});
    });
}

void SocialNetwork::RequestPublish(const std::string&, LoginCallback callback) {
    Queue(nullptr, [callback](const WebRequest*) {
        if (callback) callback({});
    });
}

void SocialNetwork::LogOut() {
    GraphSessionStore& store = Store();
    store.SetSession(std::nullopt);
    store.Save();
}

void SocialNetwork::Graph(const std::string& path, GraphMethod method, const FormFields& form,
                          GraphCallback callback) {
    std::shared_ptr<WebRequest> request;
    if (IsLoggedIn()) {
        const std::string& token = Store().session()->token;
        request = method == GraphMethod::post
                      ? WebClient::Shared().PostAuthorized(Address(path), form, token)
                      : WebClient::Shared().GetAuthorized(Address(path), token);
    }
    // When logged out the request is null, so the error reaches the callback by the same path, at
    // the next Pump.
    Queue(request, [callback](const WebRequest* done) {
        const GraphResult result = ResultOf(done);
        // Logging out before the callback lets it see IsLoggedIn() false and start a new log-in;
        // the result was copied out beforehand.
        if (done && done->StatusCode() == 401) {
            // The token ran out or was dropped: the player logs in again.
            LogOut();
        }
        if (callback) callback(result);
    });
}

void SocialNetwork::ShareLink(const ShareLinkContent& content, GraphCallback callback) {
    // The address is opened at once; just the outcome waits for Pump.
    const bool opened = Device::OpenAddress(content.contentUrl);
    Queue(nullptr, [opened, callback](const WebRequest*) {
        GraphResult result;
        if (!opened) result.error = "the share address could not be opened";
        if (callback) callback(result);
    });
}

void SocialNetwork::AppRequest(const std::string& message, const std::vector<std::string>& to,
                               GraphCallback callback) {
    if (to.empty()) {
        Queue(nullptr, [callback](const WebRequest*) {
            // The error stays empty: callers recognise a cancelled dialog by the missing "to".
            GraphResult cancelled;
            cancelled.rawText = "{\"cancelled\":true}";
            cancelled.parsed = nlohmann::json::parse(cancelled.rawText);
            if (callback) callback(cancelled);
        });
        return;
    }
    // Ids 7 and 9 become "7,9".
    std::string ids;
    for (const std::string& id : to) ids += (ids.empty() ? "" : ",") + id;
    Graph("me/apprequests", GraphMethod::post, {{"to", ids}, {"message", message}},
          std::move(callback));
}

void SocialNetwork::Pump() {
    std::vector<Waiting>& pending = State().pending;
    // Every frame of a run: nothing is made while the replies are on their way.
    const auto isDone = [](const Waiting& w) { return !w.request || w.request->IsDone(); };
    if (std::none_of(pending.begin(), pending.end(), isDone)) return;
    // Callbacks may queue new requests; those wait for the next Pump.
    std::vector<Waiting> ready;
    // Unfinished entries move to the front and finished ones to the back, each group in queue
    // order. With A waiting, B finished and C without a request, A stays while B and then C are
    // answered; a request queued by B's callback lands behind A.
    auto done = std::stable_partition(pending.begin(), pending.end(), [](const Waiting& p) {
        return p.request && !p.request->IsDone();
    });
    std::move(done, pending.end(), std::back_inserter(ready));
    pending.erase(done, pending.end());
    // Runs over the local list, because a callback that queues a request may reallocate pending.
    for (Waiting& p : ready) p.onDone(p.request.get());
}

void SocialNetwork::Reset() { State() = Provider{}; }

std::size_t SocialNetwork::Pending() { return State().pending.size(); }

}  // namespace velmora::engine
