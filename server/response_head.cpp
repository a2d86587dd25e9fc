/*
 * Flattens a reply's status line and fields into the caller's string in one pass, leaving the body
 * to be sent separately.
 */
#include "server/response_head.h"

namespace velmora::server {

void SerializeHead(const HttpResponse& response, std::string& out) {
    out.clear();
    const auto reason = response.reason();
    // Beast holds the version as major times ten plus minor: 10 means 1.0.
    out += response.version() == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
    out += std::to_string(response.result_int());
    out += ' ';
    out.append(reason.data(), reason.size());
    out += "\r\n";
    for (const auto& field : response) {
        const auto name = field.name_string();
        const auto value = field.value();
        out.append(name.data(), name.size());
        out += ": ";
        out.append(value.data(), value.size());
        out += "\r\n";
    }
    out += "\r\n";
}

}  // namespace velmora::server
