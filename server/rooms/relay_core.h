#pragma once
// The relay's shared state: connections, addresses and rooms, under one
// mutex held only for short directory updates and fan-out. Connection
// strands call in; the core never blocks on a socket.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>  // before Asio under C++20 (Boost 1.74)

#include "protocol/rooms/room_messages.h"
#include "server/rooms/relay_limits.h"
#include "server/rooms/relay_room.h"

namespace velmora::server::rooms {

class RoomConnection;

class RelayCore : public std::enable_shared_from_this<RelayCore> {
  public:
    using ConnectionPtr = std::shared_ptr<RoomConnection>;

    RelayCore(boost::asio::io_context& io, RelayLimits limits);

    void Accept(boost::asio::ip::tcp::socket socket,
                boost::beast::http::request<boost::beast::http::string_body> upgrade,
                std::string received = {}, ConnectionSlot slot = {});
    // Called on the sender's strand, in the order it sent; returns the reason
    // to disconnect it for, or an empty string.
    std::string Handle(const ConnectionPtr& from, const protocol::rooms::ClientMessage& message);
    // The connection is gone or being closed: leave its room, free its slot.
    void Detach(const ConnectionPtr& connection);
    void Shutdown();

    const RelayLimits& Limits() const { return limits_; }
    std::size_t ConnectionCount() const;
    std::size_t RoomCount() const;

  private:
    std::string On(const ConnectionPtr& from, const protocol::rooms::Hello& hello);
    std::string On(const ConnectionPtr& from, const protocol::rooms::Ping& ping);
    std::string On(const ConnectionPtr& from, const protocol::rooms::ListRooms&);
    std::string On(const ConnectionPtr& from, const protocol::rooms::CreateRoom& create);
    std::string On(const ConnectionPtr& from, const protocol::rooms::JoinRoom& join);
    std::string On(const ConnectionPtr& from, const protocol::rooms::JoinRandom&);
    std::string On(const ConnectionPtr& from, const protocol::rooms::LeaveRoom&);
    std::string On(const ConnectionPtr& from, const protocol::rooms::SetRoomOpen& open);
    std::string On(const ConnectionPtr& from, const protocol::rooms::SendCall& call);
    std::string On(const ConnectionPtr& from, const protocol::rooms::CreateObject& create);
    std::string On(const ConnectionPtr& from, const protocol::rooms::SendStream& stream);

    // The helpers below expect mutex_ held.
    bool Registered(const ConnectionPtr& connection) const;
    bool Refuse(const ConnectionPtr& from, protocol::rooms::JoinRequest request);
    void Enter(const ConnectionPtr& from, RelayRoom& room, bool created);
    void LeaveRoom(const ConnectionPtr& from, bool tellSelf);
    void SendToOthers(const ConnectionPtr& from, const protocol::rooms::RelayMessage& message);
    static void SendTo(const ConnectionPtr& to, const protocol::rooms::RelayMessage& message);

    void ScheduleSweep();
    void Sweep();

    boost::asio::io_context& io_;
    const RelayLimits limits_;
    boost::asio::steady_timer sweepTimer_;
    mutable std::mutex mutex_;
    bool stopping_ = false;
    bool sweeping_ = false;
    std::uint32_t nextActor_ = 1;
    std::uint64_t roomCounter_ = 0;
    std::unordered_map<std::uint32_t, ConnectionPtr> connections_;
    std::unordered_map<std::string, std::size_t> perAddress_;
    std::unordered_map<std::string, std::unique_ptr<RelayRoom>> rooms_;
    // Rooms open to joiners: listing and random joins never walk the racing ones.
    std::unordered_set<RelayRoom*> openRooms_;
    std::minstd_rand random_;
};

}  // namespace velmora::server::rooms
