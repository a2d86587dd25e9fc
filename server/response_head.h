#pragma once

#include <string>

#include "server/http_types.h"

namespace velmora::server {

// Writes a reply's status line and fields, up to and with the blank line,
// into out (cleared first); the body follows it in the same gathered write.
// Beast's serializer walks a chain of small buffers, one per field, and on a
// busy server that walk cost more than the bytes themselves. Fields are
// written as set, so the reply must carry its Content-Length (MakeResponse
// sets it).
void SerializeHead(const HttpResponse& response, std::string& out);

}  // namespace velmora::server
