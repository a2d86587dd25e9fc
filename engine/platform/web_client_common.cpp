// What both web clients share: the address check, form encoding, the
// request kinds and the refused requests; each target launches and advances
// its own transfers.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/platform/web_client.h"

namespace velmora::engine {

// Each Get or Post variant becomes one Start() call, which returns a request object at once and
// either launches a transfer or records a refusal. Start() feeds refused_ directly and transfers_
// through Launch(); Pump() drains both, refusals first, so a refusal is never reported inside the
// call that caused it. A null body pointer means GET and a null token means no authorization.
WebClient& WebClient::Shared() {
    static WebClient client;
    return client;
}

namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::string WebClient::EncodeForm(const FormFields& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    const auto encode = [&](const std::string& text) {
        for (char c : text) {
            // Bytes above 0x7f can be negative as char, which isalnum() must not be given and
            // which would break the table index below.
            const auto u = static_cast<unsigned char>(c);
            if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
                out += c;
            } else {
                out += '%';
                // High half first, then low: the two UTF-8 bytes C3 A9 come out as %C3%A9.
                out += kHex[u >> 4];
                out += kHex[u & 0x0f];
            }
        }
    };
    for (const auto& [name, value] : fields) {
        // After one field out holds at least "=", even for an empty name and value, so only the
        // first field goes without "&".
        if (!out.empty()) out += '&';
        encode(name);
        out += '=';
        encode(value);
    }
    return out;
}

bool WebClient::IsFetchableUrl(const std::string& url) {
    std::size_t hostStart;
    if (StartsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else {
        return false;
    }
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

std::shared_ptr<WebRequest> WebClient::Start(const std::string& url, const std::string* postBody,
                                             const std::string* token) {
    auto request = std::make_shared<WebRequest>(url);
    std::string refusal;
    if (!IsFetchableUrl(url)) {
        refusal = "refused address (only http and https are fetched): " + url;
    } else {
        // Launch() returns an empty string once the transfer is started; other text is the reason
        // it could not.
        refusal = Launch(request, postBody, token);
    }
    // A refused request still becomes done, at the next Pump(), as any reply would.
    if (!refusal.empty()) refused_.emplace_back(request, std::move(refusal));
    return request;
}

void WebClient::Pump() {
    for (auto& [request, error] : refused_) request->Finish(0, {}, std::move(error));
    refused_.clear();
    if (!transfers_.empty()) Advance();
}

std::shared_ptr<WebRequest> WebClient::Get(const std::string& url) { return Start(url, nullptr); }

std::shared_ptr<WebRequest> WebClient::Post(const std::string& url, const FormFields& fields) {
    const std::string body = EncodeForm(fields);
    // An empty field list still makes a POST, because the pointer is set. The body dies when this
    // returns, so Launch() must copy it.
    return Start(url, &body);
}

std::shared_ptr<WebRequest> WebClient::GetAuthorized(const std::string& url,
                                                     const std::string& token) {
    return Start(url, nullptr, &token);
}

std::shared_ptr<WebRequest> WebClient::PostAuthorized(const std::string& url,
                                                      const FormFields& fields,
                                                      const std::string& token) {
    const std::string body = EncodeForm(fields);
    return Start(url, &body, &token);
}

std::shared_ptr<WebRequest> WebClient::PostBytes(const std::string& url, const std::string& bytes) {
    return Start(url, &bytes);
}

// Refused requests count until the next Pump(), as do replies that have arrived but are not yet
// completed.
std::size_t WebClient::InFlight() const { return transfers_.size() + refused_.size(); }

}  // namespace velmora::engine
