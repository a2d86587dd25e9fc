#pragma once
// Encoding and strict parsing of room protocol messages. A parse either
// yields a complete, validated message or a reason fit for a close frame.
#include <optional>
#include <string>
#include <string_view>

#include "protocol/rooms/room_messages.h"

namespace velmora::protocol::rooms {

template <class Message>
struct Parsed {
    std::optional<Message> message;
    std::string error;  // set when message is empty
};

std::string Encode(const ClientMessage& message);
std::string Encode(const RelayMessage& message);

Parsed<ClientMessage> ParseClientMessage(std::string_view bytes);
Parsed<RelayMessage> ParseRelayMessage(std::string_view bytes);

}  // namespace velmora::protocol::rooms
