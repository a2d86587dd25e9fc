// Any bytes a peer sends: the parsers either refuse them with a reason or
// accept a message that encodes back to exactly those bytes (one encoding
// per message, so nothing is half-read or read two ways).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "protocol/rooms/room_codec.h"

namespace proto = velmora::protocol::rooms;

template <class Parsed>
static void Check(const Parsed& parsed, std::string_view input) {
    if (!parsed.message) {
        if (parsed.error.empty()) std::abort();
        return;
    }
    if (proto::Encode(*parsed.message) != input) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Check(proto::ParseClientMessage(input), input);
    Check(proto::ParseRelayMessage(input), input);
    return 0;
}
