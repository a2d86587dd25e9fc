/*
 * Admits upgraded sockets, tracks who is in which room and passes messages between the members.
 * Accept registers a connection under an actor number, Handle sends each decoded message to the
 * matching On overload, and Detach or Shutdown takes the connection out again. Connections run on
 * their own strands, so the directories and each membership's room and objects are touched under
 * mutex_. rooms_ owns the rooms, while openRooms_ and membership.room hold plain pointers that
 * must be dropped before a room is destroyed. Messages are encoded once and the same bytes are
 * shared by all receivers.
 */
#include "server/rooms/relay_core.h"

#include <algorithm>
#include <boost/asio/strand.hpp>
#include <vector>

#include "protocol/rooms/room_codec.h"
#include "server/rooms/room_connection.h"

namespace velmora::server::rooms {

namespace proto = protocol::rooms;
using CloseCode = RoomConnection::CloseCode;

RelayCore::RelayCore(boost::asio::io_context& io, RelayLimits limits)
    : io_(io), limits_(std::move(limits)), sweepTimer_(io), random_(std::random_device{}()) {}

// Moves the socket to a strand of its own, then decides under the lock whether to register the
// connection. A refused one is still built and started, with the refusal text, but never enters
// connections_ or the address count.
void RelayCore::Accept(boost::asio::ip::tcp::socket socket,
                       boost::beast::http::request<boost::beast::http::string_body> upgrade,
                       std::string received, ConnectionSlot slot) {
    boost::beast::error_code error;
    const auto remote = socket.remote_endpoint(error);
    if (error) return;
    const auto protocol = remote.protocol();
    // Each connection gets its own strand, whatever executor the listener used.
    boost::asio::ip::tcp::socket own(boost::asio::make_strand(io_));
    // A socket cannot change its executor, so the native handle is released and assigned to a new
    // one. The protocol and address are read beforehand, while the old socket still owns the
    // handle.
    const auto handle = socket.release(error);
    if (error) return;
    own.assign(protocol, handle, error);
    if (error) return;
    // Small messages must leave at once; Nagle would hold them for an ACK.
    own.set_option(boost::asio::ip::tcp::no_delay(true), error);

    const std::string address = remote.address().to_string();
    std::string refusal;
    std::shared_ptr<RoomConnection> connection;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;  // the socket closes with `own`
        connection = std::make_shared<RoomConnection>(std::move(own), std::move(received),
                                                      shared_from_this(), nextActor_++, address);
        // A slot handed in by the caller is kept; one is taken from the budget only when none came
        // along.
        if (limits_.budget && !slot) slot = limits_.budget->Take();
        if (connections_.size() >= limits_.maxConnections || (limits_.budget && !slot)) {
            refusal = "server full";
        } else if (perAddress_[address] >= limits_.connectionsPerAddress) {
            refusal = "too many connections from this address";
        } else {
            // This count and the connections_ entry are added together, and Detach removes them
            // together.
            ++perAddress_[address];
            connections_.emplace(connection->Actor(), connection);
        }
        // Indexing the map creates a zero entry for an unknown address. Dropping it keeps refused
        // addresses from piling up.
        if (perAddress_[address] == 0) perAddress_.erase(address);
        // The first Accept starts the timer, as weak_from_this is still empty in the constructor.
        if (!sweeping_) {
            sweeping_ = true;
            ScheduleSweep();
        }
    }
    // From here mutex_ is free. It is not recursive, so a call back into the core while it was
    // held would deadlock.
    connection->HoldSlot(std::move(slot));
    connection->Start(std::move(upgrade), std::move(refusal));
}

// Lets a Hello through exactly once and before anything else, so the other handlers can rely on a
// welcomed sender. A non-empty result ends the connection; ordinary failures, such as a full room,
// are answered with a message and return an empty string.
std::string RelayCore::Handle(const ConnectionPtr& from, const proto::ClientMessage& message) {
    const bool isHello = std::holds_alternative<proto::Hello>(message);
    if (!from->Welcomed() && !isHello) return "hello expected first";
    if (from->Welcomed() && isHello) return "hello sent twice";
    return std::visit([&](const auto& m) { return On(from, m); }, message);
}

