#pragma once

#include <string>

#include "server/http_types.h"

namespace velmora::server {

// Writes a whole reply, status line, fields and body, into out (cleared
// first), ready for a single write. Beast's serializer walks a chain of small
// buffers, one per field, and on a busy server that walk cost more than the
// bytes themselves. Fields are written as set, so the reply must carry its
// Content-Length (MakeResponse sets it).
void SerializeResponse(const HttpResponse& response, std::string& out);

}  // namespace velmora::server
