/*
 * Forwards the public relay interface to a shared RelayCore, which keeps the core's definition out
 * of the header.
 */
#include "server/rooms/room_relay.h"

#include "server/rooms/relay_core.h"

namespace velmora::server::rooms {

RoomRelay::RoomRelay(boost::asio::io_context& io, RelayLimits limits)
    : core_(std::make_shared<RelayCore>(io, std::move(limits))) {}

// Connections share ownership of the core, so dropping core_ alone would not end them; Shutdown
// has to be called explicitly.
RoomRelay::~RoomRelay() { core_->Shutdown(); }

void RoomRelay::Accept(boost::asio::ip::tcp::socket socket,
                       boost::beast::http::request<boost::beast::http::string_body> upgrade,
                       std::string received, ConnectionSlot slot) {
    core_->Accept(std::move(socket), std::move(upgrade), std::move(received), std::move(slot));
}

void RoomRelay::Shutdown() { core_->Shutdown(); }
std::size_t RoomRelay::ConnectionCount() const { return core_->ConnectionCount(); }
std::size_t RoomRelay::RoomCount() const { return core_->RoomCount(); }

}  // namespace velmora::server::rooms