std::string RelayCore::On(const ConnectionPtr& from, const proto::Hello& hello) {
    if (hello.revision != proto::kProtocolRevision) return "protocol revision not supported";
    if (hello.version != limits_.version)
        return "version mismatch: this server serves " + limits_.version;
    {
        // The name is written under the lock because Enter reads the names of other members from
        // their strands.
        std::lock_guard lock(mutex_);
        if (!Registered(from)) return {};
        from->membership.name = hello.playerName;
    }
    // From now on Sweep applies only the idle timeout to this connection.
    from->MarkWelcomed();
    SendTo(from, proto::Welcome{from->Actor()});
    return {};
}

std::string RelayCore::On(const ConnectionPtr& from, const proto::Ping& ping) {
    SendTo(from, proto::Pong{ping.stamp});
    return {};
}

// Copies the entries under the lock and sends after it. Full rooms are listed too, and the order
// is that of a hash set, so which rooms make the cut is unspecified.
std::string RelayCore::On(const ConnectionPtr& from, const proto::ListRooms&) {
    proto::RoomList list;
    {
        std::lock_guard lock(mutex_);
        for (const RelayRoom* room : openRooms_) {
            if (list.rooms.size() == proto::kMaxListedRooms) break;
            list.rooms.push_back({room->name, static_cast<std::uint8_t>(room->members.size()),
                                  static_cast<std::uint8_t>(room->maxPlayers)});
        }
    }
    SendTo(from, list);
    return {};
}

// True means the request was turned down and already answered, so the caller just returns. The
// room is checked first, so asking from inside a room does not draw on entries; a false result has
// drawn on it even if the join then fails.
bool RelayCore::Refuse(const ConnectionPtr& from, proto::JoinRequest request) {
    auto failure = proto::JoinFailure::alreadyInRoom;
    if (from->membership.room == nullptr) {
        if (from->membership.entries.Take()) return false;
        failure = proto::JoinFailure::tooManyEntries;
    }
    SendTo(from, proto::JoinFailed{request, failure});
    return true;
}

std::string RelayCore::On(const ConnectionPtr& from, const proto::CreateRoom& create) {
    std::lock_guard lock(mutex_);
    if (!Registered(from) || Refuse(from, proto::JoinRequest::create)) return {};
    std::string name = create.name;
    // Numbers a nameless room, skipping names that players chose: with the counter at 4 and a
    // "Room-5" present, it becomes "Room-6".
    if (name.empty()) {
        do name = "Room-" + std::to_string(++roomCounter_);
        while (rooms_.count(name) != 0);
    }
    // A taken name is reported as such even when the server is also full.
    auto failure = proto::JoinFailure::nameTaken;
    if (rooms_.count(name) == 0) {
        if (rooms_.size() < limits_.maxRooms) {
            auto room = std::make_unique<RelayRoom>();
            room->name = name;
            room->maxPlayers = std::min<std::size_t>(create.maxPlayers, limits_.maxPlayersPerRoom);
            // The master must be set before Enter, which reports it in Joined.
            room->master = from->Actor();
            // The room lives on the heap, so this pointer stays valid when ownership moves into
            // rooms_ and when that map rehashes.
            openRooms_.insert(room.get());
            Enter(from, *rooms_.emplace(name, std::move(room)).first->second, true);
            return {};
        }
        failure = proto::JoinFailure::serverFull;
    }
    SendTo(from, proto::JoinFailed{proto::JoinRequest::create, failure});
    return {};
}

// Looks in rooms_ rather than openRooms_, so a closed room is reported as closed and not as
// missing.
std::string RelayCore::On(const ConnectionPtr& from, const proto::JoinRoom& join) {
    std::lock_guard lock(mutex_);
    if (!Registered(from) || Refuse(from, proto::JoinRequest::join)) return {};
    const auto found = rooms_.find(join.name);
    auto failure = proto::JoinFailure::notFound;
    if (found != rooms_.end()) {
        RelayRoom& room = *found->second;
        if (!room.open) {
            failure = proto::JoinFailure::closed;
        } else if (room.members.size() >= room.maxPlayers) {
            failure = proto::JoinFailure::full;
        } else {
            Enter(from, room, false);
            return {};
        }
    }
    SendTo(from, proto::JoinFailed{proto::JoinRequest::join, failure});
    return {};
}

std::string RelayCore::On(const ConnectionPtr& from, const proto::JoinRandom&) {
    std::lock_guard lock(mutex_);
    if (!Registered(from) || Refuse(from, proto::JoinRequest::random)) return {};
    std::vector<RelayRoom*> candidates;
    for (RelayRoom* room : openRooms_)
        if (room->members.size() < room->maxPlayers) candidates.push_back(room);
    // Must precede the draw: with no candidates, size() - 1 would wrap round to a huge bound.
    if (candidates.empty()) {
        SendTo(from, proto::JoinFailed{proto::JoinRequest::random, proto::JoinFailure::noneOpen});
        return {};
    }
    std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
    Enter(from, *candidates[pick(random_)], false);
    return {};
}

