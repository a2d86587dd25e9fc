/*
 * Stores a web request's outcome in one step and shows its body as bytes.
 */
#include "engine/platform/web_request.h"

namespace velmora::engine {

// The span points into body_, so the request must outlive it.
std::span<const std::uint8_t> WebRequest::Bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
}

void WebRequest::Finish(long statusCode, std::string body, std::string error) {
    statusCode_ = statusCode;
    body_ = std::move(body);
    error_ = std::move(error);
    done_ = true;
}

}  // namespace velmora::engine
