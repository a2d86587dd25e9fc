#pragma once

#include <cstddef>
#include <string_view>

namespace velmora::load {

// One HTTP/1.x reply framed by its Content-Length, the way velmora-server
// sends every reply. The load tool reads its replies with this rather than
// with a general parser: on loopback the client shares the cores with the
// server it measures, and every microsecond it spends is one the server
// does not get.
struct Reply {
    int status = 0;
    bool keepAlive = true;
    std::string_view body;  // points into the bytes given to ReadReply
};

enum class ReplyRead { incomplete, complete, malformed };

// Reads the first whole reply from bytes, skipping interim 1xx replies; on
// complete, consumed is the length of everything it read. Replies without
// a Content-Length (chunked, or ended by a close) are malformed here.
ReplyRead ReadReply(std::string_view bytes, Reply& reply, std::size_t& consumed);

}  // namespace velmora::load