// Outside a room this does nothing, and no Left is sent.
std::string RelayCore::On(const ConnectionPtr& from, const proto::LeaveRoom&) {
    std::lock_guard lock(mutex_);
    if (Registered(from)) LeaveRoom(from, true);
    return {};
}

std::string RelayCore::On(const ConnectionPtr& from, const proto::SetRoomOpen& open) {
    std::lock_guard lock(mutex_);
    // Only the master decides; a request racing a hand-over is simply moot.
    RelayRoom* room = Registered(from) ? from->membership.room : nullptr;
    if (room == nullptr || room->master != from->Actor()) return {};
    // The flag and the set must change together: JoinRoom reads the flag, while listing and random
    // joins read the set. Repeating the same state is harmless.
    room->open = open.open;
    if (room->open)
        openRooms_.insert(room);
    else
        openRooms_.erase(room);
    return {};
}

std::string RelayCore::On(const ConnectionPtr& from, const proto::SendCall& call) {
    std::lock_guard lock(mutex_);
    if (!Registered(from)) return {};
    RelayRoom* room = from->membership.room;
    if (room == nullptr) return "call outside a room";
    const auto delivery = std::make_shared<const std::string>(proto::Encode(proto::RelayMessage{
        proto::CallDelivery{from->Actor(), call.viewId, call.method, call.argument}}));
    for (const auto& member : room->members) {
        const bool isSelf = member == from;
        // With target all the sender gets its own call back through the relay, and with master it
        // does so if it is the master. Sending under the lock hands every member the room's calls
        // in the same order.
        const bool wanted =
            call.target == proto::CallTarget::all ||
            (call.target == proto::CallTarget::others && !isSelf) ||
            (call.target == proto::CallTarget::master && member->Actor() == room->master);
        if (wanted) member->Send(delivery);
    }
    return {};
}

std::string RelayCore::On(const ConnectionPtr& from, const proto::CreateObject& create) {
    std::lock_guard lock(mutex_);
    if (!Registered(from)) return {};
    auto& membership = from->membership;
    if (membership.room == nullptr) return "networked creation outside a room";
    // The limit is tested before the insert, so a refused id is not recorded. Ids are unique per
    // member only; receivers tell equal ids apart by the actor number.
    if (membership.objects.size() >= limits_.objectsPerMember) return "too many networked objects";
    if (!membership.objects.insert(create.objectId).second) return "networked object id reused";
    SendToOthers(from, proto::ObjectCreated{from->Actor(), create.objectId, create.templateName});
    return {};
}

std::string RelayCore::On(const ConnectionPtr& from, const proto::SendStream& stream) {
    std::lock_guard lock(mutex_);
    if (!Registered(from)) return {};
    if (from->membership.room == nullptr) return "stream outside a room";
    // The set is emptied on entering and leaving, so an object from an earlier room must be
    // created again before it can stream.
    if (from->membership.objects.count(stream.objectId) == 0)
        return "stream for an object it did not create";
    SendToOthers(from, proto::StreamDelivery{from->Actor(), stream.objectId, stream.value});
    return {};
}

// False once Detach or Shutdown has removed the connection. Handlers that lost that race then
// return quietly, without touching its room.
bool RelayCore::Registered(const ConnectionPtr& connection) const {
    const auto found = connections_.find(connection->Actor());
    return found != connections_.end() && found->second == connection;
}

// Expects the caller to have checked capacity and that the sender is in no room. The newcomer is
// added first, so Joined lists it too, oldest member first. It gets Joined before any other room
// traffic, since the lock is held throughout.
void RelayCore::Enter(const ConnectionPtr& from, RelayRoom& room, bool created) {
    room.members.push_back(from);
    from->membership.room = &room;
    from->membership.objects.clear();
    proto::Joined joined{
        room.name, created, static_cast<std::uint8_t>(room.maxPlayers), room.master, {}};
    for (const auto& member : room.members)
        joined.players.push_back({member->Actor(), member->membership.name});
    SendTo(from, joined);
    SendToOthers(from, proto::PlayerJoined{{from->Actor(), from->membership.name}});
}

