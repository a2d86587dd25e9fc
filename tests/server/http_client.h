#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace velmora::server::testing {

struct HttpReply {
    int status = 0;
    std::string body;
    std::map<std::string, std::string> headers;  // lower-case names
};

// A blocking HTTP/1.1 client over a fresh loopback connection per request.
HttpReply Request(std::uint16_t port, const std::string& method, const std::string& target,
                  const std::string& body = "", const std::string& bearer = "");
inline HttpReply Post(std::uint16_t port, const std::string& target, const std::string& body) {
    return Request(port, "POST", target, body);
}
inline HttpReply Get(std::uint16_t port, const std::string& target) {
    return Request(port, "GET", target);
}
// Sends raw bytes and returns everything the server answers until it closes.
std::string RawExchange(std::uint16_t port, const std::string& bytes);

}  // namespace velmora::server::testing
