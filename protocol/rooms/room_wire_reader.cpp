/*
 * Takes fields off the front of a byte view that shrinks with each read. The reads ask Need before
 * touching any bytes, and Fail empties the view, so nothing more is consumed after a failure.
 * Finish belongs after the last field.
 */
#include "protocol/rooms/room_wire_reader.h"

#include "protocol/rooms/room_text.h"

namespace velmora::protocol::rooms {

void WireReader::Fail(std::string reason) {
    // An empty error_ means success, so a reason must never be empty.
    if (error_.empty()) error_ = std::move(reason);
    rest_ = {};
}

bool WireReader::Need(std::size_t count, const char* field) {
    if (!error_.empty()) return false;
    if (rest_.size() < count) {
        Fail(std::string("truncated ") + field);
        return false;
    }
    return true;
}

std::uint8_t WireReader::U8() {
    if (!Need(1, "field")) return 0;
    const auto value = static_cast<std::uint8_t>(rest_[0]);
    rest_.remove_prefix(1);
    return value;
}

std::uint32_t WireReader::U32() {
    if (!Need(4, "field")) return 0;
    std::uint32_t value = 0;
    // The lowest byte comes first: 01 02 00 00 gives 513.
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t{static_cast<std::uint8_t>(rest_[i])} << (8 * i);
    rest_.remove_prefix(4);
    return value;
}

std::uint64_t WireReader::U64() {
    if (!Need(8, "field")) return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value |= std::uint64_t{static_cast<std::uint8_t>(rest_[i])} << (8 * i);
    rest_.remove_prefix(8);
    return value;
}

std::string WireReader::Name(std::size_t maxBytes, bool allowEmpty, const char* field) {
    const std::size_t length = U8();
    // If the length byte was missing, length is 0, but Need still returns false because of the
    // recorded error.
    if (!Need(length, field)) return {};
    std::string value(rest_.substr(0, length));
    rest_.remove_prefix(length);
    if (value.empty() && !allowEmpty) {
        Fail(std::string("empty ") + field);
    } else if (value.size() > maxBytes) {
        Fail(std::string(field) + " too long");
    } else if (!IsCleanName(value)) {
        Fail(std::string(field) + " is not clean UTF-8 text");
    }
    return Ok() ? value : std::string();
}

std::string WireReader::Bytes32(const char* field) {
    const std::size_t length = U32();
    // The claimed length is compared with the bytes present before any are copied, so a huge claim
    // allocates nothing.
    if (!Need(length, field)) return {};
    std::string value(rest_.substr(0, length));
    rest_.remove_prefix(length);
    return value;
}

bool WireReader::Finish() {
    if (Ok() && !rest_.empty()) Fail("trailing bytes");
    return Ok();
}

}  // namespace velmora::protocol::rooms
