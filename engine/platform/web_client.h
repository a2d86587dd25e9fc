#pragma once
// Web requests for the game: GET and form POST over http/https, several in
// flight, never blocking a frame. The app loop calls Pump() once between
// frames; that is the only place where transfers advance and replies become
// done, so game code polling IsDone() sees a reply appear between frames.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/web_request.h"

namespace velmora::engine {

using FormFields = std::vector<std::pair<std::string, std::string>>;

class WebClient {
  public:
    WebClient();
    // Transfers still running are abandoned; their requests read as done
    // with an error only if the game still holds them.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The game's client; the app loop pumps it between frames.
    static WebClient& Shared();

    std::shared_ptr<WebRequest> Get(const std::string& url);
    // Fields are sent in the given order as application/x-www-form-urlencoded.
    std::shared_ptr<WebRequest> Post(const std::string& url, const FormFields& fields);
    // Raw bytes as the body (an upload's part), sent as they are.
    std::shared_ptr<WebRequest> PostBytes(const std::string& url, const std::string& bytes);
    // With a bearer token, which goes to the address's own host only, never
    // to the host of a redirect.
    std::shared_ptr<WebRequest> GetAuthorized(const std::string& url, const std::string& token);
    std::shared_ptr<WebRequest> PostAuthorized(const std::string& url, const FormFields& fields,
                                               const std::string& token);

    // Advances every transfer without waiting and completes finished ones,
    // in the order their replies arrived.
    void Pump();
    std::size_t InFlight() const;

    // Apply to requests started afterwards.
    void SetConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
    void SetTotalTimeout(std::chrono::milliseconds timeout) { totalTimeout_ = timeout; }
    // A longer body ends the request with an error (a picture or board reply
    // is small; anything bigger is a fault or hostile).
    void SetMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }

    // "name=value&..." with every name and value percent-encoded (RFC 3986
    // unreserved characters stay as they are, a space becomes %20).
    static std::string EncodeForm(const FormFields& fields);
    // Only absolute http:// and https:// addresses with a host and no
    // control characters or spaces are fetched.
    static bool IsFetchableUrl(const std::string& url);

  private:
    struct Transfer;
    struct MultiDeleter {
        void operator()(void* multi) const;
    };

    // Every request kind ends here: the address is checked, then the
    // target's Launch() starts the transfer.
    std::shared_ptr<WebRequest> Start(const std::string& url, const std::string* postBody,
                                      const std::string* token = nullptr);
    // Per target: starts the transfer into transfers_, or says why it could not.
    std::string Launch(const std::shared_ptr<WebRequest>& request, const std::string* postBody,
                       const std::string* token);
    // Per target: moves the transfers on and completes the finished ones.
    void Advance();
    void Complete(Transfer& transfer, int result);

    std::unique_ptr<void, MultiDeleter> multi_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    // Requests refused before starting; they become done at the next Pump().
    std::vector<std::pair<std::shared_ptr<WebRequest>, std::string>> refused_;
    std::chrono::milliseconds connectTimeout_{10'000};
    std::chrono::milliseconds totalTimeout_{30'000};
    std::size_t maxBodyBytes_ = 8u << 20;
    std::string noProxy_;
};

}  // namespace velmora::engine
