#pragma once
// One web request as the game polls it. Filled in by WebClient::Pump()
// between frames, so its state never changes while a frame runs; a request is
// never cancelled, and dropping the last reference only stops the game from
// seeing the reply.
#include <cstdint>
#include <span>
#include <string>

namespace velmora::engine {

class WebRequest {
  public:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    bool IsDone() const { return done_; }
    // Empty when the request succeeded. A transport failure (refused, time-out,
    // too large) or an HTTP status of 400 and above is an error; for the
    // latter the body is still readable through Text().
    const std::string& Error() const { return error_; }
    // The reply body as UTF-8 text (empty until done).
    const std::string& Text() const { return body_; }
    std::span<const std::uint8_t> Bytes() const;
    // The final HTTP status, 0 when no reply arrived.
    long StatusCode() const { return statusCode_; }
    const std::string& Url() const { return url_; }

  private:
    friend class WebClient;
    void Finish(long statusCode, std::string body, std::string error);

    std::string url_;
    std::string body_;
    std::string error_;
    long statusCode_ = 0;
    bool done_ = false;
};

}  // namespace velmora::engine
