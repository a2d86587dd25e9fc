/*
 * Parses the reply at the front of a growing buffer without copying: the body is a view into the
 * caller's bytes. Every call starts from the first byte again and writes reply and consumed only
 * on complete, so after incomplete the caller can append bytes and call again.
 */
#include "bench/load/reply_reader.h"

#include <charconv>

namespace velmora::load {

namespace {

// Only a is folded, and only its ASCII letters, so lowerB must already be in lower case.
bool SameLetters(std::string_view a, std::string_view lowerB) {
    if (a.size() != lowerB.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerB[i]) return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

ReplyRead ReadReply(std::string_view bytes, Reply& reply, std::size_t& consumed) {
    std::size_t start = 0;
    while (true) {
        const std::string_view rest = bytes.substr(start);
        const std::size_t headerEnd = rest.find("\r\n\r\n");
        if (headerEnd == std::string_view::npos) return ReplyRead::incomplete;
        // The header keeps its last line break, so each field line ends in one and the searches
        // for a line end below find it.
        const std::string_view header = rest.substr(0, headerEnd + 2);
        // "HTTP/1.x NNN reason"
        if (header.size() < 12 || header.substr(0, 7) != "HTTP/1." || header[8] != ' ') {
            return ReplyRead::malformed;
        }
        int status = 0;
        if (std::from_chars(header.data() + 9, header.data() + 12, status).ptr !=
            header.data() + 12) {
            return ReplyRead::malformed;
        }
        // HTTP/1.1 keeps the connection open by default and HTTP/1.0 closes it; a Connection field
        // overrides either.
        bool keepAlive = header[7] == '1';
        bool sized = false;
        std::size_t length = 0;
        std::size_t line = header.find("\r\n") + 2;
        while (line < header.size()) {
            const std::size_t end = header.find("\r\n", line);
            const std::string_view field = header.substr(line, end - line);
            line = end + 2;
            const std::size_t colon = field.find(':');
            if (colon == std::string_view::npos) return ReplyRead::malformed;
            const std::string_view name = field.substr(0, colon);
            const std::string_view value = Trim(field.substr(colon + 1));
            if (SameLetters(name, "content-length")) {
                if (std::from_chars(value.data(), value.data() + value.size(), length).ptr !=
                    value.data() + value.size()) {
                    return ReplyRead::malformed;
                }
                sized = true;
            } else if (SameLetters(name, "connection")) {
                if (SameLetters(value, "close")) keepAlive = false;
                if (SameLetters(value, "keep-alive")) keepAlive = true;
            } else if (SameLetters(name, "transfer-encoding")) {
                return ReplyRead::malformed;
            }
        }
        const std::size_t bodyStart = headerEnd + 4;
        if (status >= 100 && status < 200) {
            // Steps over the interim reply; rest is cut anew from start, so offsets within it are
            // relative to the next reply.
            start += bodyStart;
            continue;
        }
        // A 204 or 304 may come without a length; length then stays 0 and the body is empty.
        if (!sized && status != 204 && status != 304) return ReplyRead::malformed;
        if (rest.size() < bodyStart + length) return ReplyRead::incomplete;
        reply.status = status;
        reply.keepAlive = keepAlive;
        reply.body = rest.substr(bodyStart, length);
        // Skipped interim replies count too: 25 bytes of "100 Continue", then a 40-byte header and
        // a 10-byte body, give 75.
        consumed = start + bodyStart + length;
        return ReplyRead::complete;
    }
}

}  // namespace velmora::load
