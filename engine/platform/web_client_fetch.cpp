// The browser's web client: each request is a fetch on the page's own event
// loop. Replies land between frames (the browser runs its callbacks outside
// the frame callback) and are handed to the game by Pump() in arrival order,
// as the libcurl client does.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/web_client.h"

namespace velmora::engine {

struct WebClient::Transfer {
    std::shared_ptr<WebRequest> request;
    emscripten_fetch_t* fetch = nullptr;
    // The browser reads these while the request is in flight.
    std::string postBody;
    std::string authorization;
    std::vector<const char*> headers;
    std::size_t maxBodyBytes = 0;
    // Filled by the browser's callback, read by Pump().
    std::uint64_t arrival = 0;
    long status = 0;
    std::string reply;
    std::string error;

    // Closing a fetch still in flight aborts it, and its callbacks never run.
    ~Transfer() {
        if (fetch != nullptr) emscripten_fetch_close(fetch);
    }

    static std::uint64_t NextArrival() {
        static std::uint64_t counter = 0;
        return ++counter;
    }

    static void OnDone(emscripten_fetch_t* fetch, bool transportOk) {
        auto& transfer = *static_cast<Transfer*>(fetch->userData);
        transfer.arrival = NextArrival();
        transfer.status = fetch->status;
        if (fetch->numBytes > transfer.maxBodyBytes) {
            transfer.error =
                "reply larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
        } else {
            // Servers explain their errors in the body, so it is kept for them.
            if (fetch->data != nullptr) {
                transfer.reply.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
            }
            if (fetch->status == 0) {
                transfer.reply.clear();
                transfer.error = "no reply from " + transfer.request->Url();
            } else if (!transportOk || fetch->status >= 400) {
                transfer.error = "HTTP " + std::to_string(fetch->status);
                if (fetch->statusText[0] != '\0')
                    transfer.error += std::string(" ") + fetch->statusText;
            }
        }
        emscripten_fetch_close(fetch);
        transfer.fetch = nullptr;
    }
    static void OnSuccess(emscripten_fetch_t* fetch) { OnDone(fetch, true); }
    static void OnError(emscripten_fetch_t* fetch) { OnDone(fetch, false); }
};

void WebClient::MultiDeleter::operator()(void*) const {}

WebClient::WebClient() = default;

WebClient::~WebClient() {
    for (auto& transfer : transfers_) {
        if (transfer->arrival == 0) {
            transfer->request->Finish(0, {}, "request abandoned: the game is shutting down");
        }
    }
    transfers_.clear();
}

std::string WebClient::Launch(const std::shared_ptr<WebRequest>& request,
                              const std::string* postBody, const std::string* token) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->maxBodyBytes = maxBodyBytes_;
    if (postBody != nullptr) {
        transfer->postBody = *postBody;
        transfer->headers.insert(transfer->headers.end(),
                                 {"Content-Type", "application/x-www-form-urlencoded"});
    }
    if (token != nullptr) {
        // The browser drops this header when a redirect leaves the origin.
        transfer->authorization = "Bearer " + *token;
        transfer->headers.insert(transfer->headers.end(),
                                 {"Authorization", transfer->authorization.c_str()});
    }
    transfer->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, postBody != nullptr ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(totalTimeout_.count());
    attr.requestHeaders = transfer->headers.data();
    if (postBody != nullptr) {
        attr.requestData = transfer->postBody.data();
        attr.requestDataSize = transfer->postBody.size();
    }
    attr.userData = transfer.get();
    attr.onsuccess = &Transfer::OnSuccess;
    attr.onerror = &Transfer::OnError;
    transfer->fetch = emscripten_fetch(&attr, request->Url().c_str());
    if (transfer->fetch == nullptr) return "cannot start a web request: " + request->Url();
    transfers_.push_back(std::move(transfer));
    return {};
}

void WebClient::Advance() {
    std::stable_sort(transfers_.begin(), transfers_.end(), [](const auto& a, const auto& b) {
        // Arrived ones first, in the order they arrived; those in flight keep theirs.
        const auto key = [](const Transfer& t) { return t.arrival == 0 ? UINT64_MAX : t.arrival; };
        return key(*a) < key(*b);
    });
    while (!transfers_.empty() && transfers_.front()->arrival != 0) {
        Complete(*transfers_.front(), 0);
        transfers_.erase(transfers_.begin());
    }
}

void WebClient::Complete(Transfer& transfer, int) {
    transfer.request->Finish(transfer.status, std::move(transfer.reply), std::move(transfer.error));
}

}  // namespace velmora::engine