void RelayCore::LeaveRoom(const ConnectionPtr& from, bool tellSelf) {
    RelayRoom* room = from->membership.room;
    if (room == nullptr) return;
    // Removed before the news goes out, so the leaver is not sent its own PlayerLeft.
    std::erase(room->members, from);
    from->membership.room = nullptr;
    from->membership.objects.clear();
    // The last member takes the room with it. The set entry goes first, since erasing from rooms_
    // destroys the room and leaves the pointer dangling.
    if (room->members.empty()) {
        openRooms_.erase(room);
        rooms_.erase(room->name);
    } else {
        // The oldest remaining member takes over as master.
        if (room->master == from->Actor()) room->master = room->members.front()->Actor();
        const auto left = std::make_shared<const std::string>(
            proto::Encode(proto::RelayMessage{proto::PlayerLeft{from->Actor(), room->master}}));
        for (const auto& member : room->members) member->Send(left);
    }
    if (tellSelf) SendTo(from, proto::Left{});
}

// The sender must be in a room, as its pointer is followed without a check.
void RelayCore::SendToOthers(const ConnectionPtr& from, const proto::RelayMessage& message) {
    const auto bytes = std::make_shared<const std::string>(proto::Encode(message));
    for (const auto& member : from->membership.room->members)
        if (member != from) member->Send(bytes);
}

void RelayCore::SendTo(const ConnectionPtr& to, const proto::RelayMessage& message) {
    to->Send(std::make_shared<const std::string>(proto::Encode(message)));
}

// May be called more than once: the second call, or one for a refused connection, stops at
// Registered, so the address count drops only once per registration.
void RelayCore::Detach(const ConnectionPtr& connection) {
    std::lock_guard lock(mutex_);
    if (!Registered(connection)) return;
    LeaveRoom(connection, false);
    connections_.erase(connection->Actor());
    const auto count = perAddress_.find(connection->Address());
    if (count != perAddress_.end() && --count->second == 0) perAddress_.erase(count);
}

// Called with mutex_ held. A shortest timeout of 2 s gives a 500 ms period, while 20 s would give
// 5 s and is cut to 1 s. The handler holds a weak pointer, so a pending timer does not keep the
// core alive.
void RelayCore::ScheduleSweep() {
    // Fine enough for the idle and hello bounds, coarse enough to cost nothing.
    const auto shortest = std::min(limits_.idleTimeout, limits_.helloTimeout);
    const auto period = std::clamp<std::chrono::milliseconds>(
        shortest / 4, std::chrono::milliseconds(10), std::chrono::milliseconds(1000));
    sweepTimer_.expires_after(period);
    sweepTimer_.async_wait([weak = weak_from_this()](boost::beast::error_code error) {
        if (error) return;
        if (auto core = weak.lock()) core->Sweep();
    });
}

void RelayCore::Sweep() {
    std::vector<std::pair<ConnectionPtr, const char*>> expired;
    {
        std::lock_guard lock(mutex_);
        // Cancelling cannot recall a handler that is already queued; this check keeps such a one
        // from arming the timer again.
        if (stopping_) return;
        for (const auto& [actor, connection] : connections_) {
            if (!connection->Welcomed() && connection->AgeMillis() > limits_.helloTimeout.count())
                expired.emplace_back(connection, "no hello in time");
            else if (connection->IdleMillis() > limits_.idleTimeout.count())
                expired.emplace_back(connection, "idle timeout");
        }
        ScheduleSweep();
    }
    // Closed after the lock is released, as closing may lead back to Detach. The shared pointers
    // keep the connections alive until then.
    for (auto& [connection, reason] : expired) connection->Close(CloseCode::policy_error, reason);
}

void RelayCore::Shutdown() {
    std::vector<ConnectionPtr> open;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        sweepTimer_.cancel();
        for (auto& [actor, connection] : connections_) {
            // Clears the plain pointer before rooms_.clear() destroys the room behind it.
            connection->membership.room = nullptr;
            open.push_back(connection);
        }
        // With the directory empty, late messages and Detach calls find nothing registered and do
        // nothing.
        connections_.clear();
        perAddress_.clear();
        openRooms_.clear();
        rooms_.clear();
    }
    for (auto& connection : open) connection->Close(CloseCode::going_away, "server shutting down");
}

std::size_t RelayCore::ConnectionCount() const {
    std::lock_guard lock(mutex_);
    return connections_.size();
}

std::size_t RelayCore::RoomCount() const {
    std::lock_guard lock(mutex_);
    return rooms_.size();
}

}  // namespace velmora::server::rooms
