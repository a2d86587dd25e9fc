/*
 * Runs web requests on one libcurl multi handle without waiting for them. Launch configures a
 * Transfer and hands its handle to libcurl, but bytes move only while Advance runs, so it has to
 * be called repeatedly. Advance passes each ended transfer to Complete, which reports status, body
 * and error to the request through Finish, and then drops it. Transfers still running at
 * destruction are finished with an error.
 */
#include "engine/platform/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

namespace velmora::engine {

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Loopback traffic never goes through a proxy from the environment; the
// player's own exceptions still apply.
std::string NoProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        // The first variable that is set and not empty wins: no_proxy=intranet gives the built-in
        // list followed by ",intranet", and NO_PROXY is then not read.
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            list += ',';
            list += value;
            break;
        }
    }
    return list;
}

}  // namespace

// libcurl holds raw pointers to this object and its error buffer, so it must stay at one address
// until its handle is gone; owning it by unique_ptr allows transfers_ to grow.
struct WebClient::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string statusLine;
    std::size_t maxBodyBytes = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes first because it still refers to the header list, which libcurl neither
        // copies nor frees.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // Tested before appending, so the body stays within the cap: with a cap of 100 and 90
        // bytes held, 10 more are accepted and 20 more refused.
        if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
            transfer.overCap = true;
            return 0;  // makes the transfer fail with a write error
        }
        transfer.body.append(data, bytes);
        return bytes;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        std::string_view line(data, bytes);
        if (line.starts_with("HTTP/")) {
            // Keep the last status line: redirects bring one each.
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
                line.remove_suffix(1);
            }
            transfer.statusLine = std::string(line);
        }
        return bytes;
    }
};

void WebClient::MultiDeleter::operator()(void* multi) const {
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

WebClient::WebClient() : noProxy_(NoProxyList()) {
    // Has to run before curl_multi_init.
    GlobalInit();
    multi_.reset(curl_multi_init());
}

WebClient::~WebClient() {
    for (auto& transfer : transfers_) {
        // Handles leave the multi handle before they are cleaned up, and transfers_ is cleared
        // here while multi_ is still alive.
        curl_multi_remove_handle(multi_.get(), transfer->easy);
        transfer->request->Finish(0, {}, "request abandoned: the game is shutting down");
    }
    transfers_.clear();
}

// Returns an empty string once the transfer is queued, otherwise the error text, without calling
// Finish. A null postBody sends a plain GET and a null token no credential. Until transfers_ takes
// the transfer, the local unique_ptr frees it on an early return.
std::string WebClient::Launch(const std::shared_ptr<WebRequest>& request,
                              const std::string* postBody, const std::string* token) {
    const std::string& url = request->Url();
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->maxBodyBytes = maxBodyBytes_;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (easy == nullptr || multi_ == nullptr) return "cannot start a web request: out of resources";
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy_.c_str());
    // curl_easy_setopt is variadic and reads a long here, so the casts are required.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout_.count()));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "velmora/0.1");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (token != nullptr) {
        // libcurl keeps the credential to the first host across redirects.
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, CURLAUTH_BEARER);
        curl_easy_setopt(easy, CURLOPT_XOAUTH2_BEARER, token->c_str());
    }
    if (postBody != nullptr) {
        transfer->headers =
            curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        // The size must be set first: the next call copies the body at once and would otherwise
        // stop at the first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(postBody->size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
    }
    if (curl_multi_add_handle(multi_.get(), easy) != CURLM_OK)
        return "cannot start a web request: " + url;
    transfers_.push_back(std::move(transfer));
    return {};
}

void WebClient::Advance() {
    int running = 0;
    curl_multi_perform(multi_.get(), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Removing the handle invalidates message, so the result is copied out before that.
        const int result = message->data.result;
        curl_multi_remove_handle(multi_.get(), message->easy_handle);
        Complete(*transfer, result);
        std::erase_if(transfers_, [&](const auto& owned) { return owned.get() == transfer; });
    }
}

void WebClient::Complete(Transfer& transfer, int result) {
    // Stays 0 when no response arrived. A transfer that breaks off midway may carry 200 together
    // with an error, so the status alone does not prove success.
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    bool keepBody = false;
    // The cap is tested first because OnBody's refusal also reaches here as a general write error,
    // which would hide the cause.
    if (transfer.overCap || result == CURLE_FILESIZE_EXCEEDED) {
        error = "reply larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
    } else if (result != CURLE_OK) {
        error = transfer.errorText[0] != '\0'
                    ? std::string(transfer.errorText)
                    : std::string(curl_easy_strerror(static_cast<CURLcode>(result)));
    } else if (status >= 400) {
        error =
            transfer.statusLine.empty() ? "HTTP " + std::to_string(status) : transfer.statusLine;
        keepBody = true;  // servers explain their errors in the body
    } else {
        keepBody = true;
    }
    // A transfer that broke off leaves a partial body nobody should parse.
    if (!keepBody) transfer.body.clear();
    transfer.request->Finish(status, std::move(transfer.body), std::move(error));
}

}  // namespace velmora::engine
